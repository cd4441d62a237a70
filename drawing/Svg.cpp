/*
 * Builds an SVG document as text: each drawing call appends one element to body_, and finish wraps
 * body_ in the svg root sized in millimetres. Shape points pass through clamped and every number
 * through svgNumber, so written values are finite, rounded to thousandths and on the sheet.
 * Hatching becomes plain path segments and arrowheads become filled polygons. Text is sized and
 * shortened by an estimated width built on codePoints. xmlEscaped and codePoints share one UTF-8
 * decoder, which treats a malformed sequence as one bad byte.
 */
#include "drawing/Svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace deprimo::drawing {
namespace {

// Length of the UTF-8 sequence starting at s[i], 0 when it is not well formed.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  // Bytes are read as unsigned so the comparisons below work when char is signed; the caller must
  // pass i < s.size().
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (b < 0x80) return 1;
  // The lead byte gives the sequence length, the smallest code point that needs that length, and
  // its payload bits; a continuation byte or a lead of 0xF8 and above falls to the final else and
  // yields 0.
  if ((b & 0xE0) == 0xC0) n = 2, min = 0x80, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) n = 3, min = 0x800, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = b & 0x07;
  else return 0;
  // A sequence cut off by the end of the string is malformed.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    // Each following byte must have the form 10xxxxxx and adds six payload bits; for example C3 A9
    // decodes to (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so the length is 2.
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode are not text.
  if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

}  // namespace

// A malformed byte becomes a single '?' and decoding resumes at the very next byte, so one bad
// byte does not swallow the valid text after it. Valid multi-byte sequences are copied unchanged.
std::string xmlEscaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = sequenceLength(s, i);
    if (n == 0) {
      out += '?';
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    const char ch = s[i++];
    // The five markup characters become entity references, so the result fits both element content
    // and quoted attribute values.
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Every remaining byte below 0x20, tab and newline included, and DEL become '?'.
        out += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? '?' : ch;
        break;
    }
  }
  return out;
}

std::size_t codePoints(std::string_view s) {
  std::size_t count = 0;
  // Stepping at least one byte keeps the loop moving over a malformed byte, which counts as one
  // character here.
  for (std::size_t i = 0; i < s.size(); ++count) i += std::max<std::size_t>(1, sequenceLength(s, i));
  return count;
}

