// E-mail: a message handed to the desktop's mail program (xdg-email), which
// opens its own window to address and send it. Texts are Windows-1252 as the
// program holds them; the mail program is given UTF-8.
#pragma once

#include <string>
#include <vector>

// The program that takes the message, found on PATH.
inline constexpr const char* kMailProgram = "xdg-email";

// The mail program's arguments for one message: the subject and the body when
// not empty (line breaks as "\n"), the attachment when given, and the
// recipient, when given, as a mailto address, so that no address can read as
// an option.
std::vector<std::string> MailProgramArguments(const std::string& subject, const std::string& body,
                                              const std::string& attachment, const std::string& recipientAddress);

// Hands one message to the mail program and waits for it: its exit status (0:
// handed over), -1 when there is no mail program. Any other result shows
// "Error sending mail (n).". The mail program sends from its own account, so
// the sender and the recipient's name are not passed on.
int SendMAPIMail(const std::string& subject, const std::string& body, const std::string& attachment,
                 const std::string& senderName, const std::string& senderAddress, const std::string& recipientName,
                 const std::string& recipientAddress);

// Asked before a file of client data goes to the mail program, naming the file
// and the recipient (an empty recipient: the one typed in the mail program).
// True only on Yes.
bool ConfirmMailHandOver(const std::string& file, const std::string& recipientAddress);
