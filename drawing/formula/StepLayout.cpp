#include "drawing/formula/StepLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace tq::drawing {

using namespace analysis;
using namespace analysis::formula;

namespace {

// In ems of the step's size.
constexpr double kBinarySpace = 0.22, kRelationSpace = 0.28;
constexpr double kFormulaIndent = 1.0;       // a formula line and a note from the heading's edge
constexpr double kContinuationIndent = 2.0;  // a broken line's next rows, further in
constexpr double kRowGap = 0.2;              // between the rows of one broken line
constexpr double kLineGap = 0.35;            // between lines

// A piece no line breaks inside, the room after it, and whether a line may
// break there.
struct Piece {
  Box box;
  double space = 0;
  bool breakAfter = false;
};

void Glue(Box& out, Box b) {
  const double width = b.width, height = b.height, depth = b.depth;
  out.Put(std::move(b), out.width, 0);
  out.width += width;
  out.height = std::max(out.height, height);
  out.depth = std::max(out.depth, depth);
}

bool IsNumberText(std::string_view text) {
  return !text.empty() && (text == "\u221E" || (text.find_first_of("0123456789") != std::string_view::npos &&
                                               text.find(' ') == std::string_view::npos));
}

// The widest piece-run no line can break: what must fit its row.
double WidestSegment(const std::vector<Piece>& pieces, double& first) {
  double widest = 0, width = 0;
  first = -1;
  for (const Piece& p : pieces) {
    width += p.box.width;
    if (p.breakAfter) {
      if (first < 0) first = width;
      widest = std::max(widest, width);
      width = 0;
    } else {
      width += p.space;
    }
  }
  if (first < 0) first = width;
  return std::max(widest, width);
}

class LineSetter {
 public:
  LineSetter(const MathFonts& fonts, std::string_view sep, TextMeasurer& measurer)
      : fonts_(fonts), sep_(sep), measurer_(measurer), smallest_(fonts.size) {}

  // A formula line whose sides each fit room where they can: a side with a
  // piece too wide for it is set smaller on its own, down to kLeastScale,
  // the rest of the line keeping its size.
  std::vector<Piece> Formula(const SolutionLine& line, double room) {
    std::vector<Piece> pieces;
    FittedSide(line.lhs, pieces, room);
    for (const Expr* side : {&line.symbolic, &line.substituted}) {
      if (side->Empty()) continue;
      Relation(pieces);
      FittedSide(*side, pieces, room);
    }
    if (!line.value.empty()) {
      Relation(pieces);
      Fitted([&](std::vector<Piece>& side) { Value(line, side); }, pieces, room);
    }
    return pieces;
  }

  // A sentence: words and the formulas among them, broken at blanks.
  std::vector<Piece> Sentence(const Expr& row) {
    std::vector<Piece> pieces;
    if (row.kind != Expr::Kind::kRow) {
      pieces.push_back({SetFormula(row, fonts_, sep_, measurer_)});
      return pieces;
    }
    for (const Expr& part : row.parts) {
      if (part.kind == Expr::Kind::kWords)
        Words(part.text, kFontStyleRegular, pieces);
      else
        Join(pieces, SetFormula(part, fonts_, sep_, measurer_));
    }
    return pieces;
  }

  // The smallest size a side was set at.
  float Smallest() const { return smallest_; }

  std::vector<Piece> Heading(const std::string& text) {
    std::vector<Piece> pieces;
    Words(text, kFontStyleBold, pieces);
    return pieces;
  }

 private:
  // Glued to the last piece unless that one ended at a blank.
  void Join(std::vector<Piece>& pieces, Box b) {
    if (pieces.empty() || pieces.back().breakAfter)
      pieces.push_back({std::move(b)});
    else
      Glue(pieces.back().box, std::move(b));
  }