std::string svgNumber(double v) {
  if (!std::isfinite(v)) v = 0;
  // Rounding happens before formatting, so 12.34567 becomes 12.346.
  v = std::round(v * 1000) / 1000;
  // -0.0 compares equal to 0, so the assignment turns a negative zero, such as -0.0004 rounded,
  // into plain 0.
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  // to_chars writes fixed notation with exactly three decimals and ignores the locale, so the
  // decimal separator is always '.'.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string s(buf, r.ptr);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zero loop stops at the '.', so integer digits are never removed: "2.500" becomes "2.5" and
  // "10.000" becomes "10".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

SvgCanvas::SvgCanvas(double width, double height) : width_(width), height_(height) {}

Point SvgCanvas::clamped(Point p) const {
  // A non-finite coordinate becomes 0 and the others are pulled to the nearest edge, so a point
  // off the sheet is moved, not dropped.
  const auto fit = [](double v, double hi) { return std::isfinite(v) ? std::clamp(v, 0.0, hi) : 0.0; };
  return {fit(p.x, width_), fit(p.y, height_)};
}

std::string SvgCanvas::pointList(const std::vector<Point>& points) const {
  std::string s;
  for (const Point& p0 : points) {
    const Point p = clamped(p0);
    if (!s.empty()) s += ' ';
    s += svgNumber(p.x) + ',' + svgNumber(p.y);
  }
  return s;
}

std::string SvgCanvas::strokeAttributes(const Stroke& s) {
  std::string a = " stroke=\"" + std::string(s.colour) + "\" stroke-width=\"" + svgNumber(s.width) + '"';
  if (!s.dash.empty()) a += " stroke-dasharray=\"" + std::string(s.dash) + '"';
  return a;
}

void SvgCanvas::line(Point a, Point b, const Stroke& s) {
  a = clamped(a);
  b = clamped(b);
  body_ += "<line x1=\"" + svgNumber(a.x) + "\" y1=\"" + svgNumber(a.y) + "\" x2=\"" + svgNumber(b.x) + "\" y2=\"" +
           svgNumber(b.y) + '"' + strokeAttributes(s) + "/>\n";
}

void SvgCanvas::polyline(const std::vector<Point>& points, const Stroke& s) {
  // Fewer than two points write no element.
  if (points.size() < 2) return;
  body_ += "<polyline points=\"" + pointList(points) + "\" fill=\"none\"" + strokeAttributes(s) +
           " stroke-linejoin=\"round\"/>\n";
}

void SvgCanvas::polygon(const std::vector<Point>& points, std::string_view fill, const Stroke& s) {
  if (points.size() < 3) return;
  // A stroke width that is not above 0 writes stroke="none", so a fill-only polygon gets no
  // outline.
  body_ += "<polygon points=\"" + pointList(points) + "\" fill=\"" + std::string(fill) + '"' +
           (s.width > 0 ? strokeAttributes(s) : std::string(" stroke=\"none\"")) + " stroke-linejoin=\"miter\"/>\n";
}

void SvgCanvas::rect(Point topLeft, double w, double h, std::string_view fill, const Stroke& s) {
  // The far corner is clamped separately and the size is the difference of the clamped corners, so
  // the rectangle is cut at the edge: on a sheet 100 wide, x 90 with w 20 gives width 10.
  const Point a = clamped(topLeft), b = clamped({topLeft.x + w, topLeft.y + h});
  body_ += "<rect x=\"" + svgNumber(a.x) + "\" y=\"" + svgNumber(a.y) + "\" width=\"" + svgNumber(b.x - a.x) +
           "\" height=\"" + svgNumber(b.y - a.y) + "\" fill=\"" + std::string(fill) + '"' +
           (s.width > 0 ? strokeAttributes(s) : std::string(" stroke=\"none\"")) + "/>\n";
}

void SvgCanvas::circle(Point centre, double r, std::string_view fill, const Stroke& s) {
  const Point c = clamped(centre);
  // The radius is checked after the centre has been moved onto the sheet.
  if (!std::isfinite(r) || r <= 0) return;
  // The radius is capped at the centre's distance to each edge, so the circle stays on the sheet:
  // centre (5, 50) with r 8 gets r 5.
  r = std::min({r, c.x, c.y, width_ - c.x, height_ - c.y});
  body_ += "<circle cx=\"" + svgNumber(c.x) + "\" cy=\"" + svgNumber(c.y) + "\" r=\"" + svgNumber(r) + "\" fill=\"" +
           std::string(fill) + '"' + (s.width > 0 ? strokeAttributes(s) : std::string(" stroke=\"none\"")) + "/>\n";
}

void SvgCanvas::hatch(const std::vector<Point>& poly, double spacing, bool rising, const Stroke& s) {
  if (poly.size() < 3 || !(spacing > 0)) return;
  // Lines of constant f: x + y for rising lines (y grows downwards), x - y for falling ones.
  const auto f = [rising](Point p) { return rising ? p.x + p.y : p.x - p.y; };
  double lo = f(poly.front()), hi = lo;
  // The range of f over the vertices bounds the values of c whose lines can cut the polygon.
  for (const Point& p : poly) lo = std::min(lo, f(p)), hi = std::max(hi, f(p));
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  std::string d;
  // On a grid of the sheet, so neighbouring parts hatched the same way line up.
  for (double c = std::floor(lo / spacing) * spacing + spacing / 2; c < hi; c += spacing) {
    std::vector<Point> cuts;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point a = poly[i], b = poly[(i + 1) % poly.size()];
      const double fa = f(a), fb = f(b);
      // An edge is cut only when its ends lie on opposite sides of c. The half-open test counts a
      // vertex lying exactly on the line once, so a closed polygon always yields an even number of
      // cuts, and fb - fa is never 0 below.
      if ((fa < c) == (fb < c)) continue;
      const double t = (c - fa) / (fb - fa);
      cuts.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
    // Along a line of constant f, x changes steadily, so sorting by x orders the cuts along the
    // line; consecutive pairs then bound the inside spans under the even-odd rule.
    std::sort(cuts.begin(), cuts.end(), [](Point a, Point b) { return a.x < b.x; });
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
      const Point a = clamped(cuts[i]), b = clamped(cuts[i + 1]);
      // Each span is its own M…L subpath of one path element.
      d += 'M' + svgNumber(a.x) + ' ' + svgNumber(a.y) + 'L' + svgNumber(b.x) + ' ' + svgNumber(b.y);
    }
  }
  if (!d.empty()) body_ += "<path d=\"" + d + "\" fill=\"none\"" + strokeAttributes(s) + "/>\n";
}

