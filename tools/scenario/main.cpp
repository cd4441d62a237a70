// deprimo-scenario FILE...: runs scenario files against the program offscreen.

#include <QApplication>
#include <iostream>

#include "tools/scenario/ScenarioRunner.h"

namespace {

// The offscreen platform reports every window operation it cannot do; that
// says nothing about the program, so it is left out of the report.
QtMessageHandler standard = nullptr;

void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // A key that no control takes is the user's to press, not a fault.
  if (message.startsWith("This plugin does not support") || message.startsWith("QStandardPaths: XDG_RUNTIME_DIR") ||
      message.startsWith("Keyboard event not accepted"))
    return;
  standard(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2) {
    std::cerr << "usage: deprimo-scenario FILE...\n";
    return 2;
  }
  std::vector<std::filesystem::path> files(argv + 1, argv + argc);
  standard = qInstallMessageHandler(quietPlatformNotes);
  QApplication app(argc, argv);
  return deprimo::scenario::runScenarioFiles(files, std::cout) == 0 ? 0 : 1;
}
