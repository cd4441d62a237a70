// deprimo-defaults: shows and changes the installation's defaults record, the
// one file the application reads at start-up and never writes.

#include <QApplication>
#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "app/StartUp.h"
#include "defaults/DefaultsDialog.h"
#include "defaults/DefaultsFields.h"
#include "deprimo/Version.h"

namespace {

namespace fs = std::filesystem;
using namespace deprimo;

constexpr const char* kUsage =
    "Usage: deprimo-defaults [--data-root DIR] [OPTION]...\n"
    "  or:  deprimo-defaults --help | --version\n"
    "\n"
    "Shows or changes DEPRARQ/DEPRIMO.INI, the defaults DEPRIMO reads at start-up.\n"
    "Without options, on a display, a dialog edits them. --set and --preset may\n"
    "be given more than once; nothing is written unless every value is accepted.\n"
    "\n"
    "  --show                 print the record as JSON (after any change)\n"
    "  --set FIELD=VALUE      e.g. language=2 (English), unitSystem=2 (US units);\n"
    "                         a value outside the field's list is refused and listed\n"
    "  --preset FAMILY N      composition preset N (1-5) of natural or industrial gas,\n"
    "  --composition FILE     from a JSON array of mole percentages adding up to 100\n"
    "  --data-root DIR        the folder holding DEPRARQ (also DEPRIMO_DATA_ROOT)\n"
    "  --help                 print this text and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read or written, 2 a refused option or value.\n";

struct PresetRequest {
  GasFamily family = GasFamily::Natural;
  int option = 0;
  std::string file;
};

struct Request {
  bool show = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> assignments;
  std::vector<PresetRequest> presets;
  bool anyOption() const { return show || help || version || !assignments.empty() || !presets.empty(); }
};

// Reads the options; returns the reason when they make no sense.
std::optional<std::string> parse(const std::vector<std::string>& args, Request& r) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    if (a == kDataRootOption) {
      ++i;  // read by dataRootArgument
    } else if (a.starts_with(std::string(kDataRootOption) + "=")) {
    } else if (a == "--show") {
      r.show = true;
    } else if (a == "--help" || a == "-h") {
      r.help = true;
    } else if (a == "--version") {
      r.version = true;
    } else if (a == "--set") {
      if (!hasNext) return "--set needs FIELD=VALUE";
      r.assignments.push_back(args[++i]);
    } else if (a.starts_with("--set=")) {
      r.assignments.push_back(a.substr(6));
    } else if (a == "--preset") {
      if (i + 2 >= args.size()) return "--preset needs natural or industrial and a number 1 to 5";
      PresetRequest p;
      const std::string& family = args[++i];
      if (family == "natural") p.family = GasFamily::Natural;
      else if (family == "industrial") p.family = GasFamily::Industrial;
      else return "--preset takes natural or industrial, got \"" + family + "\"";
      const std::string& n = args[++i];
      if (n.size() != 1 || n[0] < '1' || n[0] > '5') return "--preset " + family + " takes a number 1 to 5, got \"" + n + "\"";
      p.option = n[0] - '0';
      r.presets.push_back(p);
    } else if (a == "--composition") {
      if (!hasNext) return "--composition needs a file";
      if (r.presets.empty() || !r.presets.back().file.empty()) return "--composition belongs after --preset FAMILY N";
      r.presets.back().file = args[++i];
    } else {
      return "unknown option \"" + a + "\"";
    }
  }
  for (const PresetRequest& p : r.presets)
    if (p.file.empty()) return "--preset needs --composition FILE.json";
  return std::nullopt;
}

std::optional<nlohmann::json> readJson(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file;
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = file + " is not JSON: " + e.what();
    return std::nullopt;
  }
}

bool hasDisplay() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
#endif
}

int fail(int status, const std::string& message) {
  std::cerr << "deprimo-defaults: " << message << "\n";
  return status;
}

int runCommandLine(const Request& request, const fs::path& file) {
  // Everything is checked before anything is written: one refused value
  // leaves the file as it was.
  std::vector<std::string> refused;
  const DefaultsReadResult read = readDefaultsWithoutCreating(file);
  if (read.state == DefaultsFileState::Unreadable) return fail(1, "cannot read " + file.string());
  DefaultsRecord record = read.record;
  // Such a value is not used, and so never written back.
  for (const DefaultsFieldReplaced& f : read.replaced)
    std::cerr << "deprimo-defaults: " << file.string() << ": " << f.field << " " << f.value
              << " is outside its list; " << f.builtIn << " is used\n";
  for (const std::string& a : request.assignments)
    if (auto why = defaults::applyAssignment(record, a)) refused.push_back(*why);
  for (const PresetRequest& p : request.presets) {
    std::string error;
    const auto json = readJson(p.file, error);
    if (!json) refused.push_back(error);
    else if (auto why = defaults::applyPreset(record, p.family, p.option, *json)) refused.push_back(p.file + ": " + *why);
  }
  if (!refused.empty()) {
    for (const std::string& why : refused) std::cerr << "deprimo-defaults: " << why << "\n";
    return 2;
  }

  if (!request.assignments.empty() || !request.presets.empty()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const DefaultsWriteResult written = writeDefaultsRecord(file, record);
    if (!written.written) return fail(1, written.error);
  }
  if (request.show) {
    std::cout << defaults::showText(record) << std::flush;
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
      const int why = errno != 0 ? errno : EIO;
      return fail(1, std::string("cannot write standard output: ") + std::strerror(why));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is a failed write with a message, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv, argv + argc);
  Request request;
  if (auto why = parse(args, request)) {
    std::cerr << "deprimo-defaults: " << *why << "\n" << kUsage;
    return 2;
  }
  if (request.help) {
    std::cout << kUsage;
    return 0;
  }
  if (request.version) {
    std::cout << "deprimo-defaults " << kVersion << "\n" << kCopyrightLines;
    return 0;
  }
  const bool dialog = !request.anyOption();
  if (dialog && !hasDisplay()) {
    std::cerr << "deprimo-defaults: no display for the dialog; use --show and --set\n" << kUsage;
    return 2;
  }

  // The same application name as DEPRIMO, so the platform's data location is the same.
  std::unique_ptr<QCoreApplication> qt =
      dialog ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName("DEPRIMO");
  const fs::path root = chooseDataRoot(dataRootArgument(args), dataRootFromEnvironment(), platformDataRoot());
  const fs::path file = defaults::defaultsFile(root);
  if (!dialog) return runCommandLine(request, file);

  defaults::DefaultsDialog window(file);
  if (!window.load()) return 1;
  window.exec();
  return 0;
}
