// Wall time of deprimo-calc --batch over 100 000 cases, measured as a whole
// process: start-up, JSON Lines parsing, the solves and the output writing.
//
// The calculator is the one built beside this program; DEPRIMO_CALC names
// another one. --write-input=FILE only writes the cases, for profiling the
// calculator by hand.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/CalcCase.h"
#include "engine/Catalogue.h"
#include "engine/Solver.h"

extern char** environ;

namespace deprimo {
namespace {

constexpr int kCases = 100000;

// ---- input ---------------------------------------------------------------

class Line {
 public:
  void add(std::string_view name, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7g", v);  // what a single-precision field holds
    member(name);
    text_ += buf;
  }
  void add(std::string_view name, int v) {
    member(name);
    text_ += std::to_string(v);
  }
  std::string finish() { return std::move(text_) + "}\n"; }

 private:
  void member(std::string_view name) {
    text_ += text_.empty() ? "{\"" : ",\"";
    text_ += name;
    text_ += "\":";
  }
  std::string text_;
};

struct Draw {
  std::mt19937_64 engine{20240611};
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
  bool chance(double p) { return uniform(0, 1) < p; }
};

// Elements whose ranges all cover D 100–500 mm and beta 0.35–0.7.
struct Element {
  int code;
  double typicalC;
};
constexpr Element kElements[] = {
    {element::FlangeRHG, 0.605},    {element::CornerRHG, 0.605},       {element::RadiusRHG, 0.605},
    {element::ISANozzle, 0.98},     {element::LongRadiusNozzle, 0.99}, {element::VenturiCast, 0.984},
};

// One case of the batch. Cases cycle through the three directions and the two
// fluids; sizes, conditions and flows vary so that each solve does real work.
std::string makeCase(int i, Draw& r) {
  const int direction = 1 + i % 3;
  const int fluid = (i / 3) % 2 == 0 ? Liquid : Gas;
  const Element& el = kElements[r.pick(std::size(kElements))];

  CalcCase c;  // only to reuse the engine's gas density and volume conversions
  c.fluidState = static_cast<std::int16_t>(fluid);
  c.pipeDiam20 = static_cast<float>(std::round(r.uniform(100, 500)));
  const bool volumeFlow = r.chance(0.3);
  const double beta = r.uniform(0.35, 0.7);
  const double frac = r.uniform(0.6, 0.9);  // normal over full-scale flow

  Line l;
  l.add("direction", direction);
  l.add("fluidState", fluid);
  l.add("flowKind", volumeFlow ? VolumeAtReference : MassFlow);
  l.add("elementType", el.code);
  l.add("pipeDiam20", static_cast<double>(c.pipeDiam20));
  l.add("pipeExpansion", 11.5e-6);
  l.add("elementExpansion", 16.5e-6);

  if (fluid == Liquid) {
    c.flowTemperature = static_cast<float>(r.uniform(10, 80));
    c.flowDensity = r.uniform(970, 999);
    c.flowViscosity = r.uniform(0.35, 1.3);
    c.refDensityLiquid = 998.2f;
    l.add("densityMode", 2);
    l.add("pressureBasis", 5);
    l.add("flowTemperature", static_cast<double>(c.flowTemperature));
    l.add("flowDensity", val(c.flowDensity));
    l.add("flowViscosity", val(c.flowViscosity));
    if (volumeFlow) l.add("refDensityLiquid", static_cast<double>(c.refDensityLiquid));
  } else {
    c.flowTemperature = static_cast<float>(r.uniform(5, 45));
    c.flowPressure = static_cast<float>(r.uniform(1000, 6000));
    c.refTemperature = 20;
    c.refPressure = 101.325f;
    c.refDensityGas = static_cast<float>(r.uniform(0.72, 0.85));
    c.zFlow = static_cast<float>(r.uniform(0.88, 0.98));
    c.zRef = 0.998f;
    computeGasDensity(c);
    l.add("densityMode", 4);
    l.add("pressureBasis", 1);
    l.add("flowTemperature", static_cast<double>(c.flowTemperature));
    l.add("flowPressure", static_cast<double>(c.flowPressure));
    l.add("refTemperature", static_cast<double>(c.refTemperature));
    l.add("refPressure", static_cast<double>(c.refPressure));
    l.add("refDensityGas", static_cast<double>(c.refDensityGas));
    l.add("zFlow", static_cast<double>(c.zFlow));
    l.add("zRef", static_cast<double>(c.zRef));
    l.add("isentropicExponent", 1.3);
    l.add("flowViscosity", r.uniform(0.0105, 0.012));
  }

  auto flowMember = [&](const char* mass, const char* volume, double qm) {
    if (!volumeFlow) {
      l.add(mass, qm);
      return;
    }
    const double qv = fluid == Liquid ? qm / c.refDensityLiquid : gasMassToVolume(c, qm);
    l.add(volume, qv);
  };

  // Flows that an element of this beta passes at a differential pressure dp.
  const double D = c.pipeDiam20;
  const double ceBeta2 = el.typicalC * beta * beta / std::sqrt(1 - std::pow(beta, 4));
  auto massFlowAt = [&](double dp) { return ceBeta2 * kFlowConstant * D * D * std::sqrt(dp * val(c.flowDensity)); };

  const double dpFE = r.uniform(10000, 50000);
  if (direction == DirBore) {
    const double qFE = massFlowAt(dpFE);
    l.add("dpDesign", dpFE);
    flowMember("massFlowFE", "volFlowFE", qFE);
    flowMember("massFlowNor", "volFlowNor", frac * qFE);
    if (r.chance(0.5)) {
      flowMember("massFlowMin", "volFlowMin", 0.3 * qFE);
      flowMember("massFlowMax", "volFlowMax", 0.95 * qFE);
    }
    const bool hole = drainVentOffered(el.code, fluid) && r.chance(0.2);
    l.add("drainVentMode", hole ? (fluid == Liquid ? VentCalculated : DrainCalculated) : NoDrainVent);
  } else {
    l.add("boreDiam20", std::round(beta * D * 100) / 100);
    l.add("drainVentMode", NoDrainVent);
    if (direction == DirFlow) {
      l.add("dpDesign", frac * frac * dpFE);
      l.add("dpFE", dpFE);
    } else {
      const double qFE = massFlowAt(dpFE);
      flowMember("massFlowFE", "volFlowFE", qFE);
      flowMember("massFlowNor", "volFlowNor", frac * qFE);
    }
  }
  return l.finish();
}

bool writeInput(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  Draw r;
  for (int i = 0; i < kCases; ++i) out << makeCase(i, r);
  return static_cast<bool>(out);
}

// ---- running the calculator ---------------------------------------------

struct Run {
  bool started = false;
  int exitStatus = -1;
  double childCpuSeconds = 0;
};

// Starts `calc --batch input` with its standard output on outFd.
pid_t spawnBatch(const std::string& calc, const std::string& input, int outFd, int closeFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
  std::string arg0 = calc, arg1 = "--batch", arg2 = input;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawn(&pid, calc.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

Run waitBatch(pid_t pid) {
  Run run;
  if (pid < 0) return run;
  run.started = true;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.childCpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return run;
}

Run runToNull(const std::string& calc, const std::string& input) {
  const int devNull = open("/dev/null", O_WRONLY);
  const pid_t pid = spawnBatch(calc, input, devNull);
  close(devNull);
  return waitBatch(pid);
}

// A batch of error lines would time the parser alone: every case must solve.
// Reads the results through a pipe, so no copy of them lands on disk.
bool checkBatch(const std::string& calc, const std::string& input) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = spawnBatch(calc, input, fds[1], fds[0]);
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char* line = nullptr;
  std::size_t capacity = 0;
  int lines = 0, errors = 0;
  while (getline(&line, &capacity, out) > 0) {
    ++lines;
    if (std::string_view(line).starts_with("{\"error\"") && ++errors <= 5)
      std::fprintf(stderr, "line %d: %s", lines, line);
  }
  std::free(line);
  std::fclose(out);
  const Run run = waitBatch(pid);
  if (!run.started) {
    std::fprintf(stderr, "could not start %s\n", calc.c_str());
    return false;
  }
  if (run.exitStatus != 0 || lines != kCases || errors != 0) {
    std::fprintf(stderr, "%s --batch: exit status %d, %d lines for %d cases, %d of them errors\n", calc.c_str(),
                 run.exitStatus, lines, kCases, errors);
    return false;
  }
  return true;
}

void batch(benchmark::State& state, const std::string& calc, const std::string& input) {
  double cpu = 0;
  for (auto _ : state) {
    const Run run = runToNull(calc, input);
    if (run.exitStatus != 0) {
      state.SkipWithError("the calculator failed");
      break;
    }
    cpu += run.childCpuSeconds;
  }
  state.SetItemsProcessed(state.iterations() * kCases);
  state.counters["process_cpu_s"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
}

}  // namespace
}  // namespace deprimo

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  constexpr std::string_view kWriteInput = "--write-input=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(kWriteInput)) return deprimo::writeInput(std::string(arg.substr(kWriteInput.size()))) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const char* env = std::getenv("DEPRIMO_CALC");
  const std::string calc = env && *env ? env : DEPRIMO_CALC_PATH;
  if (access(calc.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no calculator at %s\n", calc.c_str());
    return 1;
  }

  std::string dirTemplate = (fs::temp_directory_path() / "deprimo-batch-XXXXXX").string();
  if (!mkdtemp(dirTemplate.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = dirTemplate;
  const fs::path input = dir / "cases.jsonl";

  int rc = 1;
  if (!deprimo::writeInput(input)) {
    std::fprintf(stderr, "could not write %s\n", input.c_str());
  } else if (deprimo::checkBatch(calc, input.string())) {  // untimed; also warms the file cache
    benchmark::RegisterBenchmark("batch100k", deprimo::batch, calc, input.string())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    rc = 0;
  }
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return rc;
}
