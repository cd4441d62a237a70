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

// Where a CSV byte stands. A double quote opens a quoted field only where a
// field starts; inside one "" is a quote and a lone " closes it, so a quote
// within an unquoted field (an inch mark: FT-4"-03) is a plain character.
class CsvScanner {
 public:
  // separator 0: both ',' and ';' separate (the header, before it is known).
  explicit CsvScanner(char separator = 0) : separator_(separator) {}
  // True when ch ends the record: a line feed outside quotes.
  bool endsRecord(char ch) {
    const bool separates = separator_ == 0 ? ch == ',' || ch == ';' : ch == separator_;
    switch (at_) {
      case At::Quoted:
        if (ch == '"') at_ = At::QuoteInQuoted;
        return false;
      case At::QuoteInQuoted:
        if (ch == '"') {
          at_ = At::Quoted;
          return false;
        }
        break;
      case At::FieldStart:
        if (ch == '"') {
          at_ = At::Quoted;
          return false;
        }
        break;
      case At::Unquoted: break;
    }
    if (ch == '\n') {
      at_ = At::FieldStart;
      return true;
    }
    at_ = separates ? At::FieldStart : At::Unquoted;
    return false;
  }
  void setSeparator(char separator) { separator_ = separator; }
  char separator() const { return separator_; }

 private:
  enum class At { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  At at_ = At::FieldStart;
  char separator_;
};

// Splits input read from a file descriptor into records: lines, or with
// csv set, CSV records, whose quoted fields may hold line feeds.
class RecordReader {
 public:
  RecordReader(int fd, bool csv) : fd_(fd), csv_(csv) {}

  // The CSV separator once the header has told it; until then both.
  void setSeparator(char separator) { csv_state_.setSeparator(separator); }
  char separator() const { return csv_state_.separator(); }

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
  CsvScanner csv_state_;   // of the partial record
  bool skipping_ = false;  // dropping the rest of a record over the limit, quoted fields whole
  std::size_t scanned_ = 0;  // bytes of pending_ already scanned
  std::string pending_;
};

// The records of a chunk filled by RecordReader::next, without their line
// feeds; separator as for CsvScanner.
std::vector<std::string_view> splitRecords(std::string_view text, bool csv, char separator = 0);

// Answers one record into out (ending in '\n'); false when it failed. number
// counts records from firstNumber; tooLong marks a record over the limit.
using AnswerRecord = std::function<bool(std::string_view record, std::size_t number, bool tooLong, std::string& out)>;

struct StreamResult {
  bool allAnswered = true;  // false when some record failed
  bool readFailed = false;
  bool writeFailed = false;  // the output took not all of it: the batch stopped there
  int writeError = 0;        // errno of the failed write
};

StreamResult streamBatch(RecordReader& reader, bool csv, std::size_t firstNumber, const AnswerRecord& answer);

}  // namespace deprimo::cli
