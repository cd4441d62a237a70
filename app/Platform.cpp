#include "app/Platform.h"

#include <QLocale>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

#include "app/StartUp.h"

namespace deprimo {

std::filesystem::path platformDataRoot() {
#ifdef _WIN32
  // The first two characters of the current directory: its drive, e.g. "C:".
  const std::wstring cwd = std::filesystem::current_path().wstring();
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
  const QString formatted = QLocale().toString(1.1, 'f', 1);
  return formatted.size() >= 2 ? formatted.at(1).unicode() : u'.';
}

}  // namespace deprimo
