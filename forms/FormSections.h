// The section lines of a form for the header strip's table of contents,
// gathered from LblSect.d of the program folder (all pages of a multi-page
// form; the lines of copy 1 for every copy, with the copy's own key), and the
// way back from a chosen section to its place on the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the form's heading and section lines to the list; nothing when
// LblSect.d holds none for it.
void GetFormSections(std::string_view key, std::vector<std::string>& list);

// The LblSect.d line with each "#1" of its title (columns 1-80) and of its key
// (columns 81-91) replaced by the copy's suffix ("" removes it), each field
// kept at its width, so the position from column 92 stays where the header
// strip reads it.
std::string PutCopySuffix(std::string_view line, std::string_view copy);

// Opens the form of the return at a vertical position of its page (in page
// pixels): on the first data cell at or below it, or, when no cell lies
// there, at the form's usual cell with the page scrolled to the position.
void GoToFormPosition(int ret, const std::string& key, int position);
