/*
 * Converts the 1344-byte defaults record to and from a DefaultsRecord, and reads or replaces the
 * file that holds it. A single field list, eachField, drives both decoding and encoding. Decoding
 * goes through RecordBytes, which skips any field that runs past the bytes it was given. Encoding
 * goes through the put overloads, which write little-endian into a zeroed buffer. Reading a file
 * decodes whatever prefix it has, then replaceFieldsOutsideTheirLists swaps out-of-list codes for
 * built-in values and reports each swap; texts are stored as Windows-1252 and held as UTF-8.
 */
#include "app/DefaultsRecord.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "casefile/AtomicFile.h"

namespace deprimo {
namespace {

// Windows-1252 0x80-0x9F; the five unassigned bytes keep their C1 code point,
// as the system conversion does.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point as one to three UTF-8 bytes. Its only caller passes a byte value or a
// kHighControls entry, all below 0x10000, so no four-byte form is needed. For example, 0xE9 gives
// 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Code points below 0x80 and from 0xA0 to 0xFF map to themselves. Anything else is searched for in
// kHighControls and becomes 0x80 plus its index. So the C1 points the table keeps round-trip,
// while the other C1 points and any code point above 0xFF not in the table become '?'.
char toWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Holds at most one record's bytes, so anything after the first record is never read. A read that
// would run past the end leaves its field untouched, which is how a short file keeps built-in
// values for its missing tail.
class RecordBytes {
 public:
  explicit RecordBytes(std::span<const std::uint8_t> bytes)
      : bytes_(bytes.first(std::min(bytes.size(), kDefaultsRecordSize))) {}

  void read(std::size_t offset, std::int16_t& field) const {
    if (!holds(offset, 2)) return;
    // Low byte first: bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1 through the cast to
    // int16_t.
    field = static_cast<std::int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  void read(std::size_t offset, float& field) const {
    if (!holds(offset, 4)) return;
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes_[offset]) |
                               static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
                               static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
                               static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
    // The four bytes become the float bit for bit, so a NaN keeps its exact pattern through to
    // encoding.
    field = std::bit_cast<float>(bits);
  }
  void read(std::size_t offset, std::size_t size, std::string& field) const {
    if (!holds(offset, size)) return;
    // The text field is taken raw at its fixed size, blanks included, then converted from
    // Windows-1252 to UTF-8.
    field = windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset), size));
  }

 private:
  // For example, with 10 bytes held, offset 8 size 2 fits but offset 9 size 2 does not.
  bool holds(std::size_t offset, std::size_t size) const { return offset + size <= bytes_.size(); }
  std::span<const std::uint8_t> bytes_;
};

