#pragma once
// While a search fills the grid, the window keeps painting but takes no command: keys and clicks
// are held back, except Esc, which stops the search (and clears the panel, as Esc always does).

#include <QObject>
#include <functional>

namespace abonix {

class SearchInputGuard : public QObject {
  Q_OBJECT
 public:
  // Watches the whole application for as long as it lives.
  explicit SearchInputGuard(std::function<void()> on_escape);
  ~SearchInputGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> on_escape_;
};

}  // namespace abonix
