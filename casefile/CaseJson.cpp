#include "casefile/CaseJson.h"

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/CaseFields.h"
#include "engine/Coefficients.h"

namespace deprimo::casefile {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxShownName = 64;

// Worst-case bytes of a JSON string for a text of n bytes (\u00XX per byte).
constexpr std::size_t maxStringBytes(std::size_t n) { return 6 * n + 2; }

class CaseReader {
 public:
  explicit CaseReader(CalcCase& c) : c_(c) {}

  std::optional<InputIssue> issue;

  bool null() {
    if (!valueAllowed()) return false;
    if (depth_ == 2) return fail(current_->name, "array items must be numbers");
    if (setEmpty(c_, *current_) != FieldError::None) return fail(current_->name, "null is accepted only for optional members");
    current_ = nullptr;
    return true;
  }

  bool boolean(bool b) {
    if (!valueAllowed()) return false;
    if (depth_ == 2 || current_->kind != FieldKind::Flag) return wrongType("a boolean");
    return number(b ? 1 : 0);
  }

  bool number_integer(json::number_integer_t v) { return numberEvent(static_cast<double>(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return numberEvent(static_cast<double>(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return numberEvent(v); }
  bool number_value(double v) { return numberEvent(v); }

  bool string(json::string_t& s) { return text(s); }

  bool text(std::string_view s) {
    if (!valueAllowed()) return false;
    if (depth_ == 2 || current_->kind != FieldKind::Text) return wrongType("a string");
    if (const auto e = setText(c_, *current_, s); e != FieldError::None) {
      if (e == FieldError::TooLong)
        return fail(current_->name, "longer than " + std::to_string(current_->maxLength) + " characters");
      return fail(current_->name, std::string(fieldErrorText(e)));
    }
    current_ = nullptr;
    return true;
  }

  bool binary(json::binary_t&) { return fail("", "binary values are not JSON"); }

  bool start_object(std::size_t) {
    if (depth_ == 0) {
      if (started_) return fail("", "only one JSON object is accepted");
      started_ = true;
      depth_ = 1;
      return true;
    }
    if (current_) return wrongType("an object");
    return fail("", "unexpected object");
  }

  bool key(json::string_t& k) { return memberName(k); }

  bool memberName(std::string_view k) {
    const CaseField* f = findCaseField(k);
    if (!f) return fail(k, "unknown member");
    const auto index = static_cast<std::size_t>(f - caseFields().data());
    if (seen_.test(index)) return fail(k, "given more than once");
    seen_.set(index);
    current_ = f;
    return true;
  }

  bool end_object() {
    depth_ = 0;
    return true;
  }

  bool start_array(std::size_t) {
    if (depth_ == 0) return fail("", "the input must be a JSON object");
    if (depth_ == 2) return fail(current_->name, "array items must be numbers");
    if (!current_ || current_->kind != FieldKind::Composition) return wrongType("an array");
    depth_ = 2;
    count_ = 0;
    return true;
  }

  bool end_array() {
    const auto e = setComposition(c_, *current_, std::span<const double>(items_.data(), count_));
    if (e == FieldError::OutOfRange) return fail(current_->name, "an item is outside the single-precision range");
    if (e != FieldError::None) return fail(current_->name, std::string(fieldErrorText(e)));
    depth_ = 1;
    current_ = nullptr;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const json::exception& ex) {
    return fail(current_ ? current_->name : std::string_view{}, invalidJsonReason(ex.what()));
  }

 private:
  bool fail(std::string_view member, std::string reason) {
    if (!issue) issue = InputIssue{printable(member, kMaxShownName), std::move(reason)};
    return false;
  }

  bool wrongType(std::string_view what) {
    return fail(current_->name, "wrong type: " + std::string(what) + " for " + kindText(current_->kind));
  }

  static std::string kindText(FieldKind k) {
    switch (k) {
      case FieldKind::Code:
        return "an integer code";
      case FieldKind::Single:
      case FieldKind::Double:
        return "a number";
      case FieldKind::Optional:
        return "a number or null";
      case FieldKind::Flag:
        return "a boolean";
      case FieldKind::Text:
        return "a string";
      case FieldKind::Composition:
        return "an array of numbers";
    }
    return "a value";
  }

  bool valueAllowed() {
    if (depth_ == 0) return fail("", "the input must be a JSON object");
    return true;
  }

  bool numberEvent(double v) {
    if (!valueAllowed()) return false;
    if (v == 0) v = 0;  // -0 reads as 0 whichever parser saw it
    if (depth_ == 2) {
      if (count_ == items_.size())
        return fail(current_->name, "more than " + std::to_string(items_.size()) + " items");
      items_[count_++] = v;
      return true;
    }
    if (current_->kind == FieldKind::Text || current_->kind == FieldKind::Composition) return wrongType("a number");
    return number(v);
  }

  bool number(double v) {
    const auto e = setNumber(c_, *current_, v);
    if (e != FieldError::None) {
      switch (e) {
        case FieldError::NotInteger:
          return fail(current_->name, current_->kind == FieldKind::Flag ? "must be true or false"
                                                                        : "must be an integer code");
        case FieldError::OutOfRange:
          return fail(current_->name, current_->kind == FieldKind::Code   ? "outside the 16-bit integer range"
                                      : current_->kind == FieldKind::Flag ? "must be true or false"
                                                                          : "outside the single-precision range");
        default:
          return fail(current_->name, std::string(fieldErrorText(e)));
      }
    }
    current_ = nullptr;
    return true;
  }

  CalcCase& c_;
  const CaseField* current_ = nullptr;
  int depth_ = 0;  // 1 inside the case object, 2 inside a composition array
  bool started_ = false;
  std::bitset<kMaxCaseFields> seen_;
  std::array<double, 32> items_{};
  std::size_t count_ = 0;
};

// A strict tokenizer for the plain JSON that case files are made of: one
// object, ASCII strings without escapes, numbers, literals and arrays of
// numbers. It drives the same reader as the full parser; anything else sends
// the input to the full parser, which then gives the exact diagnostics.
class FastParser {
 public:
  enum Outcome { Done, Refused, Unsupported };

  FastParser(std::string_view text, CaseReader& reader)
      : p_(text.data()), end_(text.data() + text.size()), r_(reader) {}

  Outcome run() {
    skipSpace();
    if (!eat('{') || !r_.start_object(0)) return Unsupported;
    skipSpace();
    if (!eat('}')) {
      for (;;) {
        std::string_view name;
        if (!string(name)) return Unsupported;
        skipSpace();
        if (!eat(':')) return Unsupported;
        skipSpace();
        if (!r_.memberName(name)) return Refused;
        if (const Outcome o = value(); o != Done) return o;
        skipSpace();
        if (eat(',')) {
          skipSpace();
          continue;
        }
        if (eat('}')) break;
        return Unsupported;
      }
    }
    r_.end_object();
    skipSpace();
    return p_ == end_ ? Done : Unsupported;
  }

 private:
  static Outcome ok(bool accepted) { return accepted ? Done : Refused; }

  Outcome value() {
    if (p_ == end_) return Unsupported;
    switch (*p_) {
      case '"': {
        std::string_view s;
        if (!string(s)) return Unsupported;
        return ok(r_.text(s));
      }
      case '[': {
        ++p_;
        if (!r_.start_array(0)) return Refused;
        skipSpace();
        if (!eat(']')) {
          for (;;) {
            double v;
            if (!number(v)) return Unsupported;
            if (!r_.number_value(v)) return Refused;
            skipSpace();
            if (eat(',')) {
              skipSpace();
              continue;
            }
            if (eat(']')) break;
            return Unsupported;
          }
        }
        return ok(r_.end_array());
      }
      case 't':
        return literal("true") ? ok(r_.boolean(true)) : Unsupported;
      case 'f':
        return literal("false") ? ok(r_.boolean(false)) : Unsupported;
      case 'n':
        return literal("null") ? ok(r_.null()) : Unsupported;
      default: {
        double v;
        if (!number(v)) return Unsupported;
        return ok(r_.number_value(v));
      }
    }
  }

  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool eat(char ch) {
    if (p_ < end_ && *p_ == ch) {
      ++p_;
      return true;
    }
    return false;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool string(std::string_view& out) {
    if (!eat('"')) return false;
    const char* start = p_;
    for (; p_ < end_; ++p_) {
      const auto ch = static_cast<unsigned char>(*p_);
      if (ch == '"') {
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
      }
      if (ch < 0x20 || ch == '\\' || ch >= 0x80) return false;
    }
    return false;
  }

  bool digits(const char*& q) const {
    if (q == end_ || *q < '0' || *q > '9') return false;
    while (q < end_ && *q >= '0' && *q <= '9') ++q;
    return true;
  }

  // The JSON number grammar exactly; from_chars rounds as the full parser does.
  bool number(double& v) {
    const char* q = p_;
    if (q < end_ && *q == '-') ++q;
    if (q < end_ && *q == '0') ++q;
    else if (!digits(q)) return false;
    if (q < end_ && *q == '.' && !digits(++q)) return false;
    if (q < end_ && (*q == 'e' || *q == 'E')) {
      ++q;
      if (q < end_ && (*q == '+' || *q == '-')) ++q;
      if (!digits(q)) return false;
    }
    const auto r = std::from_chars(p_, q, v);
    if (r.ec != std::errc() || r.ptr != q) return false;
    p_ = q;
    return true;
  }

  const char* p_;
  const char* end_;
  CaseReader& r_;
};

// Writes s as a JSON string at p (at most maxStringBytes(s.size()) bytes);
// bytes that are not UTF-8 become U+FFFD (3 bytes for 1, within the bound).
char* writeJsonString(char* p, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') {
      *p++ = static_cast<char>(b);
      ++i;
    } else if (b == '"' || b == '\\') {
      *p++ = '\\';
      *p++ = static_cast<char>(b);
      ++i;
    } else if (b < 0x20) {
      *p++ = '\\';
      switch (b) {
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        default:
          *p++ = 'u';
          *p++ = '0';
          *p++ = '0';
          *p++ = kHex[b >> 4];
          *p++ = kHex[b & 0xF];
      }
      ++i;
    } else if (const std::size_t len = utf8SequenceLength(s, i); len == 0) {
      std::memcpy(p, "\xEF\xBF\xBD", 3);
      p += 3;
      ++i;
    } else {
      std::memcpy(p, s.data() + i, len);
      p += len;
      i += len;
    }
  }
  *p++ = '"';
  return p;
}

// ----- output -----

// Appends to a buffer sized beforehand for the worst case, so the hot path
// does no capacity checks.
class Writer {
 public:
  explicit Writer(char* p) : p_(p) {}
  char* end() const { return p_; }

  void raw(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void ch(char c) { *p_++ = c; }

  template <typename T>
  void number(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(v)) return raw("null");
    }
    // Most fields of a case are 0; also writes -0 as 0.
    if (v == 0) return ch('0');
    p_ = std::to_chars(p_, p_ + kMaxNumber, v).ptr;
  }

  void optional(const std::optional<double>& v) {
    if (v) number(*v);
    else raw("null");
  }
  void optional(const std::optional<bool>& v) {
    if (v) raw(*v ? "true" : "false");
    else raw("null");
  }

  void string(std::string_view s) { p_ = writeJsonString(p_, s); }

  static constexpr std::size_t kMaxNumber = 32;

 private:
  char* p_;
};

struct OutputLayout {
  std::vector<std::string> prefix;  // ,"name": (the first without the comma)
  std::size_t maxCaseBytes = 0;     // without the texts
  OutputLayout() {
    for (const auto& f : caseFields()) {
      std::string p = prefix.empty() ? "\"" : ",\"";
      p += f.name;
      p += "\":";
      maxCaseBytes += p.size();
      switch (f.kind) {
        case FieldKind::Composition:
          maxCaseBytes += 2 + std::tuple_size_v<Composition> * (Writer::kMaxNumber + 1);
          break;
        case FieldKind::Text:
          break;
        default:
          maxCaseBytes += Writer::kMaxNumber;
      }
      prefix.push_back(std::move(p));
    }
  }
};

const OutputLayout& layout() {
  static const OutputLayout l;
  return l;
}

// Batches mostly repeat a field's value from one line to the next (one pipe,
// one fluid, a sweep over one flow), so each field keeps the text of the last
// value it wrote; formatting a number costs far more than comparing it.
class NumberMemo {
 public:
  template <typename T>
  void write(Writer& w, std::size_t field, T v) {
    Entry& e = entries_[field];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    if (e.valid && e.bits == bits) return w.raw({e.text, e.length});
    char* start = w.end();
    w.number(v);
    e.length = static_cast<std::size_t>(w.end() - start);
    std::memcpy(e.text, start, e.length);
    e.bits = bits;
    e.valid = true;
  }

 private:
  struct Entry {
    bool valid = false;
    std::uint64_t bits = 0;
    std::size_t length = 0;
    char text[Writer::kMaxNumber];
  };
  std::array<Entry, kMaxCaseFields> entries_;
};

void writeField(Writer& w, NumberMemo& memo, std::size_t index, const CalcCase& c, const CaseField& f) {
  switch (f.kind) {
    case FieldKind::Code:
      w.number(static_cast<int>(c.*std::get<std::int16_t CalcCase::*>(f.member)));
      break;
    case FieldKind::Single:
      memo.write(w, index, c.*std::get<float CalcCase::*>(f.member));
      break;
    case FieldKind::Double:
      memo.write(w, index, c.*std::get<double CalcCase::*>(f.member));
      break;
    case FieldKind::Optional:
      if (const auto& v = c.*std::get<Optional CalcCase::*>(f.member)) memo.write(w, index, *v);
      else w.raw("null");
      break;
    case FieldKind::Flag:
      w.raw((c.*std::get<bool CalcCase::*>(f.member)) ? "true" : "false");
      break;
    case FieldKind::Text:
      w.string(c.*std::get<std::string CalcCase::*>(f.member));
      break;
    case FieldKind::Composition: {
      const auto& a = c.*std::get<Composition CalcCase::*>(f.member);
      w.ch('[');
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) w.ch(',');
        w.number(a[i]);
      }
      w.ch(']');
      break;
    }
  }
}

// tapDistanceText of the last distance written, for the same reason.
class TapTextMemo {
 public:
  const std::string& text(const TapDistance& t) {
    if (!valid_ || kind_ != t.kind || mm_ != t.mm || label_ != t.label) {
      text_ = tapDistanceText(t, Metric);
      kind_ = t.kind;
      mm_ = t.mm;
      label_ = t.label;
      valid_ = true;
    }
    return text_;
  }

