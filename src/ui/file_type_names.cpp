#include "ui/file_type_names.h"

#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

#include "catalogue/folder.h"

namespace abonix {

namespace {

// Pictures as the desktop draws them; the type from the folder's rule. The dialog's model asks
// for types on its own thread: type() keeps no state.
class FileTypeNames : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    return QString::fromStdString(
        FileTypeName(QFile::encodeName(info.fileName()).toStdString(), info.isDir()));
  }
};

Q_GLOBAL_STATIC(FileTypeNames, file_type_names)

}  // namespace

void UseFileTypeNames(QFileDialog& dialog) {
  dialog.setIconProvider(file_type_names());
}

}  // namespace abonix