  void Words(std::string_view text, int style, std::vector<Piece>& pieces) {
    const double blank = measurer_.Advance(" ", {fonts_.family, fonts_.size, style});
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == ' ') {
        if (!pieces.empty()) {
          pieces.back().space = blank;
          pieces.back().breakAfter = true;
        }
        while (i < text.size() && text[i] == ' ') ++i;
        continue;
      }
      const std::size_t end = std::min(text.find(' ', i), text.size());
      Join(pieces, SetWords(text.substr(i, end - i), fonts_, style, measurer_));
      i = end;
    }
  }

  void Operator(std::vector<Piece>& pieces, std::string_view op, double space) {
    Box& last = pieces.back().box;
    last.width += Em(fonts_, space);
    Glue(last, SetSign(op, fonts_, measurer_));
    pieces.back().space = Em(fonts_, space);
    pieces.back().breakAfter = true;
  }

  void Relation(std::vector<Piece>& pieces) { Operator(pieces, "=", kRelationSpace); }

  void Value(const SolutionLine& line, std::vector<Piece>& pieces) {
    if (!IsNumberText(line.value)) return Words(line.value, kFontStyleRegular, pieces);
    Box value = SetNumber(line.value, fonts_, measurer_);
    if (!line.unit.empty()) {
      Expr unit;
      unit.kind = Expr::Kind::kUnit;
      unit.text = line.unit;
      Glue(value, SetFormula(unit, fonts_, sep_, measurer_));
    }
    pieces.push_back({std::move(value)});
  }

  void FittedSide(const Expr& e, std::vector<Piece>& pieces, double room) {
    Fitted([&](std::vector<Piece>& side) { Side(e, side); }, pieces, room);
  }

  // What build sets, at a smaller size while a piece of it is too wide.
  void Fitted(const std::function<void(std::vector<Piece>&)>& build, std::vector<Piece>& pieces, double room) {
    const MathFonts full = fonts_;
    const float least = static_cast<float>(std::floor(full.size * kLeastScale));
    const double reserve = Em(full, 1.2);  // the "=" that may follow it
    for (;;) {
      std::vector<Piece> side;
      build(side);
      double first = 0;
      const double widest = WidestSegment(side, first) + reserve;
      if (widest <= room || fonts_.size <= least) {
        for (Piece& piece : side) pieces.push_back(std::move(piece));
        smallest_ = std::min(smallest_, fonts_.size);
        fonts_ = full;
        return;
      }
      fonts_.size = std::max(least, std::min(fonts_.size - 1, static_cast<float>(std::floor(fonts_.size * room / widest))));
    }
  }

  // A side of the line: a sum at its top level (or an equation's sides)
  // breaks after its operators; anything else is one piece.
  void Side(const Expr& e, std::vector<Piece>& pieces) {
    if (e.kind == Expr::Kind::kEquation) {
      for (std::size_t i = 0; i < e.parts.size(); ++i) {
        if (i > 0) Relation(pieces);
        Side(e.parts[i], pieces);
      }
      return;
    }
    if (e.kind == Expr::Kind::kSum) {
      Side(e.parts[0], pieces);
      static const char* const kOps[] = {"+", "\u2212", "\u00B1", "\u00B7", "", "="};
      for (std::size_t i = 1; i < e.parts.size(); ++i) {
        Operator(pieces, kOps[static_cast<int>(e.ops[i - 1])], kBinarySpace);
        pieces.push_back({SetTerm(e.parts[i], fonts_, sep_, measurer_)});
      }
      return;
    }
    pieces.push_back({SetFormula(e, fonts_, sep_, measurer_)});
  }

  MathFonts fonts_;
  std::string_view sep_;
  TextMeasurer& measurer_;
  float smallest_;
};

// The pieces placed in rows from left to right within [left, right], a
// broken line's later rows from left + indent; its top at top.
LaidLine Place(const std::vector<Piece>& pieces, double left, double right, double indent, double top,
               double rowGap) {
  LaidLine line;
  line.left = left;
  line.right = right;
  // Runs of pieces between the places a line may break.
  struct Segment {
    std::size_t from, to;  // pieces [from, to)
    double width;
  };
  std::vector<Segment> segments;
  for (std::size_t i = 0; i < pieces.size();) {
    Segment s{i, i, 0};
    while (s.to < pieces.size()) {
      const Piece& p = pieces[s.to++];
      s.width += p.box.width;
      if (p.breakAfter) break;
      s.width += p.space;
    }
    segments.push_back(s);
    i = s.to;
  }
  struct Row {
    std::vector<std::pair<std::size_t, double>> placed;  // piece, x
    double height = 0, depth = 0, right = 0;
    int segments = 0;
  };
  std::vector<Row> rows(1);
  double x = left;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const Segment& s = segments[k];
    const double before = k > 0 ? pieces[s.from - 1].space : 0;
    if (!rows.back().placed.empty() && x + before + s.width > right) {
      rows.emplace_back();
      x = left + indent;
    } else if (!rows.back().placed.empty()) {
      x += before;
    }
    ++rows.back().segments;
    for (std::size_t i = s.from; i < s.to; ++i) {
      Row& row = rows.back();
      row.placed.push_back({i, x});
      row.height = std::max(row.height, pieces[i].box.height);
      row.depth = std::max(row.depth, pieces[i].box.depth);
      x += pieces[i].box.width;
      row.right = x;
      if (i + 1 < s.to) x += pieces[i].space;
    }
  }
  double y = top;
  for (const Row& row : rows) {
    const double baseline = y + row.height;
    for (const auto& [i, at] : row.placed) line.box.Put(pieces[i].box, at, baseline);
    const double rowLeft = row.placed.empty() ? left : row.placed.front().second;
    line.rows.push_back({rowLeft, y, row.right, baseline + row.depth});
    line.pieces.push_back(row.segments);
    y = baseline + row.depth + rowGap;
  }
  line.box.width = right;
  line.box.depth = y - rowGap;  // the box's baseline is the step's top
  return line;
}

}  // namespace

