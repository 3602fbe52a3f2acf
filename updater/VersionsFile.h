// The versions file of the web site: what it offers for one application, and
// what the updater makes of that offer. Plain C++; the windows only show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TServerParams {
  std::string Product;
  std::string updateDate;            // "yyyy/mm/dd"
  std::string version;
  std::string fileName;              // "EMPTY": no file is offered
  std::string fileDownloadLocation;  // with "/" appended
  std::string description;           // the five lines joined with CR LF, "EMPTY" removed
  std::string fileSize;              // bytes, decimal
  std::string fileSha256;            // 64 hex digits
  std::string expires;               // "yyyy/mm/dd": the last day the signed file is believed
};

inline constexpr const char* kServerParamsNotFound = "Server Parameters not found. Please contact vendor.";

struct TVersionsRead {
  std::optional<TServerParams> params;  // set when the document could be read
  std::string error;                    // the reader's message otherwise
};

// Reads the document: the document element's first child element, and among
// its children the element named appName; without one every value is empty.
TVersionsRead ReadVersionsFile(std::string_view xml, const std::string& appName);

// True when every required value is there and well formed: the Part's five
// values, a "yyyy/mm/dd" updateDate and expires, a decimal fileSize and a
// 64-digit fileSha256 (both may be absent only when fileName is "EMPTY").
bool verifyServerParams(const TServerParams& params);

// The signed file's last day is before today (both "yyyy/mm/dd"): an older
// file replayed by whoever stands between the updater and the web site.
bool VersionsFileExpired(const TServerParams& params, const std::string& today);
// Today as "yyyy/mm/dd" (UTC).
std::string TodaySlashDate();

// The offered date is later than the installed one (compared as texts; both
// are "yyyy/mm/dd").
bool isUpdateAvailable(const std::string& updateDate, const std::string& currentUpdateDate);

// What the check window offers.
enum class TOffer {
  UpdateAvailable,  // a later date
  DownloadAgain,    // the installed date, and a file is offered
  UpToDate,         // nothing to download
};
TOffer OfferFor(const TServerParams& params, const std::string& currentUpdateDate);

// A name from the versions file as a plain file name: the part after the last
// '/' or '\'; nullopt when that is empty, "." or "..".
std::optional<std::string> PlainUpdateFileName(std::string_view fileName);

// "yyyy/mm/dd" naming a calendar date.
bool IsSlashDate(std::string_view text);

// fileSize as a number; nullopt when it is not only digits or too large.
std::optional<std::uint64_t> ParseFileSize(std::string_view text);
