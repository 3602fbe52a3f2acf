// Where the return-file reader's notice of a conversion from an earlier year
// goes: a modal message while unset; a run over the files of a folder points
// it at its progress window, so it does not stop at every file.
#pragma once

#include <functional>
#include <string>

extern std::function<void(const std::string&)> ReturnLoadNotice;
