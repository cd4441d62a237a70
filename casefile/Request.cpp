#include "casefile/Request.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace deprimo::casefile {
namespace {

using nlohmann::json;

constexpr std::string_view kMember = "uncertainty";
constexpr std::string_view kApplication = "application";
constexpr int kMaxPoints = 1000;
// Far beyond what the screens save; a file that needs more is not ours.
constexpr std::size_t kMaxScreens = 64;
constexpr std::size_t kMaxTextsPerScreen = 1000;
constexpr std::size_t kMaxTextBytes = 4096;

// Nesting deeper than this is refused by the case reader anyway; keeping such
// input off the document parser bounds its recursion.
bool shallow(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\') ++i;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '{' || ch == '[') {
      if (++depth > 8) return false;
    } else if (ch == '}' || ch == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<InputIssue> issue(const std::string& name, std::string reason) {
  return InputIssue{std::string(kMember) + "." + name, std::move(reason)};
}

std::optional<InputIssue> readPercent(const std::string& name, const json& v, std::vector<double>& out) {
  if (!v.is_number()) return issue(name, "wrong type: a number or an array of numbers is expected");
  const double q = v.get<double>();
  if (!std::isfinite(q) || q < 0 || q > 100) return issue(name, "must lie between 0 and 100");
  out.push_back(q);
  return std::nullopt;
}

std::optional<InputIssue> readNumber(const std::string& name, const json& v, double min, double max, double& out) {
  if (!v.is_number()) return issue(name, "wrong type: a number is expected");
  const double x = v.get<double>();
  if (!std::isfinite(x) || x < min || x > max)
    return issue(name, "must lie between " + json(min).dump() + " and " + json(max).dump());
  out = x;
  return std::nullopt;
}

std::optional<InputIssue> readCode(const std::string& name, const json& v, int& out) {
  if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 3)
    return issue(name, "must be a code from 1 to 3");
  out = static_cast<int>(v.get<long long>());
  return std::nullopt;
}

std::optional<InputIssue> readUncertainty(const json& u, UncertaintyRequest& r) {
  if (!u.is_object()) return InputIssue{std::string(kMember), "wrong type: an object is expected"};
  for (const auto& [name, v] : u.items()) {
    std::optional<InputIssue> bad;
    uncertainty::Input& in = r.input;
    if (name == "flowPercent") {
      if (v.is_array()) {
        if (v.empty() || v.size() > kMaxPoints) bad = issue(name, "an array of 1 to 1000 percentages is expected");
        for (std::size_t i = 0; !bad && i < v.size(); ++i) bad = readPercent(name, v[i], r.flowPercents);
      } else {
        bad = readPercent(name, v, r.flowPercents);
      }
    } else if (name == "transmitterAccuracy") {
      bad = readNumber(name, v, 0, 100, in.transmitterAccuracy);
    } else if (name == "splitMode") {
      bad = readCode(name, v, in.splitMode);
    } else if (name == "rangeability") {
      bad = readCode(name, v, in.rangeability);
    } else if (name == "shortRun") {
      if (!v.is_boolean()) bad = issue(name, "wrong type: a boolean is expected");
      else in.shortRun = v.get<bool>();
    } else if (name == "uncPipeDiam") {
      bad = readNumber(name, v, 0, 100, in.uncPipeDiam);
    } else if (name == "uncBoreDiam") {
      bad = readNumber(name, v, 0, 100, in.uncBoreDiam);
    } else if (name == "uncDensity") {
      bad = readNumber(name, v, 0, 100, in.uncDensity);
    } else if (name == "uncMolarMass") {
      bad = readNumber(name, v, 0, 100, in.uncMolarMass);
    } else if (name == "uncPressure") {
      bad = readNumber(name, v, 0, 100, in.uncPressure);
    } else if (name == "uncTemperature") {
      bad = readNumber(name, v, 0, 100, in.uncTemperature);
    } else if (name == "uncZ") {
      bad = readNumber(name, v, 0, 100, in.uncZ);
    } else {
      bad = issue(name, "unknown member");
    }
    if (bad) return bad;
  }
  if (r.flowPercents.empty()) r.flowPercents.push_back(r.input.flowPercent);
  return std::nullopt;
}

std::optional<InputIssue> appIssue(const std::string& name, std::string reason) {
  return InputIssue{printable(std::string(kApplication) + "." + name, 96), std::move(reason)};
}

std::optional<InputIssue> readText(const std::string& name, const json& v, std::string& out) {
  if (!v.is_string()) return appIssue(name, "wrong type: a string is expected");
  out = v.get<std::string>();
  if (out.size() > kMaxTextBytes) return appIssue(name, "longer than 4096 bytes");
  return std::nullopt;
}

std::optional<InputIssue> readApplication(const json& a, SavedApplication& out) {
  if (!a.is_object()) return InputIssue{std::string(kApplication), "wrong type: an object is expected"};
  for (const auto& [name, v] : a.items()) {
    if (name == "version") {
      if (auto bad = readText(name, v, out.version)) return bad;
    } else if (name == "saved") {
      if (auto bad = readText(name, v, out.saved)) return bad;
    } else if (name == "screens") {
      if (!v.is_object()) return appIssue(name, "wrong type: an object is expected");
      if (v.size() > kMaxScreens) return appIssue(name, "more than 64 screens");
      for (const auto& [screen, texts] : v.items()) {
        const std::string where = name + "." + screen;
        if (!texts.is_object()) return appIssue(where, "wrong type: an object is expected");
        if (texts.size() > kMaxTextsPerScreen) return appIssue(where, "more than 1000 texts");
        auto& kept = out.screens[screen];
        for (const auto& [control, text] : texts.items())
          if (auto bad = readText(where + "." + control, text, kept[control])) return bad;
      }
    } else {
      return appIssue(name, "unknown member");
    }
  }
  return std::nullopt;
}

// One pass over a document that holds the uncertainty member, before it is
// built: the document parser would keep the last of two equal keys, and on a
// fault the case reader would stop at "uncertainty" as an unknown member. A
// fault is named by the member being read, as the case reader names it.
class DocumentCheck {
 public:
  std::optional<InputIssue> issue;
  bool objectAtTop = true;

  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(json::number_integer_t) { return value(); }
  bool number_unsigned(json::number_unsigned_t) { return value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return value(); }
  bool string(json::string_t&) { return value(); }
  bool binary(json::binary_t&) { return value(); }
  bool start_object(std::size_t) { return open(); }
  bool start_array(std::size_t) { return open(); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& k) {
    if (depth_ == 1) {
      top_ = k;
      topPending_ = true;
      innerPending_ = false;
    } else if (depth_ == 2 && (top_ == kMember || top_ == kApplication)) {
      inner_ = k;
      innerPending_ = true;
    }
    path_.resize(static_cast<std::size_t>(depth_ - 1));
    path_.push_back(k);
    // Every level of the two members the document parser reads; the case
    // reader checks its own members.
    if (depth_ > 1 && top_ != kMember && top_ != kApplication) return true;
    return unseen(seen_.back(), k, pathName());
  }

  bool parse_error(std::size_t, const std::string&, const json::exception& ex) {
    std::string member;
    if (topPending_)
      member = innerPending_ && (top_ == kMember || top_ == kApplication) ? top_ + "." + inner_ : top_;
    issue = InputIssue{printable(member, kMaxShownName), invalidJsonReason(ex.what())};
    return false;
  }

 private:
  static constexpr std::size_t kMaxShownName = 64;

  std::string pathName() const {
    std::string name;
    for (const std::string& p : path_) name += (name.empty() ? "" : ".") + p;
    return name;
  }

  bool unseen(std::vector<std::string>& seen, const std::string& k, const std::string& name) {
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
      issue = InputIssue{printable(name, kMaxShownName), "given more than once"};
      return false;
    }
    seen.push_back(k);
    return true;
  }

  bool value() {
    if (depth_ == 0) return objectAtTop = false;
    finished();
    return true;
  }

  bool open() {
    if (depth_ == 0 && started_) return objectAtTop = false;
    started_ = true;
    if (++depth_ > kMaxDepth) {
      // Deeper inside another member, the case reader names it.
      if (top_ == kMember || top_ == kApplication)
        issue = InputIssue{printable(pathName(), kMaxShownName), "nested deeper than 8 levels"};
      return false;
    }
    seen_.emplace_back();
    return true;
  }

  bool close() {
    --depth_;
    seen_.pop_back();
    if (path_.size() > static_cast<std::size_t>(depth_)) path_.resize(static_cast<std::size_t>(depth_));
    finished();
    return true;
  }

  // The value of the member at the current depth is complete.
  void finished() {
    if (depth_ == 1) topPending_ = false;
    if (depth_ == 2) innerPending_ = false;
  }

  static constexpr int kMaxDepth = 8;
  int depth_ = 0;
  bool started_ = false;
  std::string top_, inner_;
  bool topPending_ = false, innerPending_ = false;
  std::vector<std::vector<std::string>> seen_;  // keys of each open object or array
  std::vector<std::string> path_;               // the keys leading to the value being read
};

}  // namespace

std::optional<InputIssue> readInput(std::string_view text, CalcCase& c, Request& request) {
  // Most inputs have neither member and take the case reader alone.
  const bool named = text.find("\"uncertainty\"") != std::string_view::npos ||
                     text.find("\"application\"") != std::string_view::npos;
  if (!named) return readCase(text, c);
  if (auto nul = nulByteIssue(text)) return nul;
  // The event parser keeps no recursion; it refuses what the document parser
  // should not build (too deep) and what it would lose (a repeated key).
  DocumentCheck check;
  if (!json::sax_parse(text.data(), text.data() + text.size(), &check)) {
    if (check.issue) return check.issue;
    return readCase(text, c);  // not an object, or too deep elsewhere
  }
  if (!shallow(text)) return readCase(text, c);
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  const std::string unc(kMember), app(kApplication);
  if (doc.is_discarded() || !doc.is_object() || (!doc.contains(unc) && !doc.contains(app))) return readCase(text, c);

  std::optional<UncertaintyRequest> r;
  if (doc.contains(unc)) {
    r.emplace();
    if (auto bad = readUncertainty(doc.at(unc), *r)) return bad;
    doc.erase(unc);
  }
  std::optional<SavedApplication> saved;
  if (doc.contains(app)) {
    saved.emplace();
    if (auto bad = readApplication(doc.at(app), *saved)) return bad;
    doc.erase(app);
  }
  if (auto bad = readCase(doc.dump(), c)) return bad;  // the parser accepted only valid UTF-8
  request.uncertainty = std::move(r);
  request.application = std::move(saved);
  return std::nullopt;
}

}  // namespace deprimo::casefile
