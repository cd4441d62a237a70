#pragma once
// What the start-up needs from the platform (Qt Core underneath).

#include <filesystem>
#include <optional>
#include <string>

namespace deprimo {

// Windows: the drive of the current directory. Elsewhere the user's
// application data location.
std::filesystem::path platformDataRoot();

// DEPRIMO_DATA_ROOT, when set.
std::optional<std::string> dataRootFromEnvironment();

// The decimal separator of the current default locale: the second character
// of 1.1 written with one decimal.
char16_t localeDecimalSeparator();

// Qt's own texts (message-box buttons, file and print dialogs) in the
// language of LanguageCode, replacing those of an earlier call; English and
// codes outside 1-4 leave Qt's built-in English. False when the language's
// translations are not installed.
bool useQtTranslations(int language);

}  // namespace deprimo
