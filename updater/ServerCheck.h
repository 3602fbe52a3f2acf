// Fetching and believing the versions file: its signature checked before
// anything of it is read, then its values. Shared by the check window and
// the developer's check tool.
#pragma once

#include <optional>
#include <string>

#include "updater/UpdateFetch.h"
#include "updater/VersionsFile.h"

struct TServerCheck {
  std::optional<TServerParams> params;  // set when the file is signed, readable, complete and current
  std::string message;                  // the text shown otherwise
};

inline constexpr const char* kVersionsFileExpired =
    "The update information of the web site is out of date. Please try again later or contact vendor.";

// today ("yyyy/mm/dd"): a signed file whose expires is before it is refused.
TServerCheck getServerParams(TUrlFetcher& fetcher, const std::string& serverXmlUrl, const std::string& appName,
                             const std::string& publicKeyHex, const std::string& today = TodaySlashDate());
