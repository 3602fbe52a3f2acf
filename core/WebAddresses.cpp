#include "core/WebAddresses.h"

#include "core/Common.h"
#include "core/Options.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"

std::string WebAddressSetting(std::string_view key, std::string_view fallback) {
  std::string url;
  try {
    const std::string file = OptionsFilePath();
    if (FileExists(file)) url = AllTrim(GetOption(key, ReadTextLines(file)));
  } catch (const FileError&) {
  }
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return std::string(fallback);
  return url;
}

std::string FillableT1135Url() { return WebAddressSetting(kFillableT1135Key, kDefaultFillableT1135Url); }

std::string FillableFormsUrl() { return WebAddressSetting(kFillableFormsKey, kDefaultFillableFormsUrl); }

std::string AboutFillableFormsUrl() {
  return WebAddressSetting(kAboutFillableFormsKey, kDefaultAboutFillableFormsUrl);
}
