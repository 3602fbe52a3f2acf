// What the internet-filing dialog decides without a window: the preparer
// settings the transmitter record needs, the submission reference number, the
// file's place, and the preparation of the file itself. The dialog and the
// developer tool share it.
#pragma once

#include <string>
#include <string_view>

struct TOptionValues;

enum class EfileSlipType { T5018, T3 };

// The message of the first preparer setting that is missing or not in the
// shape the file takes; empty when the settings are complete.
std::string T619SettingsProblem(const TOptionValues& options);

// A fresh audit of the return: "Please Fix Errors before Efiling" when it
// finds errors, else empty.
std::string EfileAuditProblem(int ret);

// Two digits each of the year, month, day and seconds.
std::string ReferenceNoAt(int year, int month, int day, int seconds);
std::string MkReferenceNo();

// The filing folder "Efile" beside the default data folder, in the user's data
// folder (UserDataFolder), and "T3 " + the trust's name or "T5018 " + the payer's,
// without periods, slashes and ampersands, then ".XML".
std::string EfileFolder();
std::string EfileLocation(int ret, EfileSlipType type);

// The result of a preparation: a message for the preparer, whether the file
// was written, whether the dialog closes, and whether the T5018 summary is to
// be opened at its status element.
struct EfilePrepareResult {
  bool written = false;
  std::string message;
  bool closeDialog = false;
  bool openSummaryStatus = false;
};

// The return's checks for the slip type, then the file built and saved at the
// path (replaced atomically). A refusal writes nothing and leaves an existing
// file as it was.
EfilePrepareResult PrepareEfile(int ret, EfileSlipType type, std::string_view reportType,
                                std::string_view reference, const std::string& path);

// The upload page of the agency, a setting of the program folder's options
// ("EfileUploadUrl"); the default when it is not set or not an https address.
inline constexpr std::string_view kDefaultEfileUrl =
    "https://www.cra-arc.gc.ca/ebci/leb0/upload/pub/entry-e.do";
std::string EfileUploadUrl();
