// Taking a diagram or the results away: to the clipboard, or a diagram to a
// PNG or SVG file. All of it reads what the last update stored and drew.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <array>
#include <string_view>

#include "DiagramSvg.h"
#include "DiagramView.h"
#include "FileNames.h"
#include "NumberText.h"
#include "SaveFile.h"
#include "Unit1.h"

namespace {

const QStringList kImageFilters = {"PNG image (*.png)", "SVG image (*.svg)"};
constexpr std::array<std::string_view, 2> kImageExtensions = {".png", ".svg"};
constexpr std::size_t kSvg = 1;

}  // namespace

void TForm1::BuildTakingAway() {
  for (int diagram = 0; diagram < 3; ++diagram) {
    const QString number = QString::number(diagram + 1);
    ImageMenu[diagram] = new QMenu(this);
    ImageMenu[diagram]->setObjectName("ImageMenu" + number);
    CopyImage[diagram] = ImageMenu[diagram]->addAction("Copy Image");
    CopyImage[diagram]->setObjectName("CopyImage" + number);
    SaveImageAs[diagram] = ImageMenu[diagram]->addAction("Save Image As...");
    SaveImageAs[diagram]->setObjectName("SaveImageAs" + number);
    connect(CopyImage[diagram], &QAction::triggered, this, [this, diagram] { Guarded([=, this] { CopyImageOf(diagram); }); });
    connect(SaveImageAs[diagram], &QAction::triggered, this,
            [this, diagram] { Guarded([=, this] { SaveImageOf(diagram); }); });
  }

  CopyResults1 = new QAction("Copy Results", this);
  CopyResults1->setObjectName("CopyResults1");
  connect(CopyResults1, &QAction::triggered, this, [this] { Guarded([this] { CopyResults(); }); });
  // The results area's menu: the result boxes' own with Copy Results added,
  // and Copy Results alone elsewhere on the panel.
  for (QLineEdit* box : ResultBoxes()) {
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
      QMenu* menu = box->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->addSeparator();
      menu->addAction(CopyResults1);
      menu->popup(box->mapToGlobal(at));
    });
  }
  grp5->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grp5, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(CopyResults1);
    menu->popup(grp5->mapToGlobal(at));
  });
}

void TForm1::PopUpMenu(QMenu* menu, QWidget* over, const QContextMenuEvent* event) {
  // From the keyboard, the menu opens over the middle of the diagram.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? over->rect().center() : event->pos();
  menu->popup(over->mapToGlobal(at));
}

void TForm1::CopyImageOf(int diagram) { QGuiApplication::clipboard()->setImage(Views()[diagram]->Bitmap()); }

void TForm1::SaveImageOf(int diagram) {
  DiagramView* view = Views()[diagram];
  // Proposed with the first filter's extension, which the save box swaps
  // when another filter is chosen.
  const QString proposed =
      view->accessibleName() + QLatin1String(kImageExtensions[0].data(), static_cast<qsizetype>(kImageExtensions[0].size()));
  const auto chosen = services_.dialogs.ChooseSaveFile(this, kImageFilters, proposed, Replacing::AfterAsking);
  if (!chosen) return;
  const NamedFile file =
      NameOfKind(chosen->path.toStdString(), kImageExtensions, static_cast<std::size_t>(chosen->filter));
  const QString path = QString::fromStdString(file.name);
  QByteArray bytes;
  if (file.kind == kSvg) {
    const DiagramBitmap& image = view->Diagram();
    bytes = DiagramSvg(image.Width(), image.Height(), view->accessibleName(), view->accessibleDescription(),
                       [&](DiagramImage* svg) { DrawFigure(diagram, svg); });
  } else {
    QBuffer buffer(&bytes);
    view->Bitmap().save(&buffer, "PNG");
  }
  SaveBytes(path, bytes);
}

void TForm1::CopyResults() {
  // Caption, tab, value: the four inputs as the last update took them, then
  // the nine results as the panel shows them.
  QLabel* const inputLabels[] = {lbl1, lbl2, lbl3, lbl4};
  QLabel* const resultLabels[] = {lbl5, lbl6, lbl7, lbl8, lbl9, lbl10, lbl11, lbl12, lbl13};  // panel order
  QString text;
  for (int field = 0; field < kStressInputFieldCount; ++field) {
    const double value = Field(stressInputs_, static_cast<StressInputField>(field));
    text += inputLabels[field]->text().trimmed() + '\t' +
            QString::fromStdString(FormatFloat(kResultPattern, value, decimalSeparator_)) + '\n';
  }
  for (int row = 0; row < kResultRowCount; ++row)
    text += resultLabels[row]->text().trimmed() + '\t' + ResultBoxes()[row]->text() + '\n';
  QGuiApplication::clipboard()->setText(text);
}