void SvgCanvas::arrowHead(Point tip, double dx, double dy, std::string_view colour, double length) {
  // A zero or non-finite direction draws nothing.
  const double n = std::hypot(dx, dy);
  if (!(n > 0)) return;
  dx /= n;
  dy /= n;
  // The base is length behind the tip, and its corners sit 0.3·length to either side of the axis:
  // the default 2.2 gives a base 1.32 wide.
  const double half = length * 0.3;
  const Point back{tip.x - dx * length, tip.y - dy * length};
  // Stroke width 0 makes polygon write stroke="none", so the head is filled only.
  polygon({tip, {back.x - dy * half, back.y + dx * half}, {back.x + dy * half, back.y - dx * half}}, colour,
          Stroke{colour, 0});
}

// The estimate is linear in size and in the number of code points, whatever the glyphs: 5
// characters at size 3.5 give 11.2.
double SvgCanvas::textWidth(std::string_view s, double size) {
  // DejaVu Sans, the usual sans-serif here, advances digits by 0.64 em.
  return 0.64 * size * static_cast<double>(codePoints(s));
}

void SvgCanvas::text(Point at, std::string_view s0, double size, Anchor anchor, std::string_view colour, bool bold,
                     double maxWidth) {
  // An empty text or a size not above 0 writes nothing.
  if (s0.empty() || !(size > 0)) return;
  std::string s(s0);
  if (maxWidth > 0) {
    // Width is linear in size, so size·maxWidth/width fits exactly, but never below 70 %: 10
    // characters at size 3 are 19.2 wide; maxWidth 16 gives size 2.5, while maxWidth 10 gives 2.1
    // and the loop below shortens the text.
    if (textWidth(s, size) > maxWidth) size = std::max(size * 0.7, size * maxWidth / textWidth(s, size));
    while (textWidth(s, size) > maxWidth && codePoints(s) > 1) {
      // Drop whole characters from the end, then mark the cut.
      std::string_view kept = s;
      // The ellipsis from the previous pass is taken off first, so each pass removes one more
      // character; the test assumes the ellipsis takes three bytes.
      if (kept.size() >= 3 && kept.substr(kept.size() - 3) == "\u2026") kept.remove_suffix(3);
      std::size_t last = 0;
      // last ends as the start of the final character, so the cut never splits a UTF-8 sequence.
      for (std::size_t i = 0; i < kept.size(); i += std::max<std::size_t>(1, sequenceLength(kept, i))) last = i;
      s = std::string(kept.substr(0, last)) + "\u2026";
    }
  }
  // Kept inside the sheet by its estimated extent.
  const double w = textWidth(s, size);
  double left = anchor == Anchor::Start ? at.x : anchor == Anchor::Middle ? at.x - w / 2 : at.x - w;
  left = std::clamp(std::isfinite(left) ? left : 0.0, 0.0, std::max(0.0, width_ - w));
  const double x = anchor == Anchor::Start ? left : anchor == Anchor::Middle ? left + w / 2 : left + w;
  // The baseline stays at least one size below the top and a quarter size above the bottom; a
  // non-finite y becomes size.
  const double y = std::clamp(std::isfinite(at.y) ? at.y : size, size, height_ - size * 0.25);
  const char* anchorName = anchor == Anchor::Start ? "start" : anchor == Anchor::Middle ? "middle" : "end";
  body_ += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" font-family=\"sans-serif\" font-size=\"" +
           svgNumber(size) + "\" text-anchor=\"" + anchorName + "\" fill=\"" + std::string(colour) + '"' +
           (bold ? " font-weight=\"bold\"" : "") + '>' + xmlEscaped(s) + "</text>\n";
}

std::string SvgCanvas::finish() const {
  const std::string w = svgNumber(width_), h = svgNumber(height_);
  // The viewBox matches width and height, so one user unit is one millimetre.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" + w +
         "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + ' ' + h + "\">\n" + body_ + "</svg>\n";
}

}  // namespace deprimo::drawing
