// The pages the build ships, one for each form definition, listed once for
// the sweeps over every page: each runs as one case per page, so a failure
// names its page and the cases spread over the test run's workers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The names of the form definitions (data/forms/*.form, "T3" for T3.form),
// sorted; the staged page of each is u<name>.DFM.
const std::vector<std::string>& ShippedPageNames();

// The definition a page is built from.
std::string PageDefinition(const std::string& page);

// The case name of a page: the page's own name.
std::string PageCaseName(const ::testing::TestParamInfo<std::string>& info);
