#include "core/OptionsCheck.h"

#include <algorithm>
#include <filesystem>

#include "core/ClientTable.h"
#include "core/Common.h"
#include "core/DatesAndIds.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "platform/AsciiCase.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {

using C = OptionControl;

std::string Value(const OptionsForm& form, std::string_view key) {
  auto it = form.find(key);
  return it == form.end() ? std::string() : it->second;
}

bool Blank(std::string_view text) { return AllTrim(text).empty(); }

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A folder that exists and lacks its client table gets the empty one; the
// program folder is left to the folder check, which refuses it.
bool EnsureClientTable(const std::string& folder) {
  if (folder.empty() || !FolderExists(folder) || FindFileNoCase(folder, "Clients.DBF")) return true;
  if (SameFolder(folder, ProgramDir)) return true;
  return CopyClientTable(ProgramDir, folder);
}

OptionsCheckResult Fail(std::string_view message, std::string_view key = {}) {
  ShowMessage(std::string(message));
  return {false, std::string(key)};
}

std::string KeyOfLine(const std::string& line) { return UpperAscii(AllTrim(LeftStr(line, kOptionKeyWidth))); }

}  // namespace

const std::vector<OptionsDialogKey>& OptionsDialogKeys() {
  static const std::vector<OptionsDialogKey> keys = {
      {"Dir_Cur", C::Text},          {"BackupFrequency", C::Text},     {"BackupDir", C::Text},
      {"LastBackupDir", C::Text},    {"Dir_Deflt", C::Text},           {"Dir_LastYr", C::Text},
      {"Prp_Name", C::Text},         {"Prp_ContactName", C::Text},     {"Prp_TransmitterNo", C::Text},
      {"PRP_TransmitterType", C::Combo}, {"Prn_LMargin", C::Text},     {"Prn_RMargin", C::Text},
      {"Prn_FontIncr", C::Text},     {"Prp_Email", C::Text},           {"Prp_BusNo", C::Text},
      {"Reviewer_EMail", C::Text},   {"Reviewer_Name", C::Text},       {"Reviewer_Area", C::Text},
      {"Reviewer_Tel", C::Text},     {"Prp_Street", C::Text},          {"Prp_City", C::Text},
      {"Prp_Prov", C::Combo},        {"Prp_Postal", C::Text},          {"Prp_countr", C::Text},
      {"Prp_Area", C::Text},         {"Prp_Tel", C::Text},             {"Prp_FxArea", C::Text},
      {"Prp_Fax", C::Text},          {"Prp_GstNo", C::Text},           {"Prp_Bill", C::Text},
      {"Prp_VSFee", C::Text},        {"Prp_SFee", C::Text},            {"Prp_AFee", C::Text},
      {"Prp_CFee", C::Text},         {"Prp_VCFee", C::Text},           {"Prp_Hour", C::Text},
      {"Prp_Dates", C::Flag},        {"Nfl_Prov", C::Combo},           {"Nfl_City", C::Text},
      {"Capitalization", C::Combo},  {"Prn_NameH", C::Flag},           {"Prn_SinH", C::Flag},
      {"Prn_DateH", C::Flag},        {"Prn_Disclm", C::Text},          {"Opr_Close", C::Flag},
      {"Opr_GstHst", C::Text},       {"UseFastPrint", C::Flag},        {"UseProperName", C::Flag},
      {"NoTypeAhead", C::Flag},      {"ShowInvoiceWarning", C::Flag},  {"UpdateFrequency", C::Text},
      {"InvFoot1", C::Text},         {"InvFoot2", C::Text},            {"InvFoot3", C::Text},
      {"InvFoot4", C::Text},         {"InvFoot5", C::Text},            {"ActiveBoxColor", C::Text},
      {"DataInBold", C::Flag},       {"HideMostRecent", C::Flag},      {"ShowUsedForms", C::Flag},
      {"OpenAtLastForm", C::Flag},   {"NoBarCode", C::Flag},           {"SingleLoginId", C::Text},
      {"RolloverProgram", C::Combo}, {"SkipLogin", C::Flag},           {"FormZoom", C::Text},
      {"UpdateCheckUrl", C::Text},
  };
  return keys;
}

