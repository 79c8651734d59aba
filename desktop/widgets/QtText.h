#pragma once

// Small conversions the widgets share: the built-in UTF-8 texts to QString,
// and the layout's fonts, given by family and character height in pixels.

#include <QFont>
#include <QString>
#include <string_view>

#include "drawing/qt/InstalledFamilies.h"

namespace tq::desktop {

inline QString Utf8Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Made by the installed families the name stands for, so every font of one
// face is one font to Qt, whatever name the layout gives it.
inline QFont PixelFont(const char* family, int pixels, bool bold) {
  QFont font(drawing::InstalledFamilies(QString::fromLatin1(family)));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace tq::desktop
