#pragma once

// Where a diagram's labels go, as map makers place names: a few candidate
// places around the point a label names, taken in the order the diagram
// prefers, the first free one winning: no other label, no marker and not
// past the image's edge. Nearer places go before farther ones and places
// clear of the drawn lines before those that cross one. When no place next
// to the point is free, the label goes farther out and a thin leader line
// joins it to its point.
//
// Positions are the surface's coordinates, which the caller keeps the
// image's pixels (no transform in force). Labels are placed one after
// another: each keeps its place clear of the later ones.

#include <string>
#include <utility>
#include <vector>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

struct BoxF {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  // Whether the two share more than an edge.
  bool Overlaps(const BoxF& other) const;
  bool Within(const BoxF& outer) const;
};

// One line of a label; the lines of a label stand one under another.
struct LabelLine {
  std::string text;
  Argb color = 0;
};

struct Label {
  std::vector<LabelLine> lines;
  PointF anchor;          // the point it names
  double clearance = 0;   // its marker's radius: the label keeps this far off the point on either axis
  PointF toward{1, -1};   // the direction tried first, y down: up and to the right unless said
};

struct PlacedLabel {
  BoxF box;                    // all of its lines
  std::vector<PointF> origins; // each line's layout box, top-left
  bool leader = false;         // set off from its point, with a line from the marker's edge to the box
  PointF leaderFrom, leaderTo;
};

class LabelPlacer {
 public:
  // Labels in font on an image of width x height, measured by surface.
  LabelPlacer(DrawingSurface& surface, Font font, int width, int height);

  // What no label may cover: a marker of radius about centre, or any box.
  void KeepClearOfMarker(PointF centre, double radius);
  void KeepClear(const BoxF& box);
  // A line that no label may cross, of the given half width: one that
  // stands for what the reader is shown, where a label over it would hide it.
  void KeepClearOfSegment(PointF from, PointF to, double halfWidth);
  // Drawn lines a label had better not cross: a circle's rim, a segment.
  void AvoidCircle(PointF centre, double radius);
  void AvoidSegment(PointF from, PointF to);

  // The size of a label's box, and of one line's. Each text is measured
  // once a placer: a label is measured to place it and again line by line,
  // and shaping text is the dearest thing a label costs.
  SizeF Measure(const Label& label) const;
  SizeF Measure(std::string_view line) const;

  // The label's place, kept clear from now on. When no place inside the
  // image is free it takes the one that covers least, still inside if the
  // label fits.
  PlacedLabel Place(const Label& label);
  // Its lines, and the leader if it has one.
  void Draw(const Label& label, const PlacedLabel& placed);
  PlacedLabel PlaceAndDraw(const Label& label);

 private:
  struct Circle {
    PointF centre;
    double radius;
  };
  struct Segment {
    PointF from, to;
    double halfWidth = 0;
  };
  struct Candidate;

  int Crossings(const BoxF& box) const;
  bool LeaderClear(PointF from, const BoxF& box) const;
  double Covered(const BoxF& box) const;

  DrawingSurface& surface_;
  Font font_;
  BoxF image_;
  std::vector<BoxF> kept_;
  std::vector<Segment> keptSegments_;
  std::vector<Circle> circles_;
  std::vector<Segment> segments_;
  mutable std::vector<std::pair<std::string, SizeF>> measured_;
};

}  // namespace tq::drawing