OptionsForm OptionsFormFromLines(const std::vector<std::string>& lines, int defaultZoom,
                                 const std::string& defaultBackupDir) {
  OptionsForm form;
  for (const OptionsDialogKey& k : OptionsDialogKeys()) {
    std::string value = GetOption(k.key, lines);
    if (k.control == C::Flag) value = OptionFlag(value) ? "X" : "";
    form[std::string(k.key)] = value;
  }
  auto fill = [&](std::string_view key, const std::string& fallback) {
    std::string& v = form[std::string(key)];
    if (Blank(v)) v = fallback;
  };
  if (form["Prp_countr"].empty()) form["Prp_countr"] = "CAN";
  if (form["ActiveBoxColor"].empty()) form["ActiveBoxColor"] = "11448063";
  fill("Prp_TransmitterNo", "555555");
  if (form["Prn_FontIncr"].empty()) form["Prn_FontIncr"] = "1";
  if (form["Prn_LMargin"].empty()) form["Prn_LMargin"] = "1.0";
  if (form["Prn_RMargin"].empty()) form["Prn_RMargin"] = "0.75";
  if (form["FormZoom"].empty()) form["FormZoom"] = std::to_string(defaultZoom);
  if (form["BackupFrequency"].empty()) form["BackupFrequency"] = "5";
  if (form["BackupDir"].empty()) form["BackupDir"] = defaultBackupDir;
  return form;
}

namespace {

enum class FolderCheck { Ok, Declined, Failed };

FolderCheck CheckFolder(const std::string& path) {
  if (SameTextNoCase(path, ProgramDir) || (!path.empty() && SameFolder(path, ProgramDir))) {
    ShowMessage("You cannot use the Program Directory " + path + "\nas Data Directory");
    return FolderCheck::Failed;
  }
  if (path.empty() || FolderExists(path)) return FolderCheck::Ok;
  if (!UserPrompt().AskYesNo("Directory: " + path + " does not exist. Create?")) return FolderCheck::Declined;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !FolderExists(path)) {
    ShowMessage("Directory: " + path + "\n cannot be created" + (ec ? "\n" + ec.message() : std::string()));
    return FolderCheck::Failed;
  }
  ShowMessage("Directory: " + path + " created");
  return FolderCheck::Ok;
}

}  // namespace

bool EditDirectory(const std::string& path) { return CheckFolder(path) == FolderCheck::Ok; }

