// Program entry: the application, its windows, the message loop.

#include <QApplication>

#include "app/program.h"
#include "app/program_folder.h"
#include "ui/tool_icons.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abonix"));
  QApplication::setApplicationDisplayName(QStringLiteral("Abonix"));
  QApplication::setWindowIcon(abonix::AppIcon());
  abonix::Program program(abonix::ProgramFolder());
  return QApplication::exec();
}
