#pragma once
// Files that are replaced whole: a crash or a full disk leaves either the old
// file or the new one, never a mixture or nothing.

#include <filesystem>
#include <string>
#include <string_view>

namespace deprimo::casefile {

// Writes `bytes` to a new file in the folder of `file`, brings it to the disk
// and only then renames it over `file` (a symbolic link is followed, so the
// file it names is replaced). Returns "" when written, else the system's
// reason; the old file is then untouched and no temporary file is left.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace deprimo::casefile