OptionsCheckResult ValidateOptions(OptionsForm& form) {
  const std::string cur = Value(form, "Dir_Cur");
  const std::string deflt = Value(form, "Dir_Deflt");
  try {
    if (!EnsureClientTable(cur)) return Fail("Data Base cannot be created", "Dir_Cur");
    bool foldersDone = true;
    for (std::string_view key : {"Dir_Cur", "Dir_Deflt", "Dir_LastYr", "BackupDir"}) {
      FolderCheck check = CheckFolder(Value(form, key));
      // A folder that cannot be used or made keeps the dialog open; one the
      // user chose not to make leaves the rest of the folders unchecked.
      if (check == FolderCheck::Failed) return {false, std::string(key)};
      if (check == FolderCheck::Declined) {
        foldersDone = false;
        break;
      }
    }
    if (foldersDone) {
      if (!EnsureClientTable(cur)) return Fail("Data Base cannot be created", "Dir_Cur");
      if (!EnsureClientTable(deflt)) return Fail("Data Base cannot be created", "Dir_Deflt");
    }
  } catch (const std::exception& e) {
    // The folders are left unchecked: saving them now could name a folder without its table.
    return Fail(e.what(), "Dir_Cur");
  }
  auto email = [&](std::string_view key) {
    std::string v = Value(form, key);
    return v.empty() || IsValidEmail(v);
  };
  if (!email("Prp_Email")) return Fail("Please enter a valid EMail (Preparer Section)", "Prp_Email");
  if (!email("Reviewer_EMail")) return Fail("Please enter a valid Reviewer EMail (Preparer Section)", "Reviewer_EMail");
  if (std::string postal = Value(form, "Prp_Postal"); !Blank(postal)) {
    if (std::optional<std::string> code = CanadianPostalCode(postal))
      form["Prp_Postal"] = *code;
    else if (IsCanadaCountry(Value(form, "Prp_countr")))
      return Fail("Please enter a valid Postal Code (Preparer Section)", "Prp_Postal");
  }
  for (auto [key, name] : {std::pair<std::string_view, std::string_view>{"Prp_Tel", "Telephone"},
                           {"Prp_Fax", "Fax"},
                           {"Reviewer_Tel", "Reviewer Telephone"}}) {
    const std::string number = Value(form, key);
    if (Blank(number)) continue;
    std::optional<std::string> phone = SevenDigitPhone(number);
    if (!phone) return Fail(std::string(name) + " must be entered in format 999-9999 (Preparer Section)", key);
    form[std::string(key)] = *phone;
  }
  const std::string transmitter = TransmitterNumberDigits(Value(form, "Prp_TransmitterNo"));
  form["Prp_TransmitterNo"] = transmitter;
  if (transmitter.size() != 6 || !IsAllDigits(transmitter))
    ShowMessage("Ttransmitter Number must be entered or enter 555555 (Preparer Section)");
  auto amount = [&](std::string_view key) {
    std::string v = Value(form, key);
    return Blank(v) || IsDigitsOrDot(v);
  };
  for (std::string_view key : {"Prp_VSFee", "Prp_SFee", "Prp_AFee", "Prp_CFee"})
    if (!amount(key)) return Fail("Please enter a valid amount", key);
  if (std::string v = Value(form, "UpdateFrequency"); !Blank(v) && !IsDigitsOrDash(v))
    return Fail("Please enter a valid number", "UpdateFrequency");
  if (std::string v = AllTrim(Value(form, "UpdateCheckUrl")); !v.empty() && (!v.starts_with("https://") || v.size() <= 8))
    return Fail("Please enter the https address of the update information", "UpdateCheckUrl");
  for (std::string_view key : {"Prp_VCFee", "Prp_Hour"})
    if (!amount(key)) return Fail("Please enter a valid amount", key);
  if (std::string v = Value(form, "Opr_GstHst"); !Blank(v) && (!IsDigitsOrDot(v) || StrToReal(v) > 100))
    return Fail("Please enter a valid percentage", "Opr_GstHst");
  // Every new return is taxed where this says: never a jurisdiction by default.
  const std::string province = UpperAscii(AllTrim(Value(form, "Nfl_Prov")));
  if (!IsProvinceCode(province))
    return Fail("Please choose the Default Province of new returns from the list (Defaults)", "Nfl_Prov");
  form["Nfl_Prov"] = province;
  return {};
}

std::vector<std::string> OptionsFileLines(const OptionsForm& form, const std::vector<std::string>& oldLines) {
  std::vector<std::string> lines;
  std::vector<std::string> written;
  for (const OptionsDialogKey& k : OptionsDialogKeys()) {
    AddOptionLine(k.key, Value(form, k.key), lines);
    written.push_back(UpperAscii(k.key));
  }
  for (const std::string& line : oldLines) {
    std::string key = KeyOfLine(line);
    if (key.empty()) continue;
    if (std::find(written.begin(), written.end(), key) == written.end()) lines.push_back(line);
  }
  return lines;
}

void SaveOptionsToFile(const OptionsForm& form) {
  ChangeTextLines(OptionsFilePath(), [&](std::vector<std::string>& lines) {
    lines = OptionsFileLines(form, lines);
    return true;
  });
  LoadOptions();
  WriteTextLines(ResolveFileNoCase(ProgramDir, "DIRS.d"), {Value(form, "Dir_Cur"), Value(form, "Dir_LastYr")});
}

std::string ColourChoice(std::string_view chosenLine) {
  if (chosenLine.starts_with("1")) return "16440736";
  if (chosenLine.starts_with("2")) return "11448063";
  return {};
}
