#pragma once

// Which characters of a text come out as the missing-glyph box: the font
// Qt picks for each character (the given font or a fallback) has no glyph
// for it. A machine without a font for a script shows its texts as boxes,
// and nothing else would notice.

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

inline QString MissingGlyphs(const QString& text, const QFont& font) {
  QString missing;
  for (QChar c : text) {
    if (c.isSpace()) continue;
    QTextLayout layout(QString(c), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawn = false;
    for (const QGlyphRun& run : layout.glyphRuns())
      for (quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
    if (!drawn) missing += c;
  }
  return missing;
}
