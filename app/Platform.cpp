/*
 * Supplies the start-up with facts from the platform through Qt Core: the folder under which data
 * lives, an environment override for it, the locale's decimal separator, and Qt's own translated
 * texts. The translator from useQtTranslations is held in a function-local static, so each call
 * first removes the one from the previous call.
 */
#include "app/Platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QString>
#include <QTranslator>
#include <QtGlobal>
#include <memory>

#include "app/StartUp.h"

namespace deprimo {

std::filesystem::path platformDataRoot() {
#ifdef _WIN32
  // The first two characters of the current directory: its drive, e.g. "C:".
  const std::wstring cwd = std::filesystem::current_path().wstring();
  // Keeps the drive letter and colon and adds a backslash: C:\Work gives C:\.
  return std::filesystem::path(cwd.substr(0, 2) + L"\\");
#else
  const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return std::filesystem::path(location.toStdU16String());
#endif
}

std::optional<std::string> dataRootFromEnvironment() {
  if (!qEnvironmentVariableIsSet(kDataRootVariable)) return std::nullopt;
  return qEnvironmentVariable(kDataRootVariable).toStdString();
}

char16_t localeDecimalSeparator() {
  // Gives, for example, "1,1" in a comma locale and "1.1" in a point locale; '.' is the fallback
  // when the text is too short.
  const QString formatted = QLocale().toString(1.1, 'f', 1);
  return formatted.size() >= 2 ? formatted.at(1).unicode() : u'.';
}

bool useQtTranslations(int language) {
  // One translator for the whole run, swapped when the language changes.
  static std::unique_ptr<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  QLocale locale;
  switch (language) {
    case 1: locale = QLocale(QLocale::Portuguese, QLocale::Brazil); break;
    case 3: locale = QLocale(QLocale::French, QLocale::France); break;
    case 4: locale = QLocale(QLocale::Spanish, QLocale::Spain); break;
    // Nothing is installed for English or an unknown code; only English reports success.
    default: return language == 2;
  }
  auto translator = std::make_unique<QTranslator>();
  // The earlier translator is already removed, so a failed load leaves Qt's built-in English in
  // place.
  if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

}  // namespace deprimo
