#include "support/ShippedPages.h"

#include <algorithm>
#include <filesystem>

const std::vector<std::string>& ShippedPageNames() {
  static const std::vector<std::string> pages = [] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(OSTREL_FORMS_DIR))
      if (entry.path().extension() == ".form") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }();
  return pages;
}

std::string PageDefinition(const std::string& page) { return std::string(OSTREL_FORMS_DIR) + "/" + page + ".form"; }

std::string PageCaseName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
