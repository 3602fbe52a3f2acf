// Writes the letter keyword table DataDict.DBF from the readable rows in
// data/letters/DataDict.rows.
//   mkdatadict OUTPUT.DBF ROWS
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Common.h"
#include "output/letters/DataDict.h"
#include "platform/AsciiCase.h"
#include "platform/DbfTable.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"

namespace {

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> parts;
  SplitToList(line, '|', parts);
  for (std::string& p : parts) p = AllTrim(p);
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdatadict OUTPUT.DBF ROWS\n");
    return 2;
  }
  try {
    std::vector<std::string> names;
    std::set<std::string> keywords;
    std::filesystem::path out(argv[1]);
    std::string folder = out.has_parent_path() ? out.parent_path().string() : ".";
    std::filesystem::create_directories(folder);
    DbfTable table = DbfTable::Create(folder, out.filename().string(), DataDictTableFields());
    const std::vector<std::string> lines = ReadTextLines(argv[2]);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      std::string line = AllTrim(lines[n]);
      std::string where = std::string(argv[2]) + ":" + std::to_string(n + 1);
      if (line.empty() || line[0] == '#') continue;
      if (names.empty()) {
        if (line.rfind("columns:", 0) != 0) throw std::runtime_error(where + ": the first line must name the columns");
        for (const std::string& c : Columns(line.substr(8))) names.push_back(UpperAscii(c));
        continue;
      }
      std::vector<std::string> values = Columns(line);
      if (values.size() != names.size()) throw std::runtime_error(where + ": one value for each column");
      table.Append();
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& v = values[i];
        if (names[i] == "KEYWORD") {
          if (v.empty() || v.size() > 40 || v.find_first_of(" #") != std::string::npos)
            throw std::runtime_error(where + ": a keyword has 1 to 40 characters, no blank and no '#'");
          if (!keywords.insert(UpperAscii(v)).second) throw std::runtime_error(where + ": keyword " + v + " used twice");
        }
        if (names[i] == "FIELD_NO") {
          if (!IsAllDigits(v)) throw std::runtime_error(where + ": Field_No is a number");
          table.SetInt("FIELD_NO", StrToIntSafe(v));
        } else {
          table.SetString(names[i], v);
        }
      }
      table.Post();
    }
    table.CreateTag("KEYWORD", "UPPER(KEYWORD)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdatadict: %s\n", e.what());
    return 1;
  }
  return 0;
}
