// The fonts the pages are designed in, mapped to the installed fonts of the
// same metrics.
#pragma once

#include <QFont>
#include <QString>

// Registers the substitutions once per application (Arial and Arial Narrow to
// their metric-compatible stand-ins).
void InstallFormFonts();
// The font of a page file's Font.Name, Font.Height (pixels) and style.
QFont PageFont(const QString& name, int pixelHeight, bool bold = false, bool italic = false);
