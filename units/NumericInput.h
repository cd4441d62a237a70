#pragma once
// Keyboard entry of numbers: the key filter, the parser and the decision part
// of the range check. The widgets do the beeping, the dialogs and the focus.

#include <string>
#include <string_view>

namespace deprimo {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyMinus = 45;

// A comma or a full stop typed by the user stands for the locale's separator.
int mapSeparatorKey(int key, char decimalSeparator);

// Lets only a signed decimal number be typed. Returns the key to pass on or 0
// when it is discarded; `beeps` receives how many beeps to sound (0, 1 or 2).
// `separatorBudget` is the screen's counter: 0 with no separator typed since
// the field got the focus, -1 with one.
int filterNumericKey(int key, std::string_view fieldText, char decimalSeparator, int& separatorBudget,
                     int& beeps);

// The leading number of the text with `decimalSeparator` as decimal point
// (blanks before it skipped, an exponent such as "E+07" allowed, reading stops
// at the first character that cannot continue it), in single precision; 0 when
// there is none. The same reading serves every locale, so a text the locale
// conversion would reject still gives its leading number.
float parseNumber(std::string_view text, char decimalSeparator);

// The text without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// True when the text, blanks trimmed, is the decimal separator alone.
bool isLoneSeparator(std::string_view text, char decimalSeparator);

enum class RangeDialog { None, Warning, Question };

// What the range check decided: whether the value is accepted and which dialog
// the caller must show (a warning has OK, a question Yes and No; both the
// exclamation icon), with its title and text in the language asked.
struct RangeCheck {
  bool accepted = false;
  RangeDialog dialog = RangeDialog::None;
  std::string title;
  std::string text;
};

// Checks the field text against [low, high] (single precision, the field's
// unit). An empty, blank or "N/A" text is replaced by "0". Resets
// `rangeDialogAnswer` to "0"; once a dialog has been shown the caller records
// its answer with recordRangeDialogAnswer. `rangeDialogMode` "0" asks for a
// plain warning, "1" for a yes/no question, anything else for no dialog.
RangeCheck checkRange(std::string& text, float low, float high, std::string_view rangeDialogMode,
                      int languageCode, char decimalSeparator, std::string& rangeDialogAnswer);

// The answer codes kept as text in `rangeDialogAnswer`.
enum class RangeDialogAnswerCode { Ok = 1, Yes = 6, No = 7 };

void recordRangeDialogAnswer(RangeDialogAnswerCode answer, std::string& rangeDialogAnswer);

}  // namespace deprimo