 private:
  bool valid_ = false;
  TapDistance::Kind kind_{};
  double mm_ = 0;
  std::string label_, text_;
};

constexpr std::string_view kNullResults =
    "{\"dischargeCoefficient\":null,\"epsMin\":null,\"epsNor\":null,\"epsMax\":null,\"epsFE\":null,"
    "\"deviationMin\":null,\"deviationMax\":null,\"deviationFE\":null,\"tapDistUp\":null,\"tapDistDown\":null,"
    "\"pressureLossNor\":null,\"pressureLossFE\":null,\"roughnessLimitMax\":null,\"roughnessLimitMin\":null,"
    "\"segmentHeightFlow\":null,\"segmentHeight20\":null,\"edgeRadius\":null,\"velocityMin\":null,"
    "\"velocityNor\":null,\"velocityMax\":null,\"velocityFE\":null,\"reynoldsLow\":null,\"reynoldsHigh\":null,"
    "\"boreBelowLimit\":null,\"elementAdequate\":null,\"cavitationPossible\":null}";

// Bytes of the result object besides its numbers and tap texts: the names are
// about as long as kNullResults, and each of its 29 values is at most a number.
constexpr std::size_t kMaxResultBytes = kNullResults.size() + 32 * Writer::kMaxNumber;

// Writes the results object without its closing brace, so members can follow.
void writeResults(Writer& w, const Solution* s, std::string_view tapUp, std::string_view tapDown) {
  if (!s) return w.raw(kNullResults.substr(0, kNullResults.size() - 1));
  const DerivedResults& d = s->derived;
  w.raw("{\"dischargeCoefficient\":");
  w.number(s->C);
  w.raw(",\"epsMin\":");
  w.optional(s->epsMin);
  w.raw(",\"epsNor\":");
  w.optional(s->epsNor);
  w.raw(",\"epsMax\":");
  w.optional(s->epsMax);
  w.raw(",\"epsFE\":");
  w.optional(s->epsFE);
  w.raw(",\"deviationMin\":");
  w.optional(s->deviationMin);
  w.raw(",\"deviationMax\":");
  w.optional(s->deviationMax);
  w.raw(",\"deviationFE\":");
  w.optional(s->deviationFE);
  w.raw(",\"tapDistUp\":");
  w.string(tapUp);
  w.raw(",\"tapDistDown\":");
  w.string(tapDown);
  w.raw(",\"pressureLossNor\":");
  w.optional(d.pressureLossNor);
  w.raw(",\"pressureLossFE\":");
  w.optional(d.pressureLossFE);
  w.raw(",\"roughnessLimitMax\":");
  w.optional(d.roughnessLimitMax);
  w.raw(",\"roughnessLimitMin\":");
  w.number(d.roughnessLimitMin);
  w.raw(",\"segmentHeightFlow\":");
  w.optional(d.segmentHeightFlow);
  w.raw(",\"segmentHeight20\":");
  w.optional(d.segmentHeight20);
  w.raw(",\"edgeRadius\":");
  w.optional(d.edgeRadius);
  w.raw(",\"velocityMin\":");
  w.optional(d.velocity[LevelMin]);
  w.raw(",\"velocityNor\":");
  w.optional(d.velocity[LevelNor]);
  w.raw(",\"velocityMax\":");
  w.optional(d.velocity[LevelMax]);
  w.raw(",\"velocityFE\":");
  w.optional(d.velocity[LevelFE]);
  w.raw(",\"reynoldsLow\":{\"min\":");
  w.optional(d.reynoldsLow[LevelMin]);
  w.raw(",\"nor\":");
  w.optional(d.reynoldsLow[LevelNor]);
  w.raw(",\"max\":");
  w.optional(d.reynoldsLow[LevelMax]);
  w.raw(",\"fe\":");
  w.optional(d.reynoldsLow[LevelFE]);
  w.raw("},\"reynoldsHigh\":");
  w.optional(d.reynoldsHigh);
  w.raw(",\"boreBelowLimit\":");
  w.optional(d.boreBelowLimit);
  w.raw(",\"elementAdequate\":");
  w.optional(d.elementAdequate);
  w.raw(",\"cavitationPossible\":");
  w.optional(d.cavitationPossible);
}

}  // namespace

