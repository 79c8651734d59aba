// A name resolves to the families Qt itself draws it in: an installed family
// stays as it is, a missing one becomes its installed substitutes in their
// order and the database's spelling, a name with nothing installed behind it
// is left for the platform. A font made by the resolved families draws what
// a font of the name draws, to the pixel, characters its first face lacks
// included. A diagram's SVG file names the family the drawing gives, for the
// viewer's own fonts.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "drawing/qt/DiagramSvg.h"
#include "drawing/qt/InstalledFamilies.h"

using namespace tq::drawing;

namespace {

// As a window's substitutions give them: a first face of Latin and Greek,
// then one with the mathematical signs the first lacks.
class InstalledFamiliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Sans"));
    QFont::insertSubstitutions("Tq Missing Face", QStringList{"Tq Also Missing", "liberation sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Tq Nothing Behind", QStringList{"Tq Also Missing"});
  }
  void TearDown() override {
    QFont::removeSubstitutions("Tq Missing Face");
    QFont::removeSubstitutions("Tq Nothing Behind");
  }
};

TEST_F(InstalledFamiliesTest, ResolveAsQtDoes) {
  struct Case {
    const char* name;
    const char* family;
    QStringList resolved;
  };
  for (const Case& c : {Case{"installed", "DejaVu Sans", {"DejaVu Sans"}},
                        Case{"missing: its installed substitutes", "Tq Missing Face", {"Liberation Sans", "DejaVu Sans"}},
                        Case{"missing, no substitute installed", "Tq Nothing Behind", {"Tq Nothing Behind"}},
                        Case{"missing, no substitutes", "Tq Unknown Face", {"Tq Unknown Face"}}})
    EXPECT_EQ(InstalledFamilies(c.family), c.resolved) << c.name;
}

TEST_F(InstalledFamiliesTest, DrawWhatTheNameDraws) {
  const QString text = QString::fromUtf8("Wave \xCF\x83\xE2\x82\x81 \xE2\x89\xA5 \xE2\x88\x9A" "2 \xE2\x86\x92 X'");  // σ₁ ≥ √2 →
  for (int pixels : {10, 14}) {
    for (bool bold : {false, true}) {
      QFont named("Tq Missing Face"), resolved(InstalledFamilies("Tq Missing Face"));
      QImage drawn[2];
      int i = 0;
      for (QFont* font : {&named, &resolved}) {
        font->setPixelSize(pixels);
        font->setBold(bold);
        QImage& image = drawn[i++];
        image = QImage(240, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(*font);
        painter.drawText(QPointF(2, 22), text);
      }
      EXPECT_EQ(QFontInfo(resolved).family(), QFontInfo(named).family()) << pixels << " px, bold " << bold;
      EXPECT_TRUE(drawn[0] == drawn[1]) << pixels << " px, bold " << bold;
    }
  }
}

TEST_F(InstalledFamiliesTest, SvgKeepsTheDrawingsFamilyName) {
  const QByteArray svg = DiagramSvg(100, 50, "title", "description", [](DiagramImage* image) {
    image->OpenSurface()->DrawString("X", Font{"Tq Missing Face", 14.0f, kFontStyleBold}, SolidBrush{0xff000000}, 5, 5);
  });
  EXPECT_TRUE(svg.contains("font-family=\"Tq Missing Face\"")) << svg.toStdString();
  EXPECT_FALSE(svg.contains("Liberation")) << svg.toStdString();
}

}  // namespace
