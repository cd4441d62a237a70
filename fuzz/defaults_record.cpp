// The defaults record from the bytes of a file. Any bytes decode; the record
// encodes to bytes that decode and encode to themselves again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/DefaultsRecord.h"
#include "fuzz/Check.h"

using namespace deprimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DefaultsRecord record = decodeDefaultsRecord(std::span(data, size));
  const auto bytes = encodeDefaultsRecord(record);
  FUZZ_CHECK(bytes.size() == kDefaultsRecordSize);
  FUZZ_CHECK(encodeDefaultsRecord(decodeDefaultsRecord(bytes)) == bytes);

  CalcCase c;
  applyDefaults(record, c);

  // Texts of the file: any bytes come back from UTF-8 as they were.
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(utf8ToWindows1252(windows1252ToUtf8(raw)) == raw);
  return 0;
}
