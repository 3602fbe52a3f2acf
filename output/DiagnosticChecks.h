// The checks of the audit, group by group, and the small engine that runs a
// table of them. Each check reads the return through the element access and
// never changes it; each finding becomes one AddDiagnostic line.
#pragma once

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

// The year the program prepares and the dates the checks compare against
// (dates are "yyyy-mm-dd" texts compared character by character).
inline constexpr std::string_view kProgramYear = "2014";
inline constexpr std::string_view kNextYear = "2015";
inline constexpr std::string_view kYearStart = "2014-01-01";
inline constexpr std::string_view kPriorYearEnd = "2013-12-31";
inline constexpr std::string_view kEarliestCharityYearEnd = "2013-01-01";

// Amounts compared to the cent: a sum of cents in binary floating point is
// seldom exactly the total typed.
inline bool SameAmount(double a, double b) { return std::nearbyint(a * 100) == std::nearbyint(b * 100); }

// The form's present flag; false for a key the catalogue does not know.
bool FormPresentByKey(int ret, std::string_view key);

// One form of the return being audited, read as the checks compare it: whole
// texts, ordinal comparison, the lenient number reading (empty reads as 0). A
// key the catalogue does not know reads empty everywhere.
class FormView {
 public:
  FormView(int ret, std::string key);
  int Ret() const { return ret_; }
  const std::string& Key() const { return key_; }
  int FormNo() const { return formNo_; }
  bool Present() const;

  std::string Text(int element) const;
  bool Empty(int element) const { return Text(element).empty(); }
  std::size_t Len(int element) const { return Text(element).size(); }
  double Value(int element) const;
  std::string Upper(int element) const;
  // The character at position (from 1) in capitals; '\0' past the end.
  char UpperCharAt(int element, std::size_t position) const;

 private:
  int ret_;
  std::string key_;
  int formNo_;
};

// The whole return, for checks that read several forms.
class ReturnView {
 public:
  explicit ReturnView(int ret) : ret_(ret) {}
  int Ret() const { return ret_; }
  FormView Form(std::string_view key) const { return FormView(ret_, std::string(key)); }
  std::string Text(std::string_view key, int element) const { return Form(key).Text(element); }
  bool Empty(std::string_view key, int element) const { return Text(key, element).empty(); }
  std::size_t Len(std::string_view key, int element) const { return Text(key, element).size(); }
  double Value(std::string_view key, int element) const { return Form(key).Value(element); }
  bool Present(std::string_view key) const { return FormPresentByKey(ret_, key); }

 private:
  int ret_;
};

// A check on the cells of one form: each element of At (up to the first 0)
// gets one line with the message when the condition holds.
struct FormCheck {
  bool (*Finds)(const FormView& form);
  std::array<int, 5> At;
  std::string_view Message;
};

// A check that reads several forms and points at the cell Key, Element. A
// message that depends on the return comes from Compose instead.
struct ReturnCheck {
  bool (*Finds)(const ReturnView& r);
  std::string_view Key;
  int Element;
  std::string_view Message;
  std::string (*Compose)(const ReturnView& r) = nullptr;
};

// Rows top to bottom, each finding added in that order.
void RunChecks(const FormView& form, std::span<const FormCheck> checks);
void RunChecks(const ReturnView& r, std::span<const ReturnCheck> checks);

// The groups, in the order of the run.
void CheckMixedReturn(int ret);           // T3 and T5013 in one file
void CheckT3Jacket(int ret);              // the jacket, its schedules and income slips
void CheckBeneficiarySlips(int ret);      // T3SUPL copies
void CheckBusinessStatements(int ret);    // T2125, T2042, T2121 first copies
void CheckT1235(int ret);                 // directors of a charity
void CheckT3010(int ret);                 // charity return
void CheckT1236(int ret);                 // qualified donees
void CheckT5013FIN(int ret);              // partnership return
void CheckT5018Summary(int ret);
void CheckT5018Slips(int ret);
void CheckNotesChecklist(int ret);        // PS141
void CheckInvoice(int ret);
void ListReviewMarks(int ret);
void ListTapesAndNotes(int ret);
