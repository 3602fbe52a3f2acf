#include "core/Desktop.h"

#include <algorithm>
#include <filesystem>

#include "core/FileServices.h"

std::optional<int> ZoomedIn(int zoom) {
  if (zoom > 200) return std::nullopt;
  return zoom + 5;
}

std::optional<int> ZoomedOut(int zoom) {
  if (zoom < 50) return std::nullopt;
  return zoom - 5;
}

std::vector<std::string> TutorialFiles(const std::string& folder) {
  std::vector<std::string> names;
  try {
    for (const std::string& path : ListFiles(folder, "T-*.htm"))
      names.push_back(std::filesystem::path(path).filename().string());
  } catch (const std::exception&) {
    names.clear();
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TutorialListLines(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  std::string group;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string head = names[i].substr(0, 4);
    if (i == 0) {
      group = head;
    } else if (head > group && head.size() == 4 && head[3] == '0') {
      group = head;
      lines.push_back(" ");
    }
    std::string line = names[i];
    if (std::filesystem::path(line).extension() == ".htm") line.resize(line.size() - 4);
    lines.push_back(line);
  }
  return lines;
}

namespace {

int TutorialMostHeight(int roomHeight) { return std::max(70, roomHeight - kTutorialRoomKept); }

}  // namespace

int TutorialPaneHeight(int roomHeight, bool returnOpen) {
  return std::min(returnOpen ? roomHeight / 3 : roomHeight * 2 / 3, TutorialMostHeight(roomHeight));
}

std::optional<int> TutorialEnlargedHeight(int height, int roomHeight) {
  const int enlarged = std::min(height + 150, TutorialMostHeight(roomHeight));
  if (enlarged <= height) return std::nullopt;
  return enlarged;
}

std::optional<int> TutorialReducedHeight(int height) {
  if (height <= 70) return std::nullopt;
  return height >= 200 ? height - 150 : 70;
}

int LeftPanelWidthFor(int proposed) { return std::max(proposed, 35); }

int ToolBarHeightFor(int proposed) { return proposed < 70 ? 35 : proposed; }
