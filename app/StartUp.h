#pragma once
// Program start: the data root, the data folder, the defaults file, the
// language and unit system, the help page.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "app/DefaultsRecord.h"
#include "app/Shell.h"
#include "engine/CalcCase.h"

namespace deprimo {

inline constexpr const char* kDataRootOption = "--data-root";
inline constexpr const char* kDataRootVariable = "DEPRIMO_DATA_ROOT";

// The value of "--data-root DIR" or "--data-root=DIR"; the last one counts.
std::optional<std::string> dataRootArgument(std::span<const std::string> args);

// The command line wins over the environment, which wins over the platform's
// default; empty values count as absent.
std::filesystem::path chooseDataRoot(const std::optional<std::string>& commandLine,
                                     const std::optional<std::string>& environment,
                                     const std::filesystem::path& platformDefault);

struct StartUpResult {
  bool dataFolderReady = false;
  std::error_code folderError;
  DefaultsFileState defaultsState = DefaultsFileState::Unreadable;
};

// Creates <dataRoot>/DEPRARQ when missing, reads the defaults (creating an
// empty file when missing) and applies them to the shell and the case. When
// the folder cannot be made the built-in defaults serve.
StartUpResult startUp(const std::filesystem::path& dataRoot, CalcCase& c, ShellState& shell);

// The language forced by the start screen's hidden Portuguese option.
void forcePortuguese(CalcCase& c, ShellState& shell);

}  // namespace deprimo
