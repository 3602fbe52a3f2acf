// Zoom and page scaling: pages are designed at 100 % and shown at the zoom
// the preparer chose (the option FormZoom). Each page is scaled once, after
// its page file was read; a change of zoom rebuilds every tab of every
// return window from its page file.
#pragma once

class QTabWidget;
class QWidget;
class TkxScrollBox;
class TMyChild;
class TTabSheet;

// The zoom pages are shown at, in percent.
int CurrentZoom();

// Scales the page of the container to the zoom, unless the return's page of
// the form is scaled already; then puts the page's background picture back
// over its labels and shapes.
void DoScaleControls(TMyChild* window, int zoom, int ret, TkxScrollBox* box, int formNo);
// After the zoom changed: every tab of every return window rebuilt from its
// page file. Nothing happens when the edited cell's text is refused.
void ReloadAllPages();
// Rebuilds one tab from its page file; only the shown tab of the active
// window is calculated, the others are filled when shown. Throws
// std::runtime_error, with the reader's message, for a page file that cannot
// be read (the tab keeps what was read).
void RebuildTab(int ret, TMyChild* window, QTabWidget* pageControl, int formNo, TTabSheet* tab);

// The widget and everything on it at a zoom: positions, sizes and fonts as
// designed (what the widget had when it was first scaled) times zoom / 100.
void ScaleWidgetTo(QWidget* widget, int zoom);
// Moves a scaled widget to a designed top, keeping what it was designed at.
void MoveDesignedWidget(QWidget* widget, int designTop, int zoom);
