#include "cli/Batch.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace deprimo::cli {
namespace {

constexpr std::size_t kChunkRecords = 256;
constexpr std::size_t kReadBytes = 1 << 16;

// Reports how far a long batch has come, on a terminal only: after two
// seconds, twice a second, on one line that the end completes.
class Progress {
 public:
  explicit Progress(bool csv) : on_(isatty(STDERR_FILENO) == 1), what_(csv ? "rows" : "lines") {}

  void update(std::size_t answered) {
    if (!on_) return;
    const auto now = Clock::now();
    if (now < next_) return;
    next_ = now + std::chrono::milliseconds(500);
    std::fprintf(stderr, "\rdeprimo-calc: %zu %s answered", answered, what_);
    shown_ = true;
  }

  void finish(std::size_t answered) {
    if (shown_) std::fprintf(stderr, "\rdeprimo-calc: %zu %s answered\n", answered, what_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool on_;
  const char* what_;
  bool shown_ = false;
  Clock::time_point next_ = Clock::now() + std::chrono::seconds(2);
};

// A reader on the other end of a pipe or terminal waits for each answer;
// into a regular file the buffer can fill first.
bool outputWaitedFor() {
  struct stat st {};
  return fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode);
}

struct Chunk {
  std::string text;
  std::vector<std::size_t> tooLong;
  std::size_t first = 0;
  std::string out;
  bool failed = false;
};

void answerChunk(Chunk& chunk, bool csv, char separator, const AnswerRecord& answer) {
  chunk.out.clear();
  const auto records = splitRecords(chunk.text, csv, separator);
  std::size_t t = 0;
  bool ok = true;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const bool tooLong = t < chunk.tooLong.size() && chunk.tooLong[t] == k;
    if (tooLong) ++t;
    ok = answer(records[k], chunk.first + k, tooLong, chunk.out) && ok;
  }
  chunk.failed = !ok;
}

// False, with errno, when stdout took not all of it (a full disk, a closed pipe).
bool write(const std::string& s, bool flush) {
  if (!s.empty() && std::fwrite(s.data(), 1, s.size(), stdout) != s.size()) return false;
  return !flush || std::fflush(stdout) == 0;
}

// The first failed write stops the batch: what follows would be lost too.
struct WriteState {
  std::atomic<bool> failed{false};
  int error = 0;
  void fail() {
    error = errno != 0 ? errno : EIO;
    failed = true;
  }
};

}  // namespace

