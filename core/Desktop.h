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
// The pane shares the main window's room below the toolbar with the returns
// (or the start page), which keep at least this much of it.
inline constexpr int kTutorialRoomKept = 150;
// The pane's height when opened: a third of the room with a return open, else
// two thirds, and never more than leaves the returns their share.
int TutorialPaneHeight(int roomHeight, bool returnOpen);
// "Reduce tutorial": 150 less from at least 200, else 70; nullopt at 70 or less.
std::optional<int> TutorialReducedHeight(int height);
// "Enlarge tutorial": 150 more, as far as the room allows; nullopt when it cannot grow.
std::optional<int> TutorialEnlargedHeight(int height, int roomHeight);

// What the splitters make of a proposed size.
int LeftPanelWidthFor(int proposed);
int ToolBarHeightFor(int proposed);
