#pragma once

// The controls every window makes alike: a result's read-only box on the
// palette's sky blue, painted through the cached panels (every result box
// repaints on every update); the label that names a box; a box fixed by a
// choice; the line that says why there are no results.

#include <QColor>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tq::desktop {

inline const QColor kSkyBlue(166, 202, 240);

// Read-only, but it still takes the focus, so Tab visits it and its text
// can be selected and copied.
QLineEdit* ResultBox(QWidget* parent, const QString& name);

// Puts label at row, column of grid and box beside it; the label names the
// box, for its Alt+key and for screen readers.
void PlaceLabelled(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box);

// A box whose text is fixed by a choice elsewhere: the platform's read-only
// look (the window's colour behind the text) and out of the Tab order; or
// back to an ordinary input box.
void SetFixedByChoice(QLineEdit* box, bool fixed);

// Puts text in a result box with its start showing; a box whose text stands
// is left alone, so it does not repaint (most boxes keep theirs while one
// input changes).
void ShowText(QLineEdit* box, const QString& text);

// A line in the warning's colour, with room for lines of text kept so that
// the window need not grow when one appears.
QLabel* MessageLine(QWidget* parent, int lines);

// Empties such a line. QLabel::clear() lays the whole window out again
// even when the line was empty already, which an update cannot afford;
// setting the same text does nothing.
void ClearMessage(QLabel* line);

}  // namespace tq::desktop
