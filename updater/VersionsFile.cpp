#include "updater/VersionsFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

std::string ChildText(const pugi::xml_node& node, const char* name) {
  return node.child(name).text().as_string();
}

void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

bool IsHex64(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

TVersionsRead ReadVersionsFile(std::string_view xml, const std::string& appName) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return {std::nullopt, parsed.description()};
  TServerParams p;
  const pugi::xml_node first = doc.document_element().first_child();
  pugi::xml_node app;
  for (pugi::xml_node child = first.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && appName == child.name()) {
      app = child;
      break;
    }
  if (app) {
    p.Product = ChildText(app, "Product");
    p.updateDate = ChildText(app, "updateDate");
    p.version = ChildText(app, "version");
    p.fileName = ChildText(app, "fileName");
    p.fileDownloadLocation = ChildText(app, "fileDownloadLocation") + "/";
    for (int i = 1; i <= 5; ++i) {
      if (i > 1) p.description += "\r\n";
      p.description += ChildText(app, ("description" + std::to_string(i)).c_str());
    }
    RemoveAll(p.description, "EMPTY");
    p.fileSize = ChildText(app, "fileSize");
    p.fileSha256 = ChildText(app, "fileSha256");
    p.expires = ChildText(app, "expires");
  }
  return {p, {}};
}

bool IsSlashDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return false;
  int parts[3] = {};
  const std::pair<int, int> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
  for (int i = 0; i < 3; ++i) {
    const char* from = text.data() + spans[i].first;
    const char* to = from + spans[i].second;
    for (const char* c = from; c != to; ++c)
      if (*c < '0' || *c > '9') return false;
    std::from_chars(from, to, parts[i]);
  }
  const std::chrono::year_month_day date{std::chrono::year(parts[0]), std::chrono::month(parts[1]),
                                         std::chrono::day(parts[2])};
  return date.ok();
}

std::optional<std::uint64_t> ParseFileSize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool verifyServerParams(const TServerParams& p) {
  if (p.Product.empty() || p.updateDate.empty() || p.version.empty() || p.fileName.empty() ||
      p.fileDownloadLocation.empty() || p.fileDownloadLocation == "/")
    return false;
  if (!IsSlashDate(p.updateDate) || !IsSlashDate(p.expires)) return false;
  if (p.fileName == "EMPTY") return true;
  return ParseFileSize(p.fileSize).has_value() && IsHex64(p.fileSha256) && PlainUpdateFileName(p.fileName).has_value();
}

bool VersionsFileExpired(const TServerParams& params, const std::string& today) { return params.expires < today; }

std::string TodaySlashDate() {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

bool isUpdateAvailable(const std::string& updateDate, const std::string& currentUpdateDate) {
  return updateDate > currentUpdateDate;
}

TOffer OfferFor(const TServerParams& params, const std::string& currentUpdateDate) {
  // A later release without a file has nothing to download.
  if (isUpdateAvailable(params.updateDate, currentUpdateDate))
    return params.fileName != "EMPTY" ? TOffer::UpdateAvailable : TOffer::UpToDate;
  if (params.updateDate == currentUpdateDate && params.fileName != "EMPTY") return TOffer::DownloadAgain;
  return TOffer::UpToDate;
}

std::optional<std::string> PlainUpdateFileName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
  return name;
}
