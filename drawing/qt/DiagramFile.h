#pragma once

// A diagram as an image file, for every window that saves one: the PNG of
// the bitmap the screen shows, or an SVG drawn by the same rules.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace tq::drawing {

class DiagramImage;
class DiagramView;

// The save box's filters and their extensions, in the same order.
inline const QStringList kImageFilters = {"PNG image (*.png)", "SVG image (*.svg)"};
inline constexpr std::array<std::string_view, 2> kImageExtensions = {".png", ".svg"};
inline constexpr std::size_t kSvgImage = 1;

// What a save box proposes: the diagram's name with the first filter's
// extension, which the box swaps when another filter is chosen.
QString ProposedImageName(const DiagramView& view);

// The file of the kind'th extension: the bitmap as PNG, or the figure that
// draw draws as SVG, at the diagram's size.
QByteArray DiagramFileBytes(DiagramView& view, std::size_t kind, const std::function<void(DiagramImage*)>& draw);

}  // namespace tq::drawing
