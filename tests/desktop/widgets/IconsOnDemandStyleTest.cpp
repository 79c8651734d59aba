// The extension buttons' icons, read when first drawn, are the base
// style's own to the pixel, at each size and ratio and in either layout
// direction; the other icons are the base style's as ever.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "desktop/widgets/IconsOnDemandStyle.h"

using namespace tq::desktop;

namespace {

// Both styles are built from the running application's style name, so an icon from one can be held
// against the same icon from the other. Three routes out of an icon are compared: the sizes it
// lists, what it paints through a painter, and the pixmaps it hands out for a size and ratio. The
// layout direction is set before the icons are asked for, so each direction gets icons of its own.
TEST(IconsOnDemandStyle, IconsAreTheBaseStylesOwn) {
  const QString name = QApplication::style()->name();
  IconsOnDemandStyle style(name);
  const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
  ASSERT_NE(base, nullptr);
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QApplication::setLayoutDirection(direction);
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                         QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
      const QIcon read = style.standardIcon(which);
      const QIcon own = base->standardIcon(which);
      // Two null icons would agree in every comparison below, so the base style has to have a real
      // one.
      ASSERT_FALSE(own.isNull());
      EXPECT_FALSE(read.isNull()) << which;
      EXPECT_EQ(read.availableSizes(), own.availableSizes()) << which;
      auto painted = [](const QIcon& icon) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The target is off the corner and not square, so a difference in scaling or alignment
        // shows in the pixels.
        icon.paint(&painter, QRect(2, 3, 24, 20));
        return image;
      };
      EXPECT_TRUE(painted(read) == painted(own)) << which << " painted";
      for (int size : {8, 16, 32, 64}) {
        EXPECT_EQ(read.actualSize(QSize(size, size)), own.actualSize(QSize(size, size))) << which << " at " << size;
        for (qreal ratio : {1.0, 2.0, 3.0})
          EXPECT_TRUE(read.pixmap(QSize(size, size), ratio).toImage() == own.pixmap(QSize(size, size), ratio).toImage())
              << which << " at " << size << " px, ratio " << ratio << ", right to left " << (direction == Qt::RightToLeft);
      }
    }
  }
  // The direction belongs to the whole application and would otherwise carry over into later
  // tests.
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
