#pragma once
// Section drawings of the primary elements, one per picture file name of the
// catalogue ("\Venturi.bmp", ...). They are drawn rather than shipped so they
// stay crisp at any size; a leading path separator in the name is ignored.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <string_view>

class QPainter;

namespace deprimo {

bool hasElementPicture(std::string_view fileName);

// Paints the drawing centred in `area` at the largest size that keeps its
// proportions, on a white ground covering the whole area. Nothing is painted
// for a name without a drawing.
void drawElementPicture(QPainter& painter, const QRectF& area, std::string_view fileName);

// The drawing on a white image of `size`; a null image for a name without one.
QImage elementPictureImage(std::string_view fileName, QSize size);

}  // namespace deprimo
