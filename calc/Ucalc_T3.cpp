#include "calc/Ucalc_T3.h"

#include "calc/Ucalc.h"
#include "platform/AsciiCase.h"
#include "core/Common.h"
#include "core/Presence.h"
#include "core/Udeclare.h"

void CalcT3(int ret, const std::string& key, int formNo) {}

void TaxationYear(int ret, std::string& year) {
  year = LeftStr(GetReturnYearEnd(ret), 4);
  if (StrToReal(year) == 0) year = "2014";
}

double T3TaxableIncome(int ret) { return FetchValue(ret, "T3", 272); }

double T3Elm256(int ret) { return FetchValue(ret, "T3", 256); }

bool IsTestamentaryTrust(int ret) {
  const ARetData* record = RetData(ret);
  return record && (record->TrustType == 0 || record->TrustType == 1);
}

bool IsInterVivosTrust(int ret) { return !IsTestamentaryTrust(ret); }

bool TaxedAtTopRate(int ret) {
  std::string flatRate = UpperAscii(Fetch(ret, "S11", 66));
  if (flatRate == "N") return false;
  if (IsInterVivosTrust(ret)) return true;
  return flatRate == "Y";
}

double S12Elm301Rate(int ret) {
  double rate = FetchValue(ret, "S12", 301);
  return rate > 0 ? rate : 0.5;
}

void ProvincialFormName(int unused, std::string_view code, std::string& formName) {
  static constexpr std::string_view kWithForm[] = {"NL", "PE", "NS", "NB", "ON", "MB",
                                                   "SK", "AB", "BC", "NT", "YT", "NU"};
  for (std::string_view withForm : kWithForm)
    if (code == withForm) {
      formName = "T3" + std::string(code);
      return;
    }
  if (code == "QC" || code == "ZZ") formName.clear();
}
