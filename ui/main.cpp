// deprimo: the desktop application.

#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "app/StartUp.h"
#include "ui/Application.h"
#include "ui/DialogService.h"
#include "ui/MainFrame.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName("DEPRIMO");

  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
  const std::filesystem::path root = deprimo::chooseDataRoot(
      deprimo::dataRootArgument(args), deprimo::dataRootFromEnvironment(), deprimo::platformDataRoot());

  deprimo::MessageBoxDialogService dialogs;
  deprimo::Application program(root, dialogs);
  dialogs.setParentWindow(&program.frame());
  program.show();
  return QApplication::exec();
}
