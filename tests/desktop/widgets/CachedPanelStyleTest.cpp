// A result box whose panel comes from the cache looks, to the bit, as one
// the style draws itself, in every state the box meets, at whole pixel
// ratios and at fractional ones and offsets, where the copy gives way; a
// group box likewise, repainted whole or only under some of its boxes, its
// frame drawn from the style's own image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "desktop/widgets/CachedPanelStyle.h"

using namespace tq::desktop;

namespace {

// The box drawn on an image at a ratio, at an offset into it (in logical
// pixels), over a ground like the window's.
QImage Rendered(QLineEdit& box, qreal ratio, QPointF offset) {
  QImage image(static_cast<int>(std::ceil((box.width() + 4) * ratio)),
               static_cast<int>(std::ceil((box.height() + 4) * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(box.palette().color(QPalette::Window));
  box.render(&image, offset.toPoint());
  return image;
}

TEST(CachedPanelStyle, PanelsLookAsTheStyleDrawsThem) {
  QWidget window;
  window.resize(300, 100);
  QLineEdit cached(&window), drawn(&window);
  for (QLineEdit* box : {&cached, &drawn}) {
    box->setGeometry(10, 10, 91, 20);
    box->setReadOnly(true);
    box->setText("-41.321");
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(166, 202, 240));
    box->setPalette(palette);
  }
  cached.setStyle(CachedPanels());
  window.show();
  QApplication::setActiveWindow(&window);

  struct Case {
    const char* name;
    bool focused, enabled;
  };
  for (const Case& state : {Case{"resting", false, true}, Case{"focused", true, true}, Case{"disabled", false, false}}) {
    for (QLineEdit* box : {&cached, &drawn}) box->setEnabled(state.enabled);
    // Each box of the pair in its turn has the focus, or neither has.
    auto take = [&](QLineEdit& box) {
      if (state.focused) box.setFocus();
      else window.setFocus();
    };
    for (qreal ratio : {1.0, 2.0, 3.0, 1.5, 1.25}) {
      for (QPointF offset : {QPointF(0, 0), QPointF(1, 2)}) {
        take(cached);
        const QImage first = Rendered(cached, ratio, offset);   // drawn into the cache
        const QImage copied = Rendered(cached, ratio, offset);  // copied from it
        take(drawn);
        const QImage reference = Rendered(drawn, ratio, offset);
        EXPECT_TRUE(first == reference) << state.name << " at " << ratio << ", first";
        EXPECT_TRUE(copied == reference) << state.name << " at " << ratio << " offset " << offset.x() << ", copied";
      }
    }
  }
}

TEST(CachedPanelStyle, GroupBoxesLookAsTheStyleDrawsThem) {
  // The frame starts below the title's line, or at the top of a box with
  // neither title nor check box.
  struct Kind {
    const char* name;
    const char* title;
    bool checkable;
  };
  for (const Kind& kind : {Kind{"titled", "Results", false}, Kind{"untitled", "", false},
                           Kind{"untitled, checkable", "", true}}) {
    QWidget window;
    window.resize(600, 200);
    QGroupBox cached(kind.title, &window), drawn(kind.title, &window);
    for (QGroupBox* group : {&cached, &drawn}) {
      group->setGeometry(10, 10, 488, 136);
      group->setCheckable(kind.checkable);
    }
    cached.setStyle(CachedPanels());
    window.show();

    // Where two boxes of a column sit, as the parts of the group an update
    // repaints, and the frame's corner with the title.
    const QRegion underBoxes = QRegion(121, 18, 91, 20) + QRegion(381, 41, 91, 20) + QRegion(0, 0, 60, 30);
    auto rendered = [&](QGroupBox& group, qreal ratio, const QRegion& region) {
      QImage image(static_cast<int>(std::ceil(500 * ratio)), static_cast<int>(std::ceil(150 * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(group.palette().color(QPalette::Window));
      group.render(&image, QPoint(4, 4), region);
      return image;
    };
    for (bool enabled : {true, false}) {
      for (QGroupBox* group : {&cached, &drawn}) group->setEnabled(enabled);
      for (qreal ratio : {1.0, 2.0, 1.5}) {
        for (const QRegion& region : {QRegion(cached.rect()), underBoxes}) {
          const QImage first = rendered(cached, ratio, region);
          const QImage copied = rendered(cached, ratio, region);
          const QImage reference = rendered(drawn, ratio, region);
          EXPECT_TRUE(first == reference) << kind.name << ", enabled " << enabled << " at " << ratio << ", first";
          EXPECT_TRUE(copied == reference) << kind.name << ", enabled " << enabled << " at " << ratio << " over "
                                           << region.rectCount() << " rectangles, copied";
        }
      }
    }
  }
}

}  // namespace
