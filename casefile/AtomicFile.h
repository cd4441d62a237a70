#pragma once
// Files that are replaced whole: a crash or a full disk leaves either the old
// file or the new one, never a mixture or nothing.

#include <filesystem>
#include <string>
#include <string_view>

namespace deprimo::casefile {

// Writes `bytes` to a new file in the folder of `file`, brings it to the disk
// and only then renames it over `file` (a symbolic link is followed, so the
// file it names is replaced or, when missing, created). Returns "" when
// written, else the reason; the old file is then untouched and no temporary
// file is left. Only a regular file is replaced: a character device is
// written in place, anything else (a pipe, a folder, a block device) is
// refused, and so are a file the user may not write and the program's own
// standard input or output.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace deprimo::casefile
