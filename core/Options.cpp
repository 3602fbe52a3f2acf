#include "core/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "core/ClientTable.h"
#include "core/Common.h"
#include "core/Hooks.h"
#include "platform/DbfTable.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "platform/AsciiCase.h"

TOptionValues OptionValues;
int ScreenWidth = 0;

namespace {

using O = TOptionValues;

struct TextField {
  std::string O::*field;
  int width;
};
using Target = std::variant<TextField, bool O::*, std::int32_t O::*, double O::*>;

struct FieldRow {
  std::string_view key;
  Target target;
};

// A folder is kept whole (all that the file's value columns hold): a path
// cut to 70 characters names another folder.
constexpr int kFolderWidth = 250;

// Declaration order; Dir_Sample has no key.
const std::vector<FieldRow>& FieldTable() {
  static const std::vector<FieldRow> rows = {
      {"Dir_Cur", TextField{&O::Dir_Cur, kFolderWidth}},
      {"Dir_Deflt", TextField{&O::Dir_Deflt, kFolderWidth}},
      {"Dir_LastYr", TextField{&O::Dir_LastYr, kFolderWidth}},
      {"BackUpDir", TextField{&O::BackUpDir, kFolderWidth}},
      {"LastBackUpDir", TextField{&O::LastBackUpDir, kFolderWidth}},
      {"BackUpFrequency", TextField{&O::BackUpFrequency, 3}},
      {"Reviewer_Name", TextField{&O::Reviewer_Name, 50}},
      {"Prp_EMail", TextField{&O::Prp_EMail, 60}},
      {"Prp_BusNo", TextField{&O::Prp_BusNo, 15}},
      {"Prp_TransmitterType", TextField{&O::Prp_TransmitterType, 1}},
      {"Prp_TransmitterNo", TextField{&O::Prp_TransmitterNo, 15}},
      {"Reviewer_EMail", TextField{&O::Reviewer_EMail, 50}},
      {"Prp_Name", TextField{&O::Prp_Name, 50}},
      {"Prp_ContactName", TextField{&O::Prp_ContactName, 50}},
      {"Prp_Street", TextField{&O::Prp_Street, 30}},
      {"Prp_City", TextField{&O::Prp_City, 30}},
      {"Prp_Prov", TextField{&O::Prp_Prov, 2}},
      {"Prp_Postal", TextField{&O::Prp_Postal, 8}},
      {"Prp_Countr", TextField{&O::Prp_Countr, 8}},
      {"Prp_Area", TextField{&O::Prp_Area, 3}},
      {"Reviewer_Area", TextField{&O::Reviewer_Area, 3}},
      {"Prp_Tel", TextField{&O::Prp_Tel, 8}},
      {"Reviewer_Tel", TextField{&O::Reviewer_Tel, 8}},
      {"Prp_FxArea", TextField{&O::Prp_FxArea, 3}},
      {"Prp_Fax", TextField{&O::Prp_Fax, 8}},
      {"Prp_DiscNo", TextField{&O::Prp_DiscNo, 10}},
      {"Prp_DiscNm", TextField{&O::Prp_DiscNm, 30}},
      {"Prp_GSTNo", TextField{&O::Prp_GSTNo, 17}},
      {"Prp_Bill", TextField{&O::Prp_Bill, 1}},
      {"Prp_VSFee", &O::Prp_VSFee},
      {"Prp_SFee", &O::Prp_SFee},
      {"Prp_AFee", &O::Prp_AFee},
      {"Prp_CFee", &O::Prp_CFee},
      {"Prp_VCFee", &O::Prp_VCFee},
      {"Prp_Hour", &O::Prp_Hour},
      {"Prp_Elect", &O::Prp_Elect},
      {"Prp_EfRepr", &O::Prp_EfRepr},
      {"Prp_Dates", &O::Prp_Dates},
      {"Nfl_Prov", TextField{&O::Nfl_Prov, 2}},
      {"Nfl_City", TextField{&O::Nfl_City, 20}},
      {"Nfl_Disced", TextField{&O::Nfl_Disced, 1}},
      {"Prn_NameH", &O::Prn_NameH},
      {"Prn_SinH", &O::Prn_SinH},
      {"Prn_DateH", &O::Prn_DateH},
      {"Prn_Disclm", TextField{&O::Prn_Disclm, 80}},
      {"Prn_LMargin", TextField{&O::Prn_LMargin, 4}},
      {"Prn_RMargin", TextField{&O::Prn_RMargin, 4}},
      {"Prn_FontIncr", TextField{&O::Prn_FontIncr, 1}},
      {"Opr_Close", &O::Opr_Close},
      {"Opr_GstHst", &O::Opr_GstHst},
      {"ShowConsultantOnInv", &O::ShowConsultantOnInv},
      {"UseFastPrint", &O::UseFastPrint},
      {"UseProperName", &O::UseProperName},
      {"UseFormSearch", &O::UseFormSearch},
      {"NoTypeAhead", &O::NoTypeAhead},
      {"ShowVisitedForms", &O::ShowVisitedForms},
      {"ShowInvoiceWarning", &O::ShowInvoiceWarning},
      {"ActiveBoxColor", TextField{&O::ActiveBoxColor, 20}},
      {"FirstReturnColor", TextField{&O::FirstReturnColor, 20}},
      {"RolloverProgram", TextField{&O::RolloverProgram, 20}},
      {"InvFoot1", TextField{&O::InvFoot1, 100}},
      {"InvFoot2", TextField{&O::InvFoot2, 100}},
      {"InvFoot3", TextField{&O::InvFoot3, 100}},
      {"InvFoot4", TextField{&O::InvFoot4, 100}},
      {"InvFoot5", TextField{&O::InvFoot5, 100}},
      {"UpdateFrequency", TextField{&O::UpdateFrequency, 3}},
      {"DataInBold", &O::DataInBold},
      {"SingleLoginId", TextField{&O::SingleLoginId, 10}},
      {"SkipLogin", &O::SkipLogin},
      {"FormZoom", &O::FormZoom},
      {"HideMostRecent", &O::HideMostRecent},
      {"ShowUsedForms", &O::ShowUsedForms},
      {"OpenAtLastForm", &O::OpenAtLastForm},
      {"NoBarCode", &O::NoBarCode},
      {"Capitalization", TextField{&O::Capitalization, 20}},
      {"WebSiteAddress", TextField{&O::WebSiteAddress, 100}},
      {"PrevYearProgram", TextField{&O::PrevYearProgram, kFolderWidth}},
      {"UpdateCheckUrl", TextField{&O::UpdateCheckUrl, kFolderWidth}},
      {"SupportEMail", TextField{&O::SupportEMail, 60}},
  };
  return rows;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void CheckOptionLine(std::string_view key, std::string_view value) {
  std::string trimmed = AllTrim(key);
  if (trimmed.size() > static_cast<std::size_t>(kOptionKeyWidth))
    throw std::invalid_argument("option key longer than 20 characters: " + trimmed);
  if (HasLineBreak(key) || HasLineBreak(value))
    throw std::invalid_argument("option " + trimmed + ": a line break cannot stand in Options.txt");
}

}  // namespace

const std::vector<OptionFieldInfo>& OptionFields() {
  static const std::vector<OptionFieldInfo> info = [] {
    std::vector<OptionFieldInfo> out;
    for (const FieldRow& row : FieldTable()) {
      OptionFieldInfo item{row.key, OptionKind::Text, 0};
      if (auto* text = std::get_if<TextField>(&row.target))
        item.width = text->width;
      else if (std::holds_alternative<bool O::*>(row.target))
        item.kind = OptionKind::Flag;
      else if (std::holds_alternative<std::int32_t O::*>(row.target))
        item.kind = OptionKind::Integer;
      else
        item.kind = OptionKind::Real;
      out.push_back(item);
    }
    return out;
  }();
  return info;
}

std::string OptionsFilePath() { return ResolveFileNoCase(ProgramDir, "Options.txt"); }

int FindKeyLine(std::string_view key, const std::vector<std::string>& lines) {
  std::string wanted = AllTrim(key);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = AllTrim(lines[i]);
    if (text.size() >= wanted.size() && SameTextNoCase(std::string_view(text).substr(0, wanted.size()), wanted))
      return static_cast<int>(i);
  }
  return -1;
}

