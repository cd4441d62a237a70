/*
 * Checks SVG from the drawing code in two steps. parseSvg turns the text into a flat list of
 * elements in document order, each with its attributes and the character data after it, or sets an
 * error. outsideOf then takes that list and looks for the first point of a line, rect, circle,
 * polygon, polyline, path or text that lies off a width by height sheet, measuring with numbersIn,
 * number and characters. Nesting is checked while parsing but not kept.
 */
#pragma once
// A tiny reader of the drawings' SVG, enough to check that a document is
// well formed and that everything it draws lies inside its viewBox.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace deprimo::drawing::testing {

// Each entry is one start tag or empty-element tag; closing tags leave no entry.
struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // character data up to the next tag
};

// Elements in document order, or an error message in `error`.
inline std::vector<SvgElement> parseSvg(const std::string& doc, std::string& error) {
  std::vector<SvgElement> out;
  std::vector<std::string> open;
  std::size_t i = 0;
  // Only the first error is kept, with the offset reached when it was found.
  const auto fail = [&](const std::string& what) {
    if (error.empty()) error = what + " at " + std::to_string(i);
  };
  // Only the five predefined XML entities pass; any other &, numeric references included, is an
  // error.
  const auto checkEntities = [&](const std::string& s) {
    for (std::size_t k = s.find('&'); k != std::string::npos; k = s.find('&', k + 1)) {
      bool known = false;
      for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        known = known || s.compare(k, std::string(e).size(), e) == 0;
      if (!known) fail("bare &");
    }
  };
  // Each turn consumes either a run of character data up to the next < or one whole tag.
  while (i < doc.size() && error.empty()) {
    if (doc[i] != '<') {
      const std::size_t next = doc.find('<', i);
      const std::string data = doc.substr(i, next == std::string::npos ? std::string::npos : next - i);
      // Outside the root only white space may appear.
      if (open.empty() && data.find_first_not_of(" \n\r\t") != std::string::npos) fail("text outside the root");
      if (data.find('>') != std::string::npos) fail("bare >");
      checkEntities(data);
      // Text joins the element pushed last, even after that element has closed: in
      // <g><text>A</text>B</g> the text element gets "AB".
      if (!out.empty()) out.back().text += data;
      if (next == std::string::npos) break;
      i = next;
      continue;
    }
    const std::size_t end = doc.find('>', i);
    if (end == std::string::npos) {
      fail("unclosed tag");
      break;
    }
    std::string tag = doc.substr(i + 1, end - i - 1);
    i = end + 1;
    // An XML declaration, doctype or comment is refused, so a document must begin with its root
    // tag.
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') {
      fail("declaration or comment");
      break;
    }
    if (tag[0] == '/') {
      // A closing tag must name the innermost open element.
      if (open.empty() || open.back() != tag.substr(1)) fail("mismatched </" + tag.substr(1) + ">");
      else open.pop_back();
      continue;
    }
    // For <line x1="0" /> the trailing / is dropped, leaving a blank that the attribute loop
    // skips.
    const bool selfClosing = tag.back() == '/';
    if (selfClosing) tag.pop_back();
    SvgElement e;
    std::size_t k = 0;
    while (k < tag.size() && !std::isspace(static_cast<unsigned char>(tag[k]))) e.name += tag[k++];
    while (k < tag.size()) {
      while (k < tag.size() && std::isspace(static_cast<unsigned char>(tag[k]))) ++k;
      if (k >= tag.size()) break;
      const std::size_t eq = tag.find('=', k);
      // Attributes must be written as name="value", with the value in double quotes straight after
      // the =.
      if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') {
        fail("attribute without a quoted value in <" + e.name + ">");
        break;
      }
      const std::size_t close = tag.find('"', eq + 2);
      if (close == std::string::npos) {
        fail("unterminated attribute");
        break;
      }
      const std::string value = tag.substr(eq + 2, close - eq - 2);
      if (value.find('<') != std::string::npos) fail("< in an attribute");
      checkEntities(value);
      // A second attribute of the same name is an error, and the first value is kept.
      if (!e.attributes.emplace(tag.substr(k, eq - k), value).second) fail("repeated attribute");
      k = close + 1;
    }
    // An element that starts when nothing is open, after something was already read, is a second
    // root.
    if (open.empty() && !out.empty()) fail("second root");
    out.push_back(e);
    if (!selfClosing) open.push_back(e.name);
  }
  if (error.empty() && !open.empty()) error = "unclosed <" + open.back() + ">";
  return out;
}

