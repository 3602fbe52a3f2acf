#include "output/letters/LetterDesign.h"

#include <algorithm>
#include <filesystem>

#include "core/Hooks.h"
#include "output/letters/DataDict.h"
#include "output/letters/LetterMerge.h"
#include "platform/AsciiCase.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"

std::vector<std::string> LoadTemplateList(TemplateType type, std::string& folder) {
  std::vector<std::string> names;
  if (type == TemplateType::DefaultCovering) {
    folder = ProgramDir;
    for (const char* name : {"T3Letter.rtf", "T5013Letter.rtf"})
      if (auto found = FindFileNoCase(folder, name)) names.push_back(std::filesystem::path(*found).filename().string());
    return names;
  }
  folder = type == TemplateType::SpecificClients ? ClientLettersDir() : ProgramDir;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.size() > 4 && SameTextNoCase(name.substr(name.size() - 4), ".RTF"))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return UpperAscii(a) < UpperAscii(b);
  });
  return names;
}

std::string ValidateLetter(std::string_view utf8Text) {
  std::vector<std::string> keywords;
  if (!CollectTemplateKeywords(utf8Text, keywords)) {
    ShowMessage("Keyword opening and closing brackets are not in pairs");
    return {};
  }
  LoadDataDict();
  for (const std::string& k : keywords)
    if (!IsAcceptedLetterKeyword(k)) return k;
  return {};
}

bool IsAcceptedLetterKeyword(std::string_view keyword) {
  static constexpr std::string_view kBuiltIn[] = {"Date", "This_TaxYear", "Next_TaxYear", "Else", "Endif"};
  for (std::string_view b : kBuiltIn)
    if (SameTextNoCase(keyword, b)) return true;
  return IsTemplateKeyword(keyword);
}

std::vector<int> KeywordOccurrences(std::string_view utf8Text, std::string_view keyword) {
  std::vector<int> at;
  if (keyword.empty()) return at;
  const std::string text = UpperAscii(utf8Text), word = UpperAscii(keyword);
  // characters before each byte: a UTF-8 lead byte starts one (two units past U+FFFF)
  std::vector<int> units(text.size() + 1, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    units[i + 1] = units[i] + ((b & 0xC0) == 0x80 ? 0 : (b >= 0xF0 ? 2 : 1));
  }
  for (std::size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + word.size()))
    at.push_back(units[p]);
  return at;
}
