#pragma once
// A small writer of SVG drawings in millimetres, limited to what Qt's SVG
// renderer draws (SVG Tiny: no patterns, markers or clip paths), so section
// hatching and arrowheads are computed here. Every coordinate it writes is
// finite and inside the sheet; texts are kept inside by their estimated width.

#include <string>
#include <string_view>
#include <vector>

namespace deprimo::drawing {

struct Point {
  double x = 0, y = 0;
};

enum class Anchor { Start, Middle, End };

struct Stroke {
  std::string_view colour = "#000";
  double width = 0.25;
  std::string_view dash = {};  // stroke-dasharray, "" for a solid line
};

// Text escaped for XML character data and attribute values. Bytes that are
// not well-formed UTF-8 and control characters XML does not allow become '?'.
std::string xmlEscaped(std::string_view s);

// Characters (code points) of UTF-8 text.
std::size_t codePoints(std::string_view s);

class SvgCanvas {
 public:
  SvgCanvas(double width, double height);

  double width() const { return width_; }
  double height() const { return height_; }

  void line(Point a, Point b, const Stroke& s);
  void polyline(const std::vector<Point>& points, const Stroke& s);
  void polygon(const std::vector<Point>& points, std::string_view fill, const Stroke& s);
  void rect(Point topLeft, double w, double h, std::string_view fill, const Stroke& s);
  void circle(Point centre, double r, std::string_view fill, const Stroke& s);
  // Parallel lines at 45 degrees inside a simple polygon (even-odd rule),
  // one way (`rising`) or the other.
  void hatch(const std::vector<Point>& polygon, double spacing, bool rising, const Stroke& s);
  // A filled arrowhead with its tip at `tip`, pointing along (dx, dy).
  void arrowHead(Point tip, double dx, double dy, std::string_view colour, double length = 2.2);

  // Text with its baseline at y. A text wider than `maxWidth` (when given)
  // is set smaller down to 70 %, then shortened with an ellipsis.
  void text(Point at, std::string_view s, double size, Anchor anchor, std::string_view colour = "#000",
            bool bold = false, double maxWidth = 0);
  // Estimated advance of a text in a sans-serif face: generous, so that a
  // text placed by it does not run into its neighbours.
  static double textWidth(std::string_view s, double size);

  // The document: width and height in mm, a viewBox in the same units.
  std::string finish() const;

 private:
  Point clamped(Point p) const;
  std::string pointList(const std::vector<Point>& points) const;
  static std::string strokeAttributes(const Stroke& s);

  double width_, height_;
  std::string body_;
};

// A number for an attribute: fixed with up to 3 decimals, whatever the
// C locale says; non-finite values are written as 0.
std::string svgNumber(double v);

}  // namespace deprimo::drawing
