// The window's controls, placed as designed: positions and sizes in pixels of
// the parent's client area at 96 dpi (Qt scales the whole on denser screens).
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>

#include "analysis/text/MakerData.h"
#include "desktop/widgets/CachedPanelStyle.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/QtText.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/StatusBar.h"
#include "windows/main/Unit1.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

namespace {

constexpr int kClientWidth = 722;
constexpr int kClientHeight = 388;

template <typename W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h) {
  auto* group = Place(new QGroupBox(QString::fromLatin1(caption), parent), name, l, t, w, h);
  group->setStyle(CachedPanels());  // repainted under its boxes after every update
  return group;
}

// A lowered one-pixel bevel filling its group below the caption line, with
// the diagram inside the bevel.
QFrame* Panel(QWidget* parent, const char* name, int width, int height) {
  auto* panel = Place(new QFrame(parent), name, 2, 14, width, height);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  return panel;
}

DiagramView* Image(QWidget* panel, const char* name, int width, int height) {
  return Place(new DiagramView(width, height, panel), name, 1, 1, width, height);
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h) {
  auto* label = Place(new QLabel(QString::fromLatin1(caption), parent), name, l, t, w, h);
  // Labels fit themselves to their captions, from where they stand.
  label->adjustSize();
  return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int l, int t, int w, int h) {
  return Place(new QLineEdit(QString::fromLatin1(text), parent), name, l, t, w, h);
}

QLineEdit* ResultBox(QWidget* parent, const char* name, int l, int t) {
  auto* box = desktop::ResultBox(parent, QString::fromLatin1(name));
  box->setGeometry(l, t, 91, 20);
  return box;
}

// The client area: the controls stay where they are placed; the status bar
// runs along the bottom edge over the whole width, also when the window is
// maximised.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) { setMinimumSize(sizeHint()); }
  QSize sizeHint() const override { return {kClientWidth, kClientHeight}; }
  void SetBottomBar(QWidget* bar) { bar_ = bar; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (bar_ != nullptr) bar_->setGeometry(0, height() - bar_->height(), width(), bar_->height());
  }

 private:
  QWidget* bar_ = nullptr;
};

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h) {
  auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), name, l, t, w, h);
  // Enter presses the focused button, as Space does. Outside a dialog no
  // button becomes the default, so Enter in an input box presses none.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