// Returns every number in the string in order, whatever letters separate them: "M10,20 L-5.5 3"
// gives 10, 20, -5.5, 3.
inline std::vector<double> numbersIn(const std::string& s) {
  std::vector<double> v;
  const char* p = s.c_str();
  while (*p) {
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.') {
      char* end = nullptr;
      v.push_back(std::strtod(p, &end));
      // A lone - or . that strtod cannot read is stepped over one character at a time.
      if (end == p) ++p;
      else p = end;
    } else {
      ++p;
    }
  }
  return v;
}

inline double number(const SvgElement& e, const std::string& name) {
  const auto it = e.attributes.find(name);
  // An absent attribute counts as 0, and so does a value strtod cannot read.
  return it == e.attributes.end() ? 0 : std::strtod(it->second.c_str(), nullptr);
}

// Code points of UTF-8 text (with entities counted as one character).
inline std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so each code point counts once.
    if ((c & 0xC0) == 0x80) continue;
    // An entity is skipped up to its ; and counted as one character.
    if (c == '&') i = s.find(';', i);
    ++n;
  }
  return n;
}

// What lies outside a width x height sheet, "" when nothing does. Texts are
// measured at half an em a character, less than any sans-serif face takes.
inline std::string outsideOf(const std::vector<SvgElement>& elements, double width, double height) {
  // Points on the edges count as inside.
  const auto inside = [&](double x, double y) { return x >= 0 && x <= width && y >= 0 && y <= height; };
  for (const SvgElement& e : elements) {
    std::vector<std::pair<double, double>> points;
    if (e.name == "line") {
      points = {{number(e, "x1"), number(e, "y1")}, {number(e, "x2"), number(e, "y2")}};
    } else if (e.name == "rect") {
      const double x = number(e, "x"), y = number(e, "y");
      // A rect is checked at two opposite corners, and a circle at the corners of its bounding
      // square.
      points = {{x, y}, {x + number(e, "width"), y + number(e, "height")}};
    } else if (e.name == "circle") {
      const double x = number(e, "cx"), y = number(e, "cy"), r = number(e, "r");
      points = {{x - r, y - r}, {x + r, y + r}};
    } else if (e.name == "polygon" || e.name == "polyline" || e.name == "path") {
      // Points are taken from the points attribute, or from d when there is no points attribute.
      const std::vector<double> v = numbersIn(e.attributes.count("points") ? e.attributes.at("points") : e.attributes.at("d"));
      // An odd count cannot be paired into x, y points.
      if (v.size() % 2) return e.name + " with an odd number of coordinates";
      for (std::size_t k = 0; k + 1 < v.size(); k += 2) points.push_back({v[k], v[k + 1]});
    } else if (e.name == "text") {
      // The width is half the font size per character: 4 characters at font-size 10 give 20, so a
      // middle anchor at x = 50 spans 40 to 60.
      const double size = number(e, "font-size"), w = 0.5 * size * static_cast<double>(characters(e.text));
      const std::string anchor = e.attributes.count("text-anchor") ? e.attributes.at("text-anchor") : "start";
      const double x = number(e, "x"), y = number(e, "y");
      const double left = anchor == "start" ? x : anchor == "middle" ? x - w / 2 : x - w;
      // The box reaches from three quarters of the font size above the baseline down to the
      // baseline itself.
      points = {{left, y - size * 0.75}, {left + w, y}};
    }
    // The first point off the sheet ends the search; the message names the element, the point and
    // the element's text.
    for (const auto& [x, y] : points)
      if (!inside(x, y)) return "<" + e.name + "> at " + std::to_string(x) + ", " + std::to_string(y) + " " + e.text;
  }
  return {};
}

}  // namespace deprimo::drawing::testing