StepLayout LayOutStep(const SolutionStep& step, int number, std::string_view sep, double width, const MathFonts& fonts,
                      TextMeasurer& measurer) {
  StepLayout out;
  out.width = width;
  double y = 0;
  const double indent = Em(fonts, kFormulaIndent);
  const auto add = [&](LaidLine line) {
    y = line.box.depth + Em(fonts, kLineGap);
    out.height = line.box.depth;
    out.lines.push_back(std::move(line));
  };
  // A heading or a sentence set again smaller while one of its words
  // cannot fit (a formula line fits its sides itself); a formula line's
  // later rows indented, a sentence's under its first.
  const auto fitted = [&](const std::function<std::vector<Piece>(LineSetter&)>& set, double left, bool formula) {
    MathFonts sized = fonts;
    const double room = width - left, continued = room - (formula ? Em(fonts, kContinuationIndent) : 0);
    for (;;) {
      LineSetter setter(sized, sep, measurer);
      const std::vector<Piece> pieces = set(setter);
      double first = 0;
      const double widest = WidestSegment(pieces, first);
      const bool fits = first <= room && (widest <= continued || widest == first);
      const float least = static_cast<float>(std::floor(fonts.size * kLeastScale));
      if (fits || sized.size <= least || formula) {
        LaidLine line = Place(pieces, left, width, formula ? Em(sized, kContinuationIndent) : 0, y, Em(sized, kRowGap));
        line.formula = formula;
        line.scale = setter.Smallest() / fonts.size;
        for (const RectF& row : line.rows) line.overflows = line.overflows || row.right > width + 1e-9;
        return line;
      }
      const double scale = std::min(room / first, widest == first ? 1.0 : continued / widest);
      sized.size = std::max(least, std::min(sized.size - 1, static_cast<float>(std::floor(sized.size * scale))));
    }
  };
  add(fitted([&](LineSetter& s) { return s.Heading(std::to_string(number) + ". " + step.title); }, 0, false));
  const double formulaRoom = width - indent - Em(fonts, kContinuationIndent);
  for (const SolutionLine& line : step.lines)
    add(fitted([&](LineSetter& s) { return s.Formula(line, formulaRoom); }, indent, true));
  for (const Expr& note : step.notes) add(fitted([&](LineSetter& s) { return s.Sentence(note); }, indent, false));
  out.height = std::ceil(out.height);
  return out;
}

void PaintStep(DrawingSurface& surface, const StepLayout& layout, Argb color, double x, double y) {
  const SolidBrush brush{color};
  for (const LaidLine& line : layout.lines) {
    for (const GlyphRun& run : line.box.runs)
      surface.DrawString(run.text, run.font, brush, static_cast<float>(x + run.x - run.font.emSize / 6.0),
                         static_cast<float>(y + run.baseline - run.ascent));
    for (const RectF& rule : line.box.rules)
      surface.FillRectangle(brush, static_cast<float>(x + rule.left), static_cast<float>(y + rule.top),
                            static_cast<float>(rule.Width()), static_cast<float>(rule.Height()));
    for (const auto& outline : line.box.outlines) {
      std::vector<PointF> moved(outline);
      for (PointF& p : moved) {
        p.x += x;
        p.y += y;
      }
      surface.FillPolygon(brush, moved);
    }
  }
}

}  // namespace tq::drawing
