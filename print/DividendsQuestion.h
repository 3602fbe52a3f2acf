// The question before a trust's return or its slips print, for a taxation
// year that began in 2013: were any of S8's non-eligible dividends received in
// 2013?
#pragma once

// Asks when the year runs across 1 January 2014 and S8 line 1A holds
// dividends (and, with `onlyWithout1B`, line 1B is still 0). True when the
// preparer answered Yes: the caller opens S8 at element 42 and stops.
bool Ask2013DividendsQuestion(int ret, bool onlyWithout1B);
