// A name resolves to the family Qt itself draws it in: an installed family
// stays as it is, a missing one becomes its first installed substitute in
// the database's spelling, a name with nothing installed behind it is left
// for the platform; and a font made by the resolved family is the face a
// font of the name is drawn in. A diagram's SVG file names the family the
// drawing gives, for the viewer's own fonts.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "drawing/qt/DiagramSvg.h"
#include "drawing/qt/InstalledFamily.h"

using namespace tq::drawing;

namespace {

TEST(InstalledFamily, ResolvesAsQtDoes) {
  ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
  QFont::insertSubstitutions("Tq Missing Face", {"Tq Also Missing", "dejavu sans", "Liberation Sans"});
  QFont::insertSubstitutions("Tq Nothing Behind", {"Tq Also Missing"});

  struct Case {
    const char* name;
    const char* family;
    const char* resolved;
  };
  for (const Case& c : {Case{"installed", "DejaVu Sans", "DejaVu Sans"},
                        Case{"installed, substitutes never asked", "Liberation Sans", "Liberation Sans"},
                        Case{"missing: the first installed substitute", "Tq Missing Face", "DejaVu Sans"},
                        Case{"missing, no substitute installed", "Tq Nothing Behind", "Tq Nothing Behind"},
                        Case{"missing, no substitutes", "Tq Unknown Face", "Tq Unknown Face"}})
    EXPECT_EQ(InstalledFamily(c.family), c.resolved) << c.name;

  for (int pixels : {10, 14}) {
    for (bool bold : {false, true}) {
      QFont named("Tq Missing Face"), resolved(InstalledFamily("Tq Missing Face"));
      for (QFont* font : {&named, &resolved}) {
        font->setPixelSize(pixels);
        font->setBold(bold);
      }
      const QFontInfo namedInfo(named), resolvedInfo(resolved);
      EXPECT_EQ(resolvedInfo.family(), namedInfo.family()) << pixels << " px, bold " << bold;
      EXPECT_EQ(resolvedInfo.styleName(), namedInfo.styleName()) << pixels << " px, bold " << bold;
      EXPECT_EQ(resolvedInfo.pixelSize(), namedInfo.pixelSize()) << pixels << " px, bold " << bold;
    }
  }
  QFont::removeSubstitutions("Tq Missing Face");
  QFont::removeSubstitutions("Tq Nothing Behind");
}

TEST(InstalledFamily, SvgKeepsTheDrawingsFamilyName) {
  QFont::insertSubstitutions("Tq Missing Face", {"DejaVu Sans"});
  const QByteArray svg = DiagramSvg(100, 50, "title", "description", [](DiagramImage* image) {
    image->OpenSurface()->DrawString("X", Font{"Tq Missing Face", 14.0f, kFontStyleBold}, SolidBrush{0xff000000}, 5, 5);
  });
  QFont::removeSubstitutions("Tq Missing Face");
  EXPECT_TRUE(svg.contains("font-family=\"Tq Missing Face\"")) << svg.toStdString();
  EXPECT_FALSE(svg.contains("DejaVu")) << svg.toStdString();
}

}  // namespace
