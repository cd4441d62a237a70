#include "units/NumericInput.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "units/NumberFormat.h"

namespace deprimo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading significant digit of int.frac, or a very
// small number when every digit is zero.
long leadingExponent(std::string_view intDigits, std::string_view fracDigits) {
  const auto i = intDigits.find_first_not_of('0');
  if (i != std::string_view::npos) return static_cast<long>(intDigits.size() - i) - 1;
  const auto f = fracDigits.find_first_not_of('0');
  if (f != std::string_view::npos) return -static_cast<long>(f) - 1;
  return -1000000;
}

struct RangeTexts {
  const char* questionHead;
  const char* questionAnd;
  const char* question;
  const char* warningHead;
  const char* warningAnd;
  const char* title;
};

// Indexed by language code - 1: Portuguese, English, French, Spanish.
constexpr std::array<RangeTexts, 4> kRangeTexts{{
    {"Fora dos limites  (   > ", "   e   ", "   Deseja continuar com este valor? ", "Fora dos limites(> ", " e ",
     "VALIDADE"},
    {"Out of Range  (   > ", "   and   ", "   Do you want to keep this value? ", "OUT OF RANGE(> ", " and ",
     "VALIDITY"},
    {"Hors limites  (  > ", "   et   ", "   Desírez-vous maintenir cette valeur? ", "Hors limites(> ", " et ",
     "VALIDITÉ"},
    {"Fuera de rango  (   > ", "   y   ", "   Deseja matener este valor? ", "Fuera de rango(> ", " y ",
     "VALIDAD"},
}};

}  // namespace

int mapSeparatorKey(int key, char decimalSeparator) {
  return key == ',' || key == '.' ? static_cast<unsigned char>(decimalSeparator) : key;
}

int filterNumericKey(int key, std::string_view fieldText, char decimalSeparator, int& separatorBudget,
                     int& beeps) {
  const int sep = static_cast<unsigned char>(decimalSeparator);
  const std::string_view text = trimBlanks(fieldText);
  beeps = 0;
  if (key >= 32) {
    if ((key < '0' || key > '9') && key != sep && key != kKeyMinus && key != kKeyEnter) {
      ++beeps;
      separatorBudget -= 2;
    }
    // A minus sign may only start an empty field.
    if (key == kKeyMinus && !text.empty()) separatorBudget -= 2;
    if (key == sep) separatorBudget -= 1;
  }
  // The caret is taken to be at the end, so Backspace removes the last character.
  if (key == kKeyBackspace && !text.empty() && static_cast<unsigned char>(text.back()) == sep)
    separatorBudget += 1;
  if (separatorBudget < -1) {
    ++beeps;
    separatorBudget += key == sep ? 1 : 2;
    return 0;
  }
  return key;
}

float parseNumber(std::string_view text, char decimalSeparator) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;

  const std::size_t intStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intStart, i - intStart);
  std::string_view fracDigits;
  if (i < text.size() && text[i] == decimalSeparator) {
    const std::size_t fracStart = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && fracDigits.empty()) return 0;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    const bool expNegative = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      for (; j < text.size() && isDigit(text[j]); ++j)
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      if (expNegative) exponent = -exponent;
    }
  }

  // from_chars is locale-independent, unlike strtod under a Qt application.
  std::string plain = negative ? "-" : "";
  plain.append(intDigits.empty() ? "0" : intDigits);
  plain += '.';
  plain.append(fracDigits.empty() ? "0" : fracDigits);
  plain += 'e' + std::to_string(exponent);
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    const bool overflow = leadingExponent(intDigits, fracDigits) + exponent > 0;
    value = std::copysign(overflow ? HUGE_VAL : 0.0, negative ? -1.0 : 1.0);
  }
  return toSingle(value);
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isLoneSeparator(std::string_view text, char decimalSeparator) {
  const std::string_view t = trimBlanks(text);
  return t.size() == 1 && t[0] == decimalSeparator;
}

RangeCheck checkRange(std::string& text, float low, float high, std::string_view rangeDialogMode,
                      int languageCode, char decimalSeparator, std::string& rangeDialogAnswer) {
  // assign(1, '0') rather than = "0": GCC 12 warns falsely on the latter.
  rangeDialogAnswer.assign(1, '0');
  const std::string_view trimmed = trimBlanks(text);
  if (trimmed.empty() || trimmed == "N/A") text.assign(1, '0');

  RangeCheck r;
  if (isLoneSeparator(text, decimalSeparator) || text == "760mmHg") {
    r.accepted = true;
    return r;
  }
  const float v = parseNumber(text, decimalSeparator);
  if (!(low > v) && !(v > high)) {
    r.accepted = true;
    return r;
  }

  if (rangeDialogMode != "0" && v != 0 && !text.empty())
    r.dialog = rangeDialogMode == "1" ? RangeDialog::Question : RangeDialog::None;
  else
    r.dialog = RangeDialog::Warning;
  if (languageCode < 1 || languageCode > 4) r.dialog = RangeDialog::None;
  if (r.dialog == RangeDialog::None) return r;

  const RangeTexts& t = kRangeTexts[static_cast<std::size_t>(languageCode - 1)];
  const std::string lo = rangeMessageNumber(low);
  const std::string hi = rangeMessageNumber(high);
  r.title = t.title;
  if (r.dialog == RangeDialog::Question)
    r.text = t.questionHead + lo + t.questionAnd + "<  " + hi + "  )" + "\n\r\n" + t.question + "\r\n";
  else
    r.text = t.warningHead + lo + t.warningAnd + "< " + hi + ")";
  return r;
}

void recordRangeDialogAnswer(RangeDialogAnswerCode answer, std::string& rangeDialogAnswer) {
  rangeDialogAnswer = std::to_string(static_cast<int>(answer));
}

}  // namespace deprimo
