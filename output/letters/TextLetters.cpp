#include "output/letters/TextLetters.h"

#include "core/Common.h"
#include "core/Common2.h"
#include "core/Hooks.h"
#include "core/Udeclare_Elements.h"
#include "output/letters/DataDict.h"
#include "platform/AsciiCase.h"
#include "platform/Prompter.h"

namespace {

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

std::string KeywordValue(const std::string& k, int ret) {
  static constexpr std::string_view kOwnWords[] = {"If", "Else", "Endif", "Date", "This_TaxYear", "Next_TaxYear"};
  bool own = false;
  for (std::string_view w : kOwnWords) own = own || k == w;
  if (StartsNoCase(k, "Line_")) {
    // Line_nnn: element nnn of the T3 jacket, as the page shows it.
    std::string digits = k.substr(5);
    if (!digits.empty() && IsAllDigits(digits)) return CentsSpaceToPoint(Fetch(ret, "T3", std::stoi(digits.substr(0, 5))));
    return "#" + k + "#";
  }
  if (!own && IsTemplateKeyword(k)) {
    std::string form = DataDictForm(k);
    return form.empty() ? std::string() : Fetch(ret, form, DataDictField(k));
  }
  if (k == "Date") return LongDateText(Today());
  if (k == "This_TaxYear") return "2014";
  if (k == "Next_TaxYear") return "2015";
  return "#" + k + "#";
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '-' || c == ',' || c == '(' || c == ')' || c == '$';
}

}  // namespace

void SpliceKeywordValue(std::string& line, int maxLength, std::size_t start, std::string_view value,
                        std::size_t keywordLength) {
  std::size_t after = std::min(line.size(), start + keywordLength + 2);
  std::string out = line.substr(0, start);
  out += value;
  out += line.substr(after);
  if (out.size() > static_cast<std::size_t>(maxLength)) out.resize(static_cast<std::size_t>(maxLength));
  line = std::move(out);
}

void ReplaceLetterKeywords(std::string& line, int maxLength, int ret) {
  line = RightTrim(line) + " ";
  if (line.size() > static_cast<std::size_t>(maxLength)) line.resize(static_cast<std::size_t>(std::max(0, maxLength)));
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '\\') {
      ++i;
      continue;
    }
    std::size_t close = line.find('\\', i + 1);
    std::size_t length = (close == std::string::npos ? line.size() : close) - i - 1;
    std::string value = KeywordValue(line.substr(i + 1, length), ret);
    SpliceKeywordValue(line, maxLength, i, value, length);
    // Right after the value: a keyword that follows at once is replaced too.
    i += value.size();
  }
}

bool EvalLetterCondition(std::string_view condition, bool& error) {
  error = false;
  std::string t(condition);
  if (std::size_t at = t.find("#If#"); at != std::string::npos) t = t.substr(at + 4);
  t = AllTrim(t);
  if (!t.empty() && (t[0] == '<' || t[0] == '>' || t[0] == '=')) t = "0 " + t;
  auto invalid = [&] {
    ShowMessage("Invalid Number");
    error = true;
    return false;
  };
  std::string left;
  std::size_t i = 0;
  for (; i < t.size() && t[i] != ' '; ++i) {
    if (!IsNumberChar(t[i])) return invalid();
    if ((t[i] >= '0' && t[i] <= '9') || t[i] == '.' || t[i] == '-') left += t[i];
  }
  if (i < t.size()) ++i;  // the blank
  char op = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == '>' || c == '<' || c == '=') {
      op = c;
      break;
    }
    if (c == '-') break;
  }
  if (op == 0) return false;  // nothing to compare: the condition does not hold
  ++i;
  if (i < t.size() && t[i] == ' ') ++i;
  std::string right;
  bool negative = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ' ' || c == ')') break;
    if (!IsNumberChar(c)) return invalid();
    if (c == '-' && right.empty()) negative = true;
    else if ((c >= '0' && c <= '9') || c == '.') right += c;
  }
  double a = StrToReal(left), b = StrToReal(right) * (negative ? -1 : 1);
  if (op == '>') return a > b;
  if (op == '<') return a < b;
  return a == b;
}

void ApplyLetterConditions(std::vector<std::string>& lines) {
  auto has = [&](std::size_t k, std::string_view mark) { return lines[k].find(mark) != std::string::npos; };
  const std::size_t n = lines.size();
  // The first line at or after from holding either mark; n when none (the block runs to the end).
  auto next = [&](std::size_t from, bool elseToo) {
    while (from < n && !has(from, "#Endif#") && !(elseToo && has(from, "#Else#"))) ++from;
    return from;
  };
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < n) {
    std::size_t at = lines[i].find("#If#");
    if (at == std::string::npos) {
      out.push_back(lines[i++]);
      continue;
    }
    bool error = false;
    bool holds = EvalLetterCondition(std::string_view(lines[i]).substr(at), error);
    if (error) return;
    std::size_t j = next(i + 1, true);
    bool atElse = j < n && !has(j, "#Endif#");
    if (holds) {
      out.insert(out.end(), lines.begin() + static_cast<long>(i + 1), lines.begin() + static_cast<long>(j));
      i = (atElse ? next(j + 1, false) : j) + 1;
    } else if (atElse) {
      std::size_t k = next(j + 1, false);
      out.insert(out.end(), lines.begin() + static_cast<long>(j + 1), lines.begin() + static_cast<long>(k));
      i = k + 1;
    } else {
      i = j + 1;
    }
  }
  lines = std::move(out);
}

void InstallLetterHooks() {
  ReviewHooks.LoadDataDict = [] { LoadDataDict(); };
  ReviewHooks.ReplaceLetterKeywords = [](int ret, std::string& line, int maxLength) {
    ReplaceLetterKeywords(line, maxLength, ret);
  };
  ReviewHooks.ApplyLetterConditions = [](std::vector<std::string>& lines) { ApplyLetterConditions(lines); };
}