std::string printable(std::string_view s, std::size_t maxChars) {
  std::string out;
  std::size_t i = 0;
  for (std::size_t chars = 0; i < s.size() && chars < maxChars; ++chars) {
    const std::size_t len = utf8SequenceLength(s, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else if (len == 1 && static_cast<unsigned char>(s[i]) < 0x20) {
      out += ' ';
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  if (i < s.size()) out += "...";
  return out;
}

std::string invalidJsonReason(std::string_view parserMessage) {
  // Without the parser's "[json.exception.parse_error.101] " prefix.
  if (const auto p = parserMessage.find("] "); p != std::string_view::npos) parserMessage.remove_prefix(p + 2);
  return "invalid JSON: " + printable(parserMessage, 200);
}

std::string describe(const InputIssue& issue) {
  if (issue.member.empty()) return issue.reason;
  return issue.member + ": " + issue.reason;
}

std::optional<InputIssue> nulByteIssue(std::string_view text) {
  const auto nul = text.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  return InputIssue{"", "invalid JSON: a NUL byte at byte " + std::to_string(nul + 1)};
}

std::optional<InputIssue> readCase(std::string_view text, CalcCase& c) {
  const CalcCase initial = c;
  {
    CaseReader reader(c);
    switch (FastParser(text, reader).run()) {
      case FastParser::Done:
        return std::nullopt;
      case FastParser::Refused:
        return reader.issue;
      case FastParser::Unsupported:
        break;
    }
  }
  c = initial;
  // The fast parser refuses any NUL byte; the document parser would take one for the end.
  if (auto nul = nulByteIssue(text)) return nul;
  CaseReader reader(c);
  const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &reader);
  if (!ok) return reader.issue ? reader.issue : InputIssue{"", "invalid JSON"};
  return std::nullopt;
}

void writeOutput(std::string& out, const CalcCase& c, const Solution* solution, std::string_view moreResults) {
  const OutputLayout& l = layout();
  const auto fields = caseFields();
  thread_local NumberMemo memo;
  thread_local TapTextMemo upMemo, downMemo;
  std::string_view tapUp, tapDown;
  if (solution) {
    tapUp = upMemo.text(solution->tapUp);
    tapDown = downMemo.text(solution->tapDown);
  }
  std::size_t bound = 64 + l.maxCaseBytes + kMaxResultBytes + maxStringBytes(tapUp.size()) +
                      maxStringBytes(tapDown.size()) + moreResults.size();
  for (const auto& f : fields)
    if (const std::string* t = getText(c, f)) bound += maxStringBytes(t->size());

  const std::size_t start = out.size();
  out.resize(start + bound);
  Writer w(out.data() + start);
  w.raw("{\"case\":{");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    w.raw(l.prefix[i]);
    writeField(w, memo, i, c, fields[i]);
  }
  w.raw("},\"results\":");
  writeResults(w, solution, tapUp, tapDown);
  if (!moreResults.empty()) w.raw(moreResults);  // an empty view may hold no address for memcpy
  w.raw("}}");
  out.resize(static_cast<std::size_t>(w.end() - out.data()));
}

void writeError(std::string& out, int code, std::string_view message) {
  out += "{\"error\":{\"code\":";
  out += std::to_string(code);
  out += ",\"message\":";
  appendJsonString(out, message);
  out += "}}";
}

void appendJsonString(std::string& out, std::string_view s) {
  const std::size_t start = out.size();
  out.resize(start + maxStringBytes(s.size()));
  char* end = writeJsonString(out.data() + start, s);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace deprimo::casefile
