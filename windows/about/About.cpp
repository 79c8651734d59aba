/*
 * Builds a fixed-size modal dialog from absolutely placed labels, a bevelled panel and a drawn
 * logo, and makes one label act as a link. The constructor does all the layout; after that events
 * drive the box. Mouse events on the link label pass through the event filter to the lbl6
 * handlers, which restyle the label or open the website through the opener given at construction.
 * That opener is held by reference, so it must outlive the dialog.
 */
#include "windows/about/About.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>
#include <QPushButton>

#include "analysis/text/MakerData.h"
#include "desktop/widgets/QtText.h"
#include "windows/about/Link.h"
#include "windows/about/Logo.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;

TAboutBox* AboutBox = nullptr;

namespace {

// A lowered outer bevel with a raised inner one inside it, one pixel each.
class BevelPanel final : public QFrame {
 public:
  // The margins equal the two one-pixel bevels. They would inset a layout, but children placed
  // with setGeometry still count from the panel's outer corner.
  explicit BevelPanel(QWidget* parent) : QFrame(parent) { setContentsMargins(2, 2, 2, 2); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
  }
};

// Unless said otherwise the box's texts are in MS Sans Serif.
QFont BoxFont(int pixels, bool bold) { return PixelFont("MS Sans Serif", pixels, bold); }

// The position is kept, but w and h are just a starting size that the fitting below may replace.
// Plain text keeps markup characters in a caption literal.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h,
              bool wordWrap = false) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(BoxFont(12, true));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wordWrap);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  label->setGeometry(l, t, w, h);
  // Labels fit themselves to their captions. A wrapped one may widen up to
  // the panel's edge before it wraps: the substitute for MS Sans Serif is
  // wider, and a second line would run into the label below.
  if (wordWrap) {
    // Reads the parent's width, so the panel needs its geometry before its labels are made. With
    // the panel 572 wide and l = 252, room is 572 - 252 - 8 = 312.
    const int room = parent->width() - l - 8;
    // Trailing blanks in the caption are not counted, so padding does not widen the label.
    const int natural = label->fontMetrics().horizontalAdvance(caption.trimmed());
    const int width = std::max(w, std::min(natural + 2, room));
    label->resize(width, std::max(h, label->heightForWidth(width)));
  } else {
    label->adjustSize();
  }
  return label;
}

}  // namespace

TAboutBox::TAboutBox(UrlOpener& urls, QWidget* owner) : QDialog(owner), urls_(urls) {
  setObjectName("AboutBox");
  setWindowTitle("About Tensorquadrantix");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(588, 210);
  setFont(BoxFont(11, false));
  setModal(true);

  Panel1 = new BevelPanel(this);
  Panel1->setObjectName("Panel1");
  // Set before any Label call, because wrapped labels measure their room from this width.
  Panel1->setGeometry(7, 6, 572, 170);

  pnl1 = new QFrame(Panel1);
  pnl1->setObjectName("pnl1");
  pnl1->setGeometry(25, 13, 80, 78);
  img1 = new QLabel(pnl1);
  img1->setObjectName("img1");
  img1->setGeometry(0, 0, 80, 78);
  // Drawn for the screen's density, where a scaled-up bitmap would blur.
  const qreal ratio = owner != nullptr ? owner->devicePixelRatioF() : qApp->devicePixelRatio();
  img1->setPixmap(QPixmap::fromImage(DrawLogo(img1->size(), ratio)));

  lbl3 = Label(Panel1, "lbl3", "Tensorquadrantix for Plane Stress Analysis", 125, 9, 294, 20);
  // The label was fitted to the 12-pixel bold font, so it has to be fitted again after the change.
  lbl3->setFont(BoxFont(16, false));
  lbl3->adjustSize();
  lbl1 = Label(Panel1, "lbl1", Utf8Text("\xE5\xB9\xB3\xE9\x9D\xA2\xE5\xBA\x94\xE5\x8A\x9B\xE8\x8E\xAB\xE5\xB0\x94\xE5\x9C\x86\xE5\x88\x86\xE6\x9E\x90") + QString(14, ' '),
               125, 33, 174, 13);
  Version = Label(Panel1, "Version", Utf8Text(kNoticeLine), 124, 53, 122, 13);
  lbl4 = Label(Panel1, "lbl4", "Developer : Quenvaril (" + Utf8Text(kDeveloperNameUtf8) + ")" + QString(7, ' '), 124, 70, 211, 13);
  lbl2 = Label(Panel1, "lbl2", Utf8Text(kAffiliationUtf8) + QString(40, ' '), 193, 89, 369, 26, true);
  Comments = Label(Panel1, "Comments", "E-mail : " + Utf8Text(kEmailAddress) + QString(3, ' '), 193, 108, 165, 26, true);
  lbl8 = Label(Panel1, "lbl8", "QQ : " + Utf8Text(kMessengerNumber), 193, 128, 87, 13);
  lbl7 = Label(Panel1, "lbl7", "Website : ", 193, 147, 55, 13, true);
  lbl6 = Label(Panel1, "lbl6", Utf8Text(WebsiteAddress), 252, 147, 86, 13, true);
  lbl6->setAccessibleDescription("Opens the website in the browser");
  lbl6->setMouseTracking(true);  // moves without a button, for the hover look
  // A QLabel has no clicked signal, so its mouse events are caught here instead.
  lbl6->installEventFilter(this);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(236, 181, 76, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  // Centres the box on its owner: one of 800 x 600 at (100, 100) has its centre at (499, 399), the
  // box's own is (293, 104), so it goes to (206, 295). Without an owner no position is set.
  if (owner != nullptr) move(owner->geometry().center() - rect().center());
}

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::lbl6Click() { urls_.Open(WebsiteUrl()); }

void TAboutBox::lbl6MouseMove() { ShowLinkHover(lbl6); }

void TAboutBox::lbl6MouseLeave() { ShowLinkNormal(lbl6); }

// Watches without consuming: each event still goes on to the base class, so the label handles it
// as usual.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbl6) {
    switch (event->type()) {
      case QEvent::MouseMove:
        lbl6MouseMove();
        break;
      case QEvent::Leave:
        lbl6MouseLeave();
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) lbl6Click();
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // No button is the cancel button, so Escape leaves the box open.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Other keys keep the dialog's behaviour, so Enter still presses the default button.
  QDialog::keyPressEvent(event);
}

}  // namespace tq::windows