void put(std::vector<std::uint8_t>& out, std::size_t offset, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  out[offset] = static_cast<std::uint8_t>(u & 0xFF);
  // Low byte first, the mirror of RecordBytes::read, so -1 is written as 0xFF 0xFF.
  out[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

void put(std::vector<std::uint8_t>& out, std::size_t offset, float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  // Writes the float's bit pattern low byte first, unchanged.
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void put(std::vector<std::uint8_t>& out, std::size_t offset, std::size_t size, const std::string& text) {
  // The size counts Windows-1252 bytes, so a two-byte UTF-8 character such as é takes one byte
  // here.
  std::string bytes = utf8ToWindows1252(text);
  // Pads with blanks or cuts to the field: "ab" in an 8-byte field becomes "ab" and six blanks.
  bytes.resize(size, ' ');
  for (std::size_t i = 0; i < size; ++i) out[offset + i] = static_cast<std::uint8_t>(bytes[i]);
}

// One list of offsets serves reading and writing, so the two cannot drift apart.
template <class Record, class Visit>
void eachField(Record& r, Visit&& visit) {
  visit(0, r.language);
  visit(2, r.unitSystem);
  visit(4, r.reserved1);
  visit(6, r.volFlowUnitIndex);
  visit(8, r.massFlowUnitIndex);
  visit(10, r.dpUnitIndex);
  visit(12, r.pressureBasisIndex);
  visit(14, r.pressureUnitIndex);
  visit(16, r.liquidDensityModeIndex);
  visit(18, r.gasDensityModeIndex);
  visit(20, r.steamDensityModeIndex);
  // The only float among the header fields takes bytes 22 to 25, which is why the next code starts
  // at 26.
  visit(22, r.defaultAtmosphericPressure);
  visit(26, r.refTemperatureIndex);
  visit(28, r.usRefPressureIndex);
  visit(30, r.naturalGasPreset);
  visit(32, r.industrialGasPreset);
  visit(34, r.reserved2);
  visit(36, r.reserved3);
  // Each preset cell takes four bytes from kPresetTableOffset on. Bytes 38 to 63 hold the two
  // texts, which the callers handle separately because they need a size.
  for (std::size_t i = 0; i < r.compositionPresets.cells.size(); ++i)
    visit(kPresetTableOffset + 4 * i, r.compositionPresets.cells[i]);
}

}  // namespace

// The texts are compared as held, because encoding could make two different texts equal:
// characters turned to '?', blanks added or text cut. Every other field is compared through its
// encoded bytes.
bool DefaultsRecord::operator==(const DefaultsRecord& o) const {
  // Bit for bit, so a NaN read from a file equals itself.
  return reserved4 == o.reserved4 && reserved5 == o.reserved5 &&
         encodeDefaultsRecord(*this) == encodeDefaultsRecord(o);
}

DefaultsRecord decodeDefaultsRecord(std::span<const std::uint8_t> bytes) {
  // Starts from the built-in values, which stay for any field the bytes do not reach.
  DefaultsRecord r;
  const RecordBytes in(bytes);
  eachField(r, [&](std::size_t offset, auto& field) { in.read(offset, field); });
  in.read(38, 8, r.reserved4);
  in.read(46, 18, r.reserved5);
  return r;
}

std::vector<std::uint8_t> encodeDefaultsRecord(const DefaultsRecord& record) {
  // Zero-filled, so any byte no field covers is written as 0.
  std::vector<std::uint8_t> out(kDefaultsRecordSize, 0);
  eachField(record, [&](std::size_t offset, const auto& field) { put(out, offset, field); });
  put(out, 38, 8, record.reserved4);
  put(out, 46, 18, record.reserved5);
  return out;
}

namespace {

DefaultsReadResult readExisting(const std::filesystem::path& file) {
  DefaultsReadResult result;
  std::error_code ec;
  // Anything but a regular file, or a failed check, returns the default result: state Unreadable
  // with the built-in record.
  if (!std::filesystem::is_regular_file(file, ec)) return result;
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;
  std::vector<std::uint8_t> bytes(kDefaultsRecordSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short file only sets eof and failbit, so only bad() is treated as a failed read below.
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
  if (in.bad()) return result;
  // Trimmed to the bytes actually read; otherwise the zeroed tail would overwrite built-in values
  // with zeros.
  bytes.resize(got);
  result.record = decodeDefaultsRecord(bytes);
  result.replaced = replaceFieldsOutsideTheirLists(result.record);
  // The byte count decides the state: 0 gives Empty, 500 gives Partial, and 1344 or more gives
  // Complete, since at most one record is read.
  result.state = got == 0                     ? DefaultsFileState::Empty
                 : got < kDefaultsRecordSize ? DefaultsFileState::Partial
                                             : DefaultsFileState::Complete;
  return result;
}

// The codes each list offers, as the defaults tool lists them: language 1-4,
// unit system 1-2, then indexes into the screens' lists.
struct CodeRange {
  const char* field;
  // A member pointer lets one loop check and reset each listed int16_t field; the reserved codes
  // and the preset table are not checked.
  std::int16_t DefaultsRecord::*member;
  std::int16_t min, max;
};
constexpr CodeRange kCodeRanges[] = {
    {"language", &DefaultsRecord::language, 1, 4},
    {"unitSystem", &DefaultsRecord::unitSystem, 1, 2},
    {"volFlowUnitIndex", &DefaultsRecord::volFlowUnitIndex, 0, 3},
    {"massFlowUnitIndex", &DefaultsRecord::massFlowUnitIndex, 0, 1},
    {"dpUnitIndex", &DefaultsRecord::dpUnitIndex, 0, 3},
    {"pressureBasisIndex", &DefaultsRecord::pressureBasisIndex, 0, 3},
    {"pressureUnitIndex", &DefaultsRecord::pressureUnitIndex, 0, 2},
    {"liquidDensityModeIndex", &DefaultsRecord::liquidDensityModeIndex, 0, 1},
    {"gasDensityModeIndex", &DefaultsRecord::gasDensityModeIndex, 0, 3},
    {"steamDensityModeIndex", &DefaultsRecord::steamDensityModeIndex, 0, 3},
    {"refTemperatureIndex", &DefaultsRecord::refTemperatureIndex, 0, 4},
    {"usRefPressureIndex", &DefaultsRecord::usRefPressureIndex, 0, 2},
    {"naturalGasPreset", &DefaultsRecord::naturalGasPreset, 0, 5},
    {"industrialGasPreset", &DefaultsRecord::industrialGasPreset, 0, 5},
};

std::string floatText(float v) {
  // Spelled out so the report shows a word rather than the platform's own NaN text; %g gives, for
  // example, 760 as "760".
  if (std::isnan(v)) return "NaN";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

std::vector<DefaultsFieldReplaced> replaceFieldsOutsideTheirLists(DefaultsRecord& record) {
  // Default-constructed, so its members are the built-in values used as replacements.
  const DefaultsRecord builtIn;
  std::vector<DefaultsFieldReplaced> replaced;
  for (const CodeRange& r : kCodeRanges) {
    std::int16_t& v = record.*r.member;
    if (v >= r.min && v <= r.max) continue;
    // Bounds are inclusive. A language of 9 is reported as {"language", "9", "1"} and set to 1.
    replaced.push_back({r.field, std::to_string(v), std::to_string(builtIn.*r.member)});
    v = builtIn.*r.member;
  }
  // 0 stands for 760 mmHg; the general definitions screen takes 550 to 760.
  const float atm = record.defaultAtmosphericPressure;
  // Written as a negation so that a NaN, which fails every comparison, is also replaced. The
  // built-in 0 is reported as "0".
  if (!(atm == 0 || (atm >= 550 && atm <= 760))) {
    replaced.push_back({"defaultAtmosphericPressure", floatText(atm), floatText(builtIn.defaultAtmosphericPressure)});
    record.defaultAtmosphericPressure = builtIn.defaultAtmosphericPressure;
  }
  return replaced;
}

DefaultsReadResult readDefaults(const std::filesystem::path& file) {
  std::error_code ec;
  // Only a clear "does not exist" creates the file; if the check itself fails, ec is set and the
  // existing-file path decides.
  if (!std::filesystem::exists(file, ec) && !ec) {
    // Created empty and left so: an empty file means the built-in defaults.
    DefaultsReadResult result;
    // Creates a zero-length file that is closed at the end of this scope; the record stays
    // built-in.
    std::ofstream create(file, std::ios::binary);
    result.state = create ? DefaultsFileState::Created : DefaultsFileState::Unreadable;
    return result;
  }
  return readExisting(file);
}

DefaultsReadResult readDefaultsWithoutCreating(const std::filesystem::path& file) {
  std::error_code ec;
  // The same check as readDefaults, but nothing is created and the state says Missing.
  if (!std::filesystem::exists(file, ec) && !ec) return {DefaultsRecord{}, DefaultsFileState::Missing, {}};
  return readExisting(file);
}

DefaultsWriteResult writeDefaultsRecord(const std::filesystem::path& file, const DefaultsRecord& record) {
  const std::vector<std::uint8_t> bytes = encodeDefaultsRecord(record);
  DefaultsWriteResult result;
  result.error = casefile::writeFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Success is judged solely by the writer returning no error text.
  result.written = result.error.empty();
  return result;
}

void applyDefaults(const DefaultsRecord& record, CalcCase& c) {
  c.language = record.language;
  c.unitSystem = record.unitSystem;
  // The two families are loaded in turn, each from the record's own preset table.
  loadPreset(record.compositionPresets, GasFamily::Natural, record.naturalGasPreset, c);
  loadPreset(record.compositionPresets, GasFamily::Industrial, record.industrialGasPreset, c);
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte yields at least one output byte, so the input size is a lower bound for the result.
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. A stray continuation byte or another lead byte gives 0.
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A bad lead byte, or a sequence cut off by the end of the text, yields one '?' and moves on
    // by a single byte.
    if (length == 0 || i + length > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For
    // é (0xC3 0xA9), cp is 3 and then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cont & 0x3F);
    }
    out += valid ? toWindows1252(cp) : '?';
    // After a bad continuation byte only the lead byte is consumed, so the next byte is tried
    // again as a lead. A four-byte sequence always decodes above 0xFF and becomes '?'.
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace deprimo
