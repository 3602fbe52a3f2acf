// The colours and outlines every control of the program draws with: page
// files' colour numbers, the system palette the pages were designed against,
// and the toolkit's rectangle outline. Shared by the form engine and the
// updater's windows, so it needs nothing but Qt.
#pragma once

#include <QColor>
#include <cstdint>

class QPainter;

// A colour number of a page file: $BBGGRR, or a system colour (top bit set,
// palette index below). Invalid for clNone and clDefault, which mean "none".
QColor WindowsColor(std::int64_t value);
// The system colours the controls use, by palette index.
enum SystemColorIndex {
  kClBackground = 1, kClWindow = 5, kClWindowText = 8, kClBtnFace = 15, kClBtnShadow = 16, kClGrayText = 17,
  kClBtnHighlight = 20
};
QColor SystemColor(int index);
// Draws the outline the toolkit's Rectangle (x1, y1, x2, y2) draws: right and
// bottom edges excluded, a pen of width 0 or 1 one pixel wide, wider pens
// centred on the edges. Nothing is filled.
void DrawOutline(QPainter& p, int x1, int y1, int x2, int y2);
