#include "calc/statements/StatementFrame.h"

#include "calc/Figures2014.h"
#include "calc/Ucalc.h"
#include "core/Common.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "core/Udeclare_Elements.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

std::string StatementCopy::Text(int element) const { return FetchElmFNo(ret, formNo, element); }

void StatementCopy::Store(int element, std::string_view text) const { StoreElmFNo(ret, formNo, element, text); }

bool StatementCopy::IsY(int element) const { return UpperText(Text(element)) == "Y"; }

std::string PercentText(double value) { return FixedText(value, 4); }

double DefaultPercent(const StatementCopy& copy, int element) {
  std::string text = copy.Text(element);
  double value = text.empty() ? 100.0 : StrToReal(text);
  copy.Store(element, PercentText(value));
  return value;
}

std::string PreparerLine(bool withName, std::string_view separator, int maxLength) {
  const TOptionValues& o = OptionValues;
  std::string line;
  if (withName) line = o.Prp_Name + ", ";
  line += o.Prp_Street;
  line += separator;
  line += o.Prp_City;
  line += separator;
  line += o.Prp_Prov;
  line += separator;
  line += o.Prp_Postal;
  return LeftStr(line, maxLength);
}

void StatementIdentification(const StatementCopy& copy, int nameElm, int accountElm, int startElm, int endElm,
                             int finalYes, int finalNo) {
  copy.Store(nameElm, GetT3Name(copy.ret));
  copy.Store(accountElm, "T" + GetT3Account(copy.ret));
  if (copy.IsEmpty(startElm)) copy.Store(startElm, kFederal2014.Dates.FirstDay);
  if (copy.IsEmpty(endElm)) copy.Store(endElm, kFederal2014.Dates.LastDay);
  TickPairDefault(copy, finalNo, finalYes);
}

void TickPairDefault(const StatementCopy& copy, int first, int second) {
  if (copy.IsEmpty(first) && copy.IsEmpty(second)) copy.Store(first, "X");
}

double RoundCents(double value) { return StrToReal(FixedText(value, 2)); }

double SumEvery(int first, int last, int step) {
  double sum = 0;
  for (int element = first; element <= last; element += step) sum += WorkValues[element];
  return sum;
}
