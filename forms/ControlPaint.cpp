#include "forms/ControlPaint.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr std::int64_t kSystemColour = -2147483647 - 1;
constexpr std::int64_t kNone = 0x1FFFFFFF;
constexpr std::int64_t kDefault = 0x20000000;

// The system palette pages were designed against, by index.
constexpr std::uint32_t kSystemRgb[] = {
    0xC8C8C8,  // scroll bar
    0x3A6EA5,  // desktop background
    0x0A246A,  // active caption
    0x808080,  // inactive caption
    0xF0F0F0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xD4D0C8,  // active border
    0xD4D0C8,  // inactive border
    0x808080,  // application work space
    0x0A246A,  // highlight
    0xFFFFFF,  // highlight text
    0xF0F0F0,  // button face
    0xA0A0A0,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xD4D0C8,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x696969,  // 3D dark shadow
    0xE3E3E3,  // 3D light
    0x000000,  // info text
    0xFFFFE1,  // info background
};

}  // namespace

QColor WindowsColor(std::int64_t value) {
  if (value == kNone || value == kDefault) return {};
  if (value < 0) {
    std::int64_t index = value - kSystemColour;
    if (index < 0 || index >= static_cast<std::int64_t>(std::size(kSystemRgb))) return QColor(Qt::black);
    return QColor::fromRgb(kSystemRgb[index]);
  }
  auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QColor SystemColor(int index) { return WindowsColor(kSystemColour + index); }

void DrawOutline(QPainter& p, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int right = x2 - 1;
  int bottom = y2 - 1;
  if (right < x1 || bottom < y1) return;
  QPen pen = p.pen();
  if (pen.style() == Qt::NoPen) return;
  if (pen.width() <= 1) {
    if (right == x1 || bottom == y1) {
      p.drawLine(x1, y1, right, bottom);
      return;
    }
    p.drawLine(x1, y1, right, y1);
    p.drawLine(right, y1, right, bottom);
    p.drawLine(right, bottom, x1, bottom);
    p.drawLine(x1, bottom, x1, y1);
    return;
  }
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (right == x1 || bottom == y1)
    p.drawLine(x1, y1, right, bottom);
  else
    p.drawRect(QRect(x1, y1, right - x1, bottom - y1));
  p.restore();
}