std::string GetOption(std::string_view key, const std::vector<std::string>& lines) {
  int i = FindKeyLine(key, lines);
  if (i < 0) return {};
  std::string line = LeftStr(lines[static_cast<std::size_t>(i)], kOptionLineWidth);
  return MidStr(line, kOptionKeyWidth + 1, kOptionLineWidth);
}

bool OptionFlag(std::string_view value) { return value == "X" || value == "x"; }

std::string BoolToX(bool value) { return value ? "X" : ""; }

std::string YToX(std::string_view text) { return text == "Y" || text == "y" ? "X" : ""; }

void AddOptionLine(std::string_view key, std::string_view value, std::vector<std::string>& lines) {
  CheckOptionLine(key, value);
  lines.push_back(PadTrim(key, kOptionKeyWidth) + std::string(value));
}

void SetOption(std::string_view key, std::string_view value) {
  CheckOptionLine(key, value);
  ChangeTextLines(OptionsFilePath(), [&](std::vector<std::string>& lines) {
    int i = FindKeyLine(key, lines);
    if (i < 0) {
      lines.push_back(PadTrim(UpperAscii(key), kOptionKeyWidth) + std::string(value));
    } else {
      std::string& line = lines[static_cast<std::size_t>(i)];
      // The key keeps its spelling; a short line is padded so the value stays in column 21.
      std::string head = line.substr(0, kOptionKeyWidth);
      head.resize(kOptionKeyWidth, ' ');
      line = head + std::string(value);
    }
    return true;
  });
}

