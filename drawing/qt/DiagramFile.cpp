/*
 * Names and encodes a diagram for saving: kSvgImage has draw produce the figure again as SVG, any
 * other kind encodes the view's bitmap as PNG.
 */
#include "drawing/qt/DiagramFile.h"

#include <QBuffer>

#include "drawing/qt/DiagramSvg.h"
#include "drawing/qt/DiagramView.h"

namespace tq::drawing {

QString ProposedImageName(const DiagramView& view) {
  const std::string_view first = kImageExtensions[0];
  return view.accessibleName() + QLatin1String(first.data(), static_cast<qsizetype>(first.size()));
}

QByteArray DiagramFileBytes(DiagramView& view, std::size_t kind, const std::function<void(DiagramImage*)>& draw) {
  QByteArray bytes;
  if (kind == kSvgImage) {
    const DiagramBitmap& image = view.Diagram();
    return DiagramSvg(image.Width(), image.Height(), view.accessibleName(), view.accessibleDescription(), draw);
  }
  // The buffer writes straight into bytes, which must outlive it; save opens it for writing
  // itself.
  QBuffer buffer(&bytes);
  view.Bitmap().save(&buffer, "PNG");
  return bytes;
}

}  // namespace tq::drawing
