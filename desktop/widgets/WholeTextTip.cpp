#include "desktop/widgets/WholeTextTip.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tq::desktop {

namespace {

// Whether box shows its whole text: the text's width against the room the
// style leaves inside the frame.
bool ShowsWholeText(const QLineEdit* box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.rect = box->contentsRect();
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  constexpr int kHorizontalMargin = 2;  // QLineEdit's own, on each side
  return box->fontMetrics().horizontalAdvance(box->text()) <= room.width() - 2 * kHorizontalMargin;
}

class WholeTextTip final : public QObject {
 public:
  explicit WholeTextTip(QLineEdit* box) : QObject(box), box_(box) {
    connect(box, &QLineEdit::textChanged, this, &WholeTextTip::Refresh);
    box->installEventFilter(this);
    Refresh();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) Refresh();
    return false;
  }

 private:
  void Refresh() { box_->setToolTip(ShowsWholeText(box_) ? QString() : box_->text()); }
  QLineEdit* box_;
};

}  // namespace

void ShowWholeTextInToolTip(QLineEdit* box) { new WholeTextTip(box); }

}  // namespace tq::desktop