TOptionValues OptionValuesFromLines(const std::vector<std::string>& lines) {
  TOptionValues values;
  for (const FieldRow& row : FieldTable()) {
    std::string value = GetOption(row.key, lines);
    if (auto* text = std::get_if<TextField>(&row.target))
      values.*(text->field) = LeftStr(value, text->width);
    else if (auto* flag = std::get_if<bool O::*>(&row.target))
      values.**flag = OptionFlag(value);
    else if (auto* integer = std::get_if<std::int32_t O::*>(&row.target))
      values.**integer = StrToIntSafe(value);
    else
      values.*std::get<double O::*>(row.target) = StrToReal(value);
  }
  return values;
}

void LoadOptions() { OptionValues = OptionValuesFromLines(ReadTextLines(OptionsFilePath())); }

void InitOptions() {
  // An empty file is one whose first writing was cut short (a change creates
  // the file to lock it): it gets the defaults as a missing one does.
  auto path = FindFileNoCase(ProgramDir, "Options.txt");
  if (!path || ReadTextLines(*path).empty()) WriteDefaultOptions();
  LoadOptions();
}

void WriteDefaultOptions() {
  EnsureDefaultDataDir();
  const std::pair<std::string_view, std::string> defaults[] = {
      {"Opr_GstHst", "5"},
      {"Prp_Bill", "2"},
      {"Prp_VSFee", "30"},
      {"Prp_SFee", "50"},
      {"Prp_AFee", "70"},
      {"Prp_CFee", "100"},
      {"Prp_VCFee", "150"},
      {"Prp_Hour", "60"},
      {"FormZoom", std::to_string(DefaultFormZoom())},
      {"ActiveBoxColor", "8421631"},      // red 255, green 128, blue 128
      {"FirstReturnColor", "16777155"},   // red 195, green 255, blue 255
      {"UseFormSearch", "X"},
      {"OtherSlipsButtons", "X"},
      {"Opr_Close", "X"},
      {"Prn_NameH", "X"},
      {"Prn_SinH", "X"},
      {"Prn_DateH", "X"},
      {"Prn_LMargin", "1.0"},
      {"Prn_RMargin", "0.75"},
      {"Prn_FontIncr", "1"},
      {"DataInBold", ""},
      {"HideMostRecent", ""},
      {"ShowUsedForms", "X"},
      {"OpenAtLastForm", "X"},
      {"T1013AuthorLevel", "2"},
      {"CVSetting", "2"},
      {"ShowFinWarning", ""},
      {"ShowConsultantOnInv", ""},
      {"UseFastPrint", ""},
      {"UseProperName", "X"},
      {"UseCondominiumLine", "X"},
      {"NoTypeAhead", ""},
      {"RolloverT4T5", "X"},
      {"ShowInvoiceWarning", "X"},
      {"ShowInvoiceEfCharge", "X"},
      {"ShowSaluteWarning", "X"},
      {"UpdateFrequency", "7"},
      {"Nfl_Prov", "ON"},
      {"Nfl_City", "TORONTO"},
      {"Prp_Elect", "X"},
      {"Prp_EfRepr", "X"},
      {"Nfl_Disced", "1"},
      {"Capitalization", "UpperCase"},
      {"AutoSeniorDiscount", ""},
      {"DiscountForSeniors", "0"},
      {"RolloverProgram", "Dalvenor"},
  };
  for (const auto& [key, value] : defaults) SetOption(key, value);
}

