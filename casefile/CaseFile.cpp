#include "casefile/CaseFile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace deprimo::casefile {
namespace {

using ordered = nlohmann::ordered_json;

ordered uncertaintyObject(const uncertainty::Input& in) {
  ordered u;
  u["flowPercent"] = in.flowPercent;
  u["transmitterAccuracy"] = in.transmitterAccuracy;
  u["splitMode"] = in.splitMode;
  u["rangeability"] = in.rangeability;
  u["shortRun"] = in.shortRun;
  u["uncPipeDiam"] = in.uncPipeDiam;
  u["uncBoreDiam"] = in.uncBoreDiam;
  u["uncDensity"] = in.uncDensity;
  u["uncMolarMass"] = in.uncMolarMass;
  u["uncPressure"] = in.uncPressure;
  u["uncTemperature"] = in.uncTemperature;
  u["uncZ"] = in.uncZ;
  return u;
}

// The case object alone, as the calculator's output writes it.
std::string caseObjectText(const CalcCase& c) {
  std::string out;
  writeOutput(out, c, nullptr);
  constexpr std::string_view head = "{\"case\":";
  const std::size_t end = out.find("},\"results\":");
  return out.substr(head.size(), end + 1 - head.size());
}

}  // namespace

std::string uncertaintyMemberText(const uncertainty::Input& in) { return uncertaintyObject(in).dump(); }

std::string caseFileText(const CalcCase& c, const std::optional<uncertainty::Input>& uncertaintyInput,
                         const SavedApplication& application) {
  // Numbers keep the writer's shortest text, which reads back to the same value.
  ordered doc = ordered::parse(caseObjectText(c));
  if (uncertaintyInput) doc["uncertainty"] = uncertaintyObject(*uncertaintyInput);
  ordered app;
  app["version"] = application.version;
  app["saved"] = application.saved;
  ordered screens = ordered::object();
  for (const auto& [screen, texts] : application.screens) {
    ordered t = ordered::object();
    for (const auto& [control, text] : texts) t[control] = text;
    screens[screen] = std::move(t);
  }
  app["screens"] = std::move(screens);
  doc["application"] = std::move(app);
  // Texts the screens kept may hold bytes that are not UTF-8; they become U+FFFD.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<InputIssue> readCaseFile(const std::filesystem::path& file, CaseFile& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec || !fs::exists(status)) return InputIssue{"", "the file does not exist"};
  if (!fs::is_regular_file(status)) return InputIssue{"", "not a file"};
  const auto size = fs::file_size(file, ec);
  if (ec) return InputIssue{"", "the file cannot be read"};
  if (size > kMaxCaseFileBytes) return InputIssue{"", "the file is larger than 1 MiB"};

  std::ifstream in(file, std::ios::binary);
  if (!in) return InputIssue{"", "the file cannot be read"};
  std::string text;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Changed while it was read: refused rather than half read.
  if (in.peek() != std::char_traits<char>::eof()) return InputIssue{"", "the file changed while it was read"};
  if (text.empty()) return InputIssue{"", "the file is empty"};

  CaseFile read;
  if (auto bad = readInput(text, read.calc, read.request)) return bad;
  out = std::move(read);
  return std::nullopt;
}

std::vector<SavedCaseEntry> listSavedCases(const std::filesystem::path& folder, std::size_t maxFiles) {
  namespace fs = std::filesystem;
  std::vector<SavedCaseEntry> list;
  std::error_code ec;
  std::size_t read = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end && read < maxFiles; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json") continue;
    ++read;
    CaseFile cf;
    if (readCaseFile(p, cf)) continue;
    SavedCaseEntry e{p, cf.calc.tagText, cf.calc.elementType, {}};
    if (cf.request.application) e.saved = cf.request.application->saved;
    list.push_back(std::move(e));
  }
  std::sort(list.begin(), list.end(), [](const SavedCaseEntry& a, const SavedCaseEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.file < b.file;
  });
  return list;
}

}  // namespace deprimo::casefile
