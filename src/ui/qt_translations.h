#pragma once
// The program speaks Russian whatever the desktop's language: Qt's own texts (file dialogs, the
// line boxes' context menus) follow when the system has Qt's Russian translations.

class QCoreApplication;

namespace abonix {

// Installs Qt's Russian translations on app; gives whether they were found.
bool UseRussianQtTexts(QCoreApplication& app);

}  // namespace abonix
