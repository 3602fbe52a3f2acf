// Whole-return recalculation: fixed sequences of calculation routines, some
// forms several times, so that every value has settled when a sequence ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

void RecalcReturn(int ret);
// The calculation after the preparer changed a cell of the form of the key:
// the form, the forms Affected.D names for it and, for a page of a paged form,
// all its pages; then, when wholeReturn is set, the whole return. When the
// whole recalculation calculates the form and every form its change reaches
// before or within its orders (as it did last time on this return), they are
// left to it: its orders calculate each of them after what it reads and run
// until settled, so calculating them here first would only do it twice.
void RecalcAfterChange(int ret, std::string_view key, bool wholeReturn);
void CalcT3Sequence(int ret);
void CalcT5013Sequence(int ret);
void ResetProvincialForms(int ret);
void CalcProvincialForms(int ret);

// An order reads some values before it computes them; it is repeated until a
// pass leaves the return settled (another would change nothing), so one
// recalculation leaves the return settled.
inline constexpr int kMaxSettlePasses = 4;
void RunUntilSettled(int ret, const char* order, void (*sequence)(int ret));

// The errors met by the steps of the last RecalcReturn, one line each
// ("S11: <what went wrong>"); a failing step does not stop the order.
// Nothing shows these yet; the order tests read them.
const std::vector<std::string>& LastRecalcErrors();
// The passes the orders of the last RecalcReturn ran: what the benchmarks and
// the tests of an edit's cost count.
int LastRecalcPasses();
