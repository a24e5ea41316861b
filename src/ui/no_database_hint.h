#pragma once
// The words the main window shows in its grid when the working folder holds no database: where
// to put the databases, instead of an empty grid that explains nothing.

#include <QLabel>
#include <string>

namespace abonix {

class ResultGrid;

class NoDatabaseHint : public QLabel {
  Q_OBJECT
 public:
  // Lies over the grid's rows below the titles, following the grid's size; mouse and keys go
  // to the grid as before.
  NoDatabaseHint(ResultGrid& grid, const std::string& folder);

  // The text for the working folder (UTF-8 bytes, ending in "/").
  static QString Text(const std::string& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  ResultGrid& grid_;
};

}  // namespace abonix
