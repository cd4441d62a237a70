#pragma once
// A batch streamed from input to output: records are read as they arrive,
// answered by worker threads in chunks, and written in input order, with a
// bounded number of chunks in flight so memory does not grow with the batch.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deprimo::cli {

// A record longer than this is answered with an error and its bytes are
// dropped, so one hostile line cannot take the memory.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;

// Splits input read from a file descriptor into records: lines, or with
// csv set, CSV records, whose quoted fields may hold line feeds.
class RecordReader {
 public:
  RecordReader(int fd, bool csv) : fd_(fd), csv_(csv) {}

  // Moves up to maxRecords whole records (each ending in '\n', the last one of
  // the input perhaps not) into text. It stops early, with at least one
  // record, when more input would have to be waited for, so that what has
  // arrived is answered first. A record over kMaxRecordBytes becomes an empty
  // record whose index in this call is listed in tooLong. Returns the number
  // of records moved, 0 at the end of the input; a read error sets failed().
  std::size_t next(std::string& text, std::vector<std::size_t>& tooLong, std::size_t maxRecords);
  bool failed() const { return failed_; }

 private:
  bool fill();
  bool ready() const;

  int fd_;
  bool csv_;
  bool eof_ = false, failed_ = false;
  bool quoted_ = false;    // inside a quoted CSV field of the partial record
  bool skipping_ = false;  // dropping the rest of a record over the limit
  std::size_t scanned_ = 0;  // bytes of pending_ already scanned
  std::string pending_;
};

// The records of a chunk filled by RecordReader::next, without their line feeds.
std::vector<std::string_view> splitRecords(std::string_view text, bool csv);

// Answers one record into out (ending in '\n'); false when it failed. number
// counts records from firstNumber; tooLong marks a record over the limit.
using AnswerRecord = std::function<bool(std::string_view record, std::size_t number, bool tooLong, std::string& out)>;

struct StreamResult {
  bool allAnswered = true;  // false when some record failed
  bool readFailed = false;
};

StreamResult streamBatch(RecordReader& reader, bool csv, std::size_t firstNumber, const AnswerRecord& answer);

}  // namespace deprimo::cli
