#pragma once

// The platform style, with a line edit's panel drawn once for each size and
// look and copied after. Fusion strokes the panel's rounded outline and its
// inner shadow as antialiased paths every time a box repaints, and the nine
// result boxes all repaint after every update: that stroking was about a
// quarter of what a whole update and its repaint cost. A group box's frame
// and title likewise: the group repaints under its boxes whenever they do.
// The copy gives the pixels the style draws; where it could not (a device
// position off the whole pixels), the style draws as ever.

#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <tuple>

namespace tq::desktop {

class CachedPanelStyle final : public QProxyStyle {
 public:
  // On the application's style.
  CachedPanelStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

 private:
  // Fusion's frame of a group box, drawn as Fusion draws it from the same
  // image of Qt's resources. Fusion reads the image through QPixmap, whose
  // reader first asks every image-format plugin whether it reads PNG, and
  // so loads each (gif, ico, jpeg, svg, with their libraries) on the first
  // paint; read here as the PNG it is, it loads none.
  void DrawFusionGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

  mutable QPixmap groupFrame_;
  // What the drawn panel depends on: size, pixel ratio, state, palette,
  // frame width and features.
  using Look = std::tuple<int, int, qreal, uint, qint64, int, int>;
  mutable std::map<Look, QPixmap> panels_;
  // A group box's: size, pixel ratio, state, palette, title, font, parts
  // and features.
  using GroupLook = std::tuple<int, int, qreal, uint, qint64, QString, QString, int, int>;
  mutable std::map<GroupLook, QPixmap> groups_;
};

// One for the whole program, made on first use and kept until the
// application object goes.
CachedPanelStyle* CachedPanels();

}  // namespace tq::desktop
