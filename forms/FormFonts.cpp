#include "forms/FormFonts.h"

void InstallFormFonts() {
  static bool installed = false;
  if (installed) return;
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");
  installed = true;
}

QFont PageFont(const QString& name, int pixelHeight, bool bold, bool italic) {
  InstallFormFonts();
  QFont font(name.isEmpty() ? QStringLiteral("Arial") : name);
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}
