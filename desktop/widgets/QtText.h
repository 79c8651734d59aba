#pragma once

// Small conversions the widgets share: the built-in UTF-8 texts to QString,
// and the layout's fonts, given by family and character height in pixels.

#include <QFont>
#include <QString>
#include <string_view>

namespace tq::desktop {

inline QString Utf8Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QFont PixelFont(const char* family, int pixels, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace tq::desktop
