// Pictures of widgets for a person to look at: saved only when the
// environment variable OSTREL_SHOTS names a folder, otherwise nothing.
// Header-only, as the widget tests' build takes only their *_test.cpp files.
#pragma once

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdlib>

// Saves the widget (or the part of it in area) as OSTREL_SHOTS/<name>.png;
// gives the file's path, empty when nothing was saved.
inline QString SaveShot(QWidget* widget, const QString& name, const QRect& area = QRect()) {
  const char* folder = std::getenv("OSTREL_SHOTS");
  if (!folder || !*folder || !widget) return {};
  QDir dir(QString::fromLocal8Bit(folder));
  if (!dir.mkpath(QStringLiteral("."))) return {};
  const QString path = dir.filePath(name + QStringLiteral(".png"));
  const QRect part = area.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : area;
  return widget->grab(part).save(path) ? path : QString();
}

// The widget drawn over a plain background, without its own background
// unless it fills one: what its paint handler alone puts on the page.
inline QImage RenderOver(QWidget* widget, const QColor& background = Qt::white) {
  QImage image(widget->size(), QImage::Format_ARGB32);
  image.fill(background);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}
