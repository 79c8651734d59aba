#pragma once

// The platform style, with the icons of a tool bar's and a menu bar's
// extension button read only when one is drawn. Every menu bar asks for its
// icon when it is made, and reading the icon's PNG file through
// QImageReader loads every image-format plugin there is (gif, ico, jpeg,
// svg and their libraries) to ask each whether it reads PNG: at start-up,
// for a button shown only when the menus do not fit. The icon drawn is the
// style's own, pixel for pixel.

#include <QProxyStyle>
#include <QString>

namespace tq::desktop {

class IconsOnDemandStyle final : public QProxyStyle {
 public:
  // On the style of that name (the application's, at start-up).
  explicit IconsOnDemandStyle(const QString& base);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tq::desktop
