#pragma once
// The file dialogs' type column in the program's words ("База данных" for *.Phn, "Папка" …),
// whatever the desktop's language and whether or not a MIME database is installed.

class QFileDialog;

namespace abonix {

void UseFileTypeNames(QFileDialog& dialog);

}  // namespace abonix
