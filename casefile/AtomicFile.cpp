#include "casefile/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace deprimo::casefile {
namespace {

std::string systemError(const char* what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

#ifndef _WIN32
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string writeInPlace(const std::filesystem::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return systemError("cannot write", target, errno);
  const bool ok = writeAll(fd, bytes);
  const int error = ok ? 0 : (errno != 0 ? errno : EIO);
  ::close(fd);
  return ok ? std::string() : systemError("cannot write", target, error);
}
#endif

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = file;
  // A link, dangling or not, names the file to write, as it does for a shell's ">".
  for (int depth = 0; depth < 40 && fs::is_symlink(target, ec); ++depth) {
    const fs::path to = fs::read_symlink(target, ec);
    if (ec) break;
    target = to.is_absolute() ? to : target.parent_path() / to;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
#ifndef _WIN32
  // Only a regular file is replaced by a rename: a device, a pipe or a
  // folder in its place would be lost. A character device is written in
  // place (a terminal, /dev/null); a pipe could wait for a reader forever.
  // The kernel follows the links, /dev/stdout's too.
  if (struct stat st {}; ::stat(file.c_str(), &st) == 0) {
    if (S_ISCHR(st.st_mode)) return writeInPlace(file, bytes);
    if (!S_ISREG(st.st_mode)) return file.string() + " is not a regular file";
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      if (struct stat s {}; ::fstat(stream, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino)
        return file.string() + " is the program's own " + (stream == STDIN_FILENO ? "input" : "output");
    // A file the user may not write stays as it is, though its folder would allow a rename.
    if (::access(file.c_str(), W_OK) != 0) return systemError("cannot write", file, errno);
  }
#endif

  // A name no other writer picks: this process and a counter.
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  const auto pid = _getpid();
#else
  const auto pid = ::getpid();
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temp = folder / (target.filename().string() + ".new-" + std::to_string(pid) + "-" +
                                    std::to_string(counter++));
#ifdef _WIN32
    std::FILE* f = _wfopen(temp.c_str(), L"wbx");
    if (!f) {
      if (errno == EEXIST) continue;
      return systemError("cannot create", temp, errno);
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int error = errno;
    std::fclose(f);
    if (!ok) {
      fs::remove(temp, ec);
      return systemError("cannot write", temp, error);
    }
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      return "cannot replace " + target.string() + ": " + ec.message();
    }
#else
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return systemError("cannot create", temp, errno);
    }
    struct stat old {};
    bool ok = ::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      ::unlink(temp.c_str());
      return systemError("cannot write", temp, writeError);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      return systemError("cannot replace", target, error);
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
#endif
    return {};
  }
  return "cannot find a free temporary name in " + folder.string();
}

}  // namespace deprimo::casefile
