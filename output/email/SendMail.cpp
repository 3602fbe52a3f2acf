#include "output/email/SendMail.h"

#include <cstdio>

#include "platform/ProcessRun.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace {

std::string MailText(const std::string& text, bool keepLineBreaks) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += keepLineBreaks ? '\n' : ' ';
    } else {
      out += c;
    }
  }
  return Cp1252ToUtf8(out);
}

// The address as the path of a mailto address: everything but the letters,
// digits and the few signs of an address is percent-encoded.
std::string MailtoAddress(const std::string& address) {
  std::string out = "mailto:";
  for (unsigned char c : Cp1252ToUtf8(address)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '@' || c == '.' || c == '-' || c == '_' || c == '+';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> MailProgramArguments(const std::string& subject, const std::string& body,
                                              const std::string& attachment, const std::string& recipientAddress) {
  std::vector<std::string> args{"--utf8"};
  if (!subject.empty()) args.insert(args.end(), {"--subject", MailText(subject, false)});
  if (!body.empty()) args.insert(args.end(), {"--body", MailText(body, true)});
  if (!attachment.empty()) args.insert(args.end(), {"--attach", attachment});
  if (!recipientAddress.empty()) args.push_back(MailtoAddress(recipientAddress));
  return args;
}

int SendMAPIMail(const std::string& subject, const std::string& body, const std::string& attachment,
                 const std::string& senderName, const std::string& senderAddress, const std::string& recipientName,
                 const std::string& recipientAddress) {
  const int result =
      RunProgramAndWait(kMailProgram, MailProgramArguments(subject, body, attachment, recipientAddress));
  if (result != 0) ShowMessage("Error sending mail (" + std::to_string(result) + ").");
  return result;
}

bool ConfirmMailHandOver(const std::string& file, const std::string& recipientAddress) {
  const std::string to = recipientAddress.empty() ? "the address you enter there" : recipientAddress;
  return UserPrompt().AskYesNo("The file\r" + Utf8ToCp1252(file) + "\rwill be handed to your mail program, to be sent to " + to +
                               ".\rHand it over?");
}
