#include "output/ReferenceLinks.h"

#include "core/Common.h"
#include "core/Options.h"

std::string SitePageAddress(const std::string& site, const std::string& path) {
  std::string address = AllTrim(site);
  if (address.empty()) return {};
  std::string scheme = "https://";
  if (std::size_t mark = address.find("://"); mark != std::string::npos) {
    scheme = address.substr(0, mark + 3);
    address.erase(0, mark + 3);
  }
  const std::string host = address.substr(0, address.find('/'));
  if (host.empty()) return {};
  return scheme + host + path;
}

std::string KnownIssuesAddress() { return SitePageAddress(OptionValues.WebSiteAddress, "/OstrelKnownIssues.Asp"); }