bool RecordReader::ready() const {
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

bool RecordReader::fill() {
  const std::size_t old = pending_.size();
  pending_.resize(old + kReadBytes);
  ssize_t n;
  do n = read(fd_, pending_.data() + old, kReadBytes);
  while (n < 0 && errno == EINTR);
  pending_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  if (n < 0) failed_ = true;
  return n > 0;
}

std::size_t RecordReader::next(std::string& text, std::vector<std::size_t>& tooLong, std::size_t maxRecords) {
  text.clear();
  tooLong.clear();
  std::size_t records = 0;
  for (;;) {
    std::size_t start = 0;  // of the partial record in pending_
    std::size_t i = scanned_;
    while (i < pending_.size() && records < maxRecords) {
      const char ch = pending_[i++];
      const bool ends = csv_ ? csv_state_.endsRecord(ch) : ch == '\n';
      if (skipping_) {
        if (ends) skipping_ = false;
        start = i;
      } else if (ends) {
        text.append(pending_, start, i - start);
        start = i;
        ++records;
      } else if (i - start > kMaxRecordBytes) {
        tooLong.push_back(records++);
        text += '\n';
        skipping_ = true;
        start = i;
      }
    }
    pending_.erase(0, start);
    scanned_ = i - start;
    if (records == maxRecords) return records;
    if (eof_) {
      if (!pending_.empty() && !skipping_) {
        text += pending_;
        ++records;
      }
      pending_.clear();
      scanned_ = 0;
      return records;
    }
    if (records > 0 && !ready()) return records;
    if (!fill()) eof_ = true;
  }
}

std::vector<std::string_view> splitRecords(std::string_view text, bool csv, char separator) {
  std::vector<std::string_view> records;
  CsvScanner scanner(separator);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (csv ? scanner.endsRecord(text[i]) : text[i] == '\n') {
      records.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size()) records.push_back(text.substr(start));
  return records;
}

StreamResult streamBatch(RecordReader& reader, bool csv, std::size_t firstNumber, const AnswerRecord& answer) {
  const bool flushEach = outputWaitedFor();
  Progress progress(csv);
  StreamResult result;
  std::size_t answered = 0;
  const std::size_t workers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 16);

  WriteState output;
  if (workers == 1) {
    Chunk chunk;
    chunk.first = firstNumber;
    while (const std::size_t n = reader.next(chunk.text, chunk.tooLong, kChunkRecords)) {
      answerChunk(chunk, csv, reader.separator(), answer);
      if (!write(chunk.out, flushEach)) {
        output.fail();
        break;
      }
      if (chunk.failed) result.allAnswered = false;
      chunk.first += n;
      progress.update(answered += n);
    }
    progress.finish(answered);
    result.readFailed = reader.failed();
    result.writeFailed = output.failed;
    result.writeError = output.error;
    return result;
  }

  // Chunk i lives in slot i % slots. The reader (this thread) fills a slot
  // once the writer has emptied it, workers answer filled slots in any order,
  // and the writer empties them in order.
  const std::size_t slots = 4 * workers;
  std::vector<Chunk> ring(slots);
  std::vector<char> done(slots, 0);
  std::vector<std::size_t> counts(slots, 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t filled = 0, taken = 0, written = 0;
  bool inputEnded = false;
  std::atomic<bool> failed{false};

  auto work = [&] {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return taken < filled || inputEnded; });
        if (taken == filled) return;
        i = taken++;
      }
      Chunk& chunk = ring[i % slots];
      answerChunk(chunk, csv, reader.separator(), answer);
      if (chunk.failed) failed = true;
      {
        std::lock_guard lock(mutex);
        done[i % slots] = 1;
      }
      changed.notify_all();
    }
  };

  auto writeInOrder = [&] {
    for (std::size_t i = 0;; ++i) {
      bool nextDone;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return (i < filled && done[i % slots]) || (inputEnded && i == filled); });
        if (i == filled) break;
      }
      Chunk& chunk = ring[i % slots];
      {
        std::lock_guard lock(mutex);
        nextDone = i + 1 < filled && done[(i + 1) % slots];
      }
      if (!output.failed && !write(chunk.out, flushEach && !nextDone)) output.fail();
      progress.update(answered += counts[i % slots]);
      {
        std::lock_guard lock(mutex);
        done[i % slots] = 0;
        written = i + 1;
      }
      changed.notify_all();
    }
    progress.finish(answered);
  };

  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < workers; ++t) threads.emplace_back(work);
  std::thread writer(writeInOrder);

  std::size_t next = firstNumber;
  for (std::size_t i = 0;; ++i) {
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return i < written + slots; });
    }
    Chunk& chunk = ring[i % slots];
    const std::size_t n = output.failed ? 0 : reader.next(chunk.text, chunk.tooLong, kChunkRecords);
    {
      std::lock_guard lock(mutex);
      if (n == 0) {
        inputEnded = true;
      } else {
        chunk.first = next;
        next += n;
        counts[i % slots] = n;
        filled = i + 1;
      }
    }
    changed.notify_all();
    if (n == 0) break;
  }
  for (auto& t : threads) t.join();
  writer.join();
  result.allAnswered = !failed;
  result.readFailed = reader.failed();
  result.writeFailed = output.failed;
  result.writeError = output.error;
  return result;
}

}  // namespace deprimo::cli
