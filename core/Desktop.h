// The rules behind the main window's desktop commands: the zoom's bounds, the
// tutorial list and its pane's heights, and the sizes the splitters accept.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The zoom after one step in or out; nullopt past the bounds (in from at most
// 200, out from at least 50, 5 a step: so it stops at 205 and 45).
std::optional<int> ZoomedIn(int zoom);
std::optional<int> ZoomedOut(int zoom);

// The tutorials of a folder: files "T-*.htm", sorted by name.
std::vector<std::string> TutorialFiles(const std::string& folder);
// The list the pane shows: each name without ".htm"; a blank line before a
// name whose first four characters are a new group ending in "0".
std::vector<std::string> TutorialListLines(const std::vector<std::string>& names);
// The pane's height when opened: a third of the screen with a return open, else two thirds.
int TutorialPaneHeight(int screenHeight, bool returnOpen);
// "Reduce tutorial": 150 less from at least 200, else 70; nullopt at 70 or less.
std::optional<int> TutorialReducedHeight(int height);

// What the splitters make of a proposed size.
int LeftPanelWidthFor(int proposed);
int ToolBarHeightFor(int proposed);
