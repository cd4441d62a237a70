#pragma once
// Scenario files: a fresh program per scenario, driven offscreen by steps
// named after the layout's controls, with expectations on what it shows.
// Needs a QApplication; the caller makes it.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace deprimo::scenario {

struct ScenarioResult {
  std::string name;
  bool passed = false;
  // For a failure: the step, what was expected and what was there.
  std::string failure;
};

// Every scenario in a JSON text: one object, or an array of them. `label`
// (usually the file name) is used when the text itself cannot be read;
// `folder` holds the files its "put" steps name (usually the file's folder).
std::vector<ScenarioResult> runScenarioText(const std::string& json, const std::string& label,
                                            const std::filesystem::path& folder = {});

// Runs the files, prints one line per failing scenario and the totals.
// The number of failed scenarios; a file that cannot be read counts as one.
int runScenarioFiles(const std::vector<std::filesystem::path>& files, std::ostream& out);

}  // namespace deprimo::scenario
