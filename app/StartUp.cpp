#include "app/StartUp.h"

namespace deprimo {

std::optional<std::string> dataRootArgument(std::span<const std::string> args) {
  std::optional<std::string> found;
  const std::string_view option = kDataRootOption;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == option) {
      if (i + 1 < args.size()) found = args[++i];
    } else if (a.size() > option.size() && a.starts_with(option) && a[option.size()] == '=') {
      found = std::string(a.substr(option.size() + 1));
    }
  }
  return found;
}

std::filesystem::path chooseDataRoot(const std::optional<std::string>& commandLine,
                                     const std::optional<std::string>& environment,
                                     const std::filesystem::path& platformDefault) {
  if (commandLine && !commandLine->empty()) return std::filesystem::path(*commandLine);
  if (environment && !environment->empty()) return std::filesystem::path(*environment);
  return platformDefault;
}

StartUpResult startUp(const std::filesystem::path& dataRoot, CalcCase& c, ShellState& shell) {
  StartUpResult result;
  shell.dataRoot = dataRoot;
  shell.dataFolder = dataRoot / kDataFolderName;

  std::error_code ec;
  if (!std::filesystem::is_directory(shell.dataFolder, ec)) {
    std::filesystem::create_directories(shell.dataFolder, ec);
  }
  result.dataFolderReady = std::filesystem::is_directory(shell.dataFolder, ec);
  result.folderError = ec;

  DefaultsRecord record;
  if (result.dataFolderReady) {
    DefaultsReadResult read = readDefaults(shell.dataFolder / kDefaultsFileName);
    result.defaultsState = read.state;
    record = std::move(read.record);
  }
  shell.defaults = record;
  shell.naturalGasPreset = record.naturalGasPreset;
  shell.industrialGasPreset = record.industrialGasPreset;
  applyDefaults(record, c);
  shell.helpFile = helpFileName(c.language).value_or("");
  return result;
}

void forcePortuguese(CalcCase& c, ShellState& shell) {
  if (c.language == Portuguese) return;
  c.language = Portuguese;
  shell.helpFile = *helpFileName(Portuguese);
}

}  // namespace deprimo