int DefaultFormZoom(int screenWidth) {
  if (OptionValues.FormZoom >= 50 && OptionValues.FormZoom <= 200) return OptionValues.FormZoom;
  if (screenWidth <= 800) return 100;
  // width / 800 * 100, to the nearest whole number, a half to the even neighbour.
  int zoom = screenWidth / 8;
  int rest = screenWidth % 8;
  if (rest > 4 || (rest == 4 && zoom % 2 == 1)) ++zoom;
  return zoom;
}

int DefaultFormZoom() { return DefaultFormZoom(ScreenWidth); }

std::string FormatLegacyAmount(double value) {
  if (!std::isfinite(value)) return {};
  // Fifteen significant digits first, then the two decimals rounded half away
  // from zero on that decimal text, so 0.285 gives .29 as it was typed.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  if (ec != std::errc()) return {};
  std::string sci(buf, end);
  std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // 15 digits, point after the first
  int exponent = std::stoi(sci.substr(e + 1));
  // Whole digits and the decimals as one integer text scaled by 100.
  int pointAt = exponent + 1;  // digits before the decimal point
  std::string scaled;          // value * 100, truncated, as digits
  int keep = pointAt + 2;
  if (keep <= 0) {
    scaled = "0";
  } else {
    scaled = keep <= static_cast<int>(digits.size()) ? digits.substr(0, static_cast<std::size_t>(keep))
                                                     : digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  }
  bool roundUp = keep >= 0 && keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
  if (roundUp) {
    int i = static_cast<int>(scaled.size()) - 1;
    while (i >= 0 && scaled[static_cast<std::size_t>(i)] == '9') scaled[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      scaled.insert(0, 1, '1');
    else
      ++scaled[static_cast<std::size_t>(i)];
  }
  if (scaled.size() < 3) scaled.insert(0, 3 - scaled.size(), '0');
  std::string whole = scaled.substr(0, scaled.size() - 2);
  std::string cents = scaled.substr(scaled.size() - 2);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  while (!cents.empty() && cents.back() == '0') cents.pop_back();
  if (whole.empty() && cents.empty()) return {};
  std::string out = value < 0 ? "-" : "";
  out += whole;
  if (!cents.empty()) out += "." + cents;
  return out;
}

void ConvertLegacyOptions(const DbfTable& table) {
  std::vector<std::string> lines;
  auto text = [&](std::string_view field, std::string_view key) { AddOptionLine(key, table.GetString(field), lines); };
  auto integer = [&](std::string_view field) { AddOptionLine(field, std::to_string(table.GetInt(field)), lines); };
  auto amount = [&](std::string_view field) { AddOptionLine(field, FormatLegacyAmount(table.GetDouble(field)), lines); };
  auto flag = [&](std::string_view field) { AddOptionLine(field, BoolToX(table.GetBool(field)), lines); };

  for (std::string_view field : {"Dir_Cur", "Dir_Deflt", "Dir_LastYr", "Dir_PrvLYr", "Dir_Train", "Dir_Sample",
                                 "Prp_Name", "Prp_Street", "Prp_City", "Prp_Prov", "Prp_Postal", "Prp_Countr",
                                 "Prp_Area", "Prp_Tel", "Prp_FxArea", "Prp_Fax", "Prp_DiscNo", "Prp_DiscNm"})
    text(field, field);
  text("Prp_GstNo", "Prp_GSTNo");
  for (std::string_view field : {"Prp_VSFee", "Prp_SFee", "Prp_AFee", "Prp_CFee", "Prp_VCFee"}) integer(field);
  amount("Prp_Kstrk");
  amount("Prp_Hour");
  text("Prp_Bill", "Prp_Bill");
  for (std::string_view field : {"Prp_Elect", "Prp_EfRepr", "Prp_Dates"}) flag(field);
  text("Nfl_Prov", "Nfl_Prov");
  text("Nfl_City", "Nfl_City");
  for (std::string_view field : {"Prn_Shade", "Prn_Head", "Prn_NameH", "Prn_SinH", "Prn_DateH"}) flag(field);
  text("Prn_Disclm", "Prn_Disclm");
  for (std::string_view field : {"Prn_Logo", "Opr_Recalc", "Opr_Close"}) flag(field);
  integer("Opr_FPres");
  amount("Opr_GSTHst");

  // Older list files of the program folder; a line a file lacks reads as empty.
  auto readList = [](std::string_view name, std::vector<std::string>& out) {
    auto path = FindFileNoCase(ProgramDir, name);
    if (!path) return false;
    out = ReadTextLines(*path);
    return true;
  };
  auto line = [](const std::vector<std::string>& list, std::size_t n) {
    return n >= 1 && n <= list.size() ? list[n - 1] : std::string();
  };
  std::vector<std::string> list;
  if (readList("OthOpt.d", list)) {
    const std::pair<std::size_t, std::string_view> switches[] = {
        {2, "ShowFinWarning"},   {3, "ShowConsultantOnInv"}, {4, "UseFastPrint"},
        {4, "UseProperName"},    {5, "UseFormSearch"},       {5, "OtherSlipsButtons"},
        {6, "UseBusUseOfHome"},  {7, "RolloverT4T5"},        {8, "ShowVisitedForms"},
        {9, "ShowInvoiceWarning"}, {10, "ShowInvoiceEfCharge"}, {11, "ShowSaluteWarning"},
    };
    for (const auto& [n, key] : switches) AddOptionLine(key, YToX(line(list, n)), lines);
    AddOptionLine("CVSetting", line(list, 12), lines);
    AddOptionLine("T1013AuthorLevel", line(list, 13), lines);
  }
  if (readList("UpdSch.Txt", list)) AddOptionLine("UpdateFrequency", line(list, 1), lines);
  if (readList("EfMethod.d", list)) AddOptionLine("Ef_Method", line(list, 1), lines);
  if (readList("InvFoot.d", list))
    for (std::size_t n = 1; n <= 5; ++n) AddOptionLine("InvFoot" + std::to_string(n), line(list, n), lines);

  WriteTextLines(OptionsFilePath(), lines);
}
