/*
 * Installs Qt's Russian translations from Qt's translations directory on the application, when
 * they load.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace abonix {

bool UseRussianQtTexts(QCoreApplication& app) {
  // Parented to app, which keeps it after installation.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace abonix
