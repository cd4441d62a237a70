// The reading of typed numbers with either decimal separator. A text with
// neither separator in it reads the same with both.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "units/NumericInput.h"

using namespace deprimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float point = parseNumber(text, '.');
  const float comma = parseNumber(text, ',');
  if (text.find_first_of(".,") == std::string_view::npos)
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(point) == std::bit_cast<std::uint32_t>(comma));
  (void)isLoneSeparator(text, '.');
  (void)isLoneSeparator(text, ',');
  (void)trimBlanks(text);
  return 0;
}