void TForm1::BuildControls() {
  setObjectName("Form1");
  setWindowTitle("Tensorquadrantix [by Quenvaril]");
  setFont(PixelFont("Tahoma", 10, false));

  auto* client = new ClientArea(this);
  client->setObjectName("client");
  setCentralWidget(client);

  grp1 = Group(client, "grp1", "Stress States", 4, 1, 223, 229);
  pnl1 = Panel(grp1, "pnl1", 219, 213);
  img1 = Image(pnl1, "img1", kElementImageWidth, kDiagramImageHeight);
  grp4 = Group(client, "grp4", "Rotated Stress States", 229, 1, 223, 229);
  pnl2 = Panel(grp4, "pnl2", 219, 213);
  img2 = Image(pnl2, "img2", kElementImageWidth, kDiagramImageHeight);
  grp2 = Group(client, "grp2", "Mohr's Circle", 455, 1, 264, 229);
  pnl3 = Panel(grp2, "pnl3", 260, 213);
  img3 = Image(pnl3, "img3", kMohrImageWidth, kDiagramImageHeight);

  grp3 = Group(client, "grp3", "Inputs", 4, 230, 223, 136);
  lbl1 = Label(grp3, "lbl1", kStressInputCaptions[kNormalXField], 10, 21, 102, 12);
  lbl2 = Label(grp3, "lbl2", kStressInputCaptions[kNormalYField], 10, 43, 102, 12);
  lbl3 = Label(grp3, "lbl3", kStressInputCaptions[kShearXYField], 10, 65, 94, 12);
  lbl4 = Label(grp3, "lbl4", kStressInputCaptions[kRotationAngleField], 10, 86, 119, 12);
  edt1 = Edit(grp3, "edt1", "100", 135, 18, 80, 20);
  edt2 = Edit(grp3, "edt2", "60", 135, 41, 80, 20);
  edt3 = Edit(grp3, "edt3", "-48", 135, 63, 80, 20);
  edt4 = Edit(grp3, "edt4", "30", 135, 86, 80, 20);
  btn1 = Button(grp3, "btn1", "Update", 10, 108, 205, 19);

  grp5 = Group(client, "grp5", "Results", 229, 230, 488, 136);
  lbl5 = Label(grp5, "lbl5", kResultRowCaptions[kMaxNormalRow], 10, 21, 82, 12);
  lbl6 = Label(grp5, "lbl6", kResultRowCaptions[kMinNormalRow], 10, 43, 80, 12);
  lbl7 = Label(grp5, "lbl7", kResultRowCaptions[kMaxShearRow], 10, 65, 76, 12);
  lbl8 = Label(grp5, "lbl8", kResultRowCaptions[kAverageRow], 10, 86, 67, 12);
  lbl9 = Label(grp5, "lbl9", kResultRowCaptions[kPrincipalAngleRow], 242, 21, 123, 12);
  lbl10 = Label(grp5, "lbl10", kResultRowCaptions[kMaxShearAngleRow], 242, 43, 132, 12);
  lbl11 = Label(grp5, "lbl11", kResultRowCaptions[kRotatedNormalXRow], 242, 65, 107, 12);
  lbl12 = Label(grp5, "lbl12", kResultRowCaptions[kRotatedNormalYRow], 242, 86, 104, 12);
  lbl13 = Label(grp5, "lbl13", kResultRowCaptions[kRotatedShearRow], 242, 108, 98, 12);
  edt5 = ResultBox(grp5, "edt5", 121, 18);
  edt6 = ResultBox(grp5, "edt6", 121, 41);
  edt7 = ResultBox(grp5, "edt7", 121, 63);
  edt8 = ResultBox(grp5, "edt8", 121, 86);
  edt9 = ResultBox(grp5, "edt9", 381, 18);
  edt10 = ResultBox(grp5, "edt10", 381, 41);
  edt13 = ResultBox(grp5, "edt13", 381, 63);
  edt12 = ResultBox(grp5, "edt12", 381, 86);
  edt11 = ResultBox(grp5, "edt11", 381, 108);
  btn2 = Button(grp5, "btn2", "Export Results", 10, 108, 202, 19);

  rzstsbr1 = Place(new StatusBar(client), "rzstsbr1", 0, kClientHeight - 20, kClientWidth, 20);
  client->SetBottomBar(rzstsbr1);
  rzfldsts3 = rzstsbr1->AddField("  " + Utf8Text(kDeveloperNameUtf8) + "  ", 58);
  rzfldsts3->setObjectName("rzfldsts3");
  rzfldsts3->setFont(PixelFont("Tahoma", 11, true));
  rzfldsts1 = rzstsbr1->AddField("  Welcome to my Website :", 145);
  rzfldsts1->setObjectName("rzfldsts1");
  rzfldsts1->setFont(PixelFont("MS Sans Serif", 11, true));
  rzfldsts2 = rzstsbr1->AddField(' ' + Utf8Text(WebsiteAddress), 142);
  rzfldsts2->setObjectName("rzfldsts2");
  rzfldsts2->setFont(PixelFont("MS Sans Serif", 11, true));
  rzfldsts2->SetBorderWidth(3);
  rzfldsts2MouseLeave();  // the designed look: black, bold

  Export1 = menuBar()->addMenu("Export");
  Export1->setObjectName("Export1");
  ExportResultFile1 = Export1->addAction("Export Result Text File");
  ExportResultFile1->setObjectName("ExportResultFile1");
  About1 = menuBar()->addMenu("About");
  About1->setObjectName("About1");
  AboutMohrscircleforplanestress1 = About1->addAction("About Mohr's circle for plane stress");
  AboutMohrscircleforplanestress1->setObjectName("AboutMohrscircleforplanestress1");

  connect(btn1, &QPushButton::clicked, this, [this] { Guarded([this] { btn1Click(); }); });
  connect(btn2, &QPushButton::clicked, this, [this] { Guarded([this] { btn2Click(); }); });
  connect(ExportResultFile1, &QAction::triggered, this, [this] { Guarded([this] { btn2Click(); }); });
  connect(AboutMohrscircleforplanestress1, &QAction::triggered, this,
          [this] { Guarded([this] { AboutMohrscircleforplanestress1Click(); }); });
  connect(rzfldsts2, &StatusField::Clicked, this, [this] { Guarded([this] { rzfldsts2Click(); }); });
  connect(rzfldsts2, &StatusField::MouseMoved, this, [this] { Guarded([this] { rzfldsts2MouseMove(); }); });
  connect(rzfldsts2, &StatusField::MouseLeft, this, [this] { Guarded([this] { rzfldsts2MouseLeave(); }); });

  // Screen readers read each box by its label ("Normal Stress in X Axis,
  // 100"), and each diagram by its group's caption and a description that
  // every update rewrites.
  QLabel* const inputLabels[] = {lbl1, lbl2, lbl3, lbl4};
  QLabel* const resultLabels[] = {lbl5, lbl6, lbl7, lbl8, lbl9, lbl10, lbl11, lbl12, lbl13};  // panel order
  auto name = [](QLabel* label, QLineEdit* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text().trimmed());
  };
  for (int i = 0; i < kStressInputFieldCount; ++i) name(inputLabels[i], InputBoxes()[i]);
  for (int i = 0; i < kResultRowCount; ++i) name(resultLabels[i], ResultBoxes()[i]);
  img1->setAccessibleName(grp1->title());
  img2->setAccessibleName(grp4->title());
  img3->setAccessibleName(grp2->title());
  btn1->setAccessibleDescription("Checks the four inputs and redraws the diagrams and results");
  btn2->setAccessibleDescription("Writes the inputs and results to a text file");
  rzfldsts2->setAccessibleName("Website " + Utf8Text(WebsiteAddress));
  rzfldsts2->setAccessibleDescription("Opens the website in the browser");

  // Tab: inputs, Update, the results row by row with the right column's
  // bottom box before rows 4 and 3, Export, and round again.
  QWidget* const order[] = {edt1, edt2, edt3, edt4, btn1, edt5, edt6, edt7, edt8,
                            edt9, edt10, edt11, edt12, edt13, btn2};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  for (QWidget* w : std::initializer_list<QWidget*>{grp1, grp2, grp3, grp4, grp5, pnl1, pnl2, pnl3})
    w->setFocusPolicy(Qt::NoFocus);

  // Never smaller than the client area and the menu bar. It may grow when
  // maximised, which is why it has no maximum: that the border cannot be
  // dragged is told the window manager once the window is shown.
  setMinimumSize(sizeHint());
  edt1->setFocus(Qt::OtherFocusReason);
}

}  // namespace tq::windows
