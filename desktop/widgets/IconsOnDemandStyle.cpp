#include "desktop/widgets/IconsOnDemandStyle.h"

#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <optional>

namespace tq::desktop {

namespace {

// Stands for the icon the base style gives until the icon is first drawn
// or measured, then hands everything to it. A style gone (with the
// application) gives a null icon.
class IconOnDemand final : public QIconEngine {
 public:
  IconOnDemand(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  // Each call is the base icon's engine's own: a pixmap at ratio 1, one
  // for a ratio by the size it stands for (device pixels over the ratio).
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return scale > 1.0 ? Icon().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString key() const override { return QStringLiteral("IconOnDemand"); }
  QIconEngine* clone() const override { return new IconOnDemand(*this); }
  // The style's icons of these buttons are never null; asking need not read them.
  bool isNull() override { return style_.isNull(); }

 private:
  const QIcon& Icon() {
    if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
    return *icon_;
  }

  QPointer<QStyle> style_;  // the base style, which draws the icon itself
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

}  // namespace

IconsOnDemandStyle::IconsOnDemandStyle(const QString& base) : QProxyStyle(base) {}

QIcon IconsOnDemandStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                       const QWidget* widget) const {
  // Without an option the icon depends on nothing but the application's
  // layout direction, which is read when it is drawn.
  const bool extension = icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
  if (extension && option == nullptr) return QIcon(new IconOnDemand(baseStyle(), icon));
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tq::desktop
