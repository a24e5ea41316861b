#pragma once
// While a command fills the grid (a search, a section loading), the window keeps painting but takes
// no command: keys and clicks are held back, except Esc, which runs on_escape (a search stops and
// the panel is cleared, as Esc always does), and clicks on the controls given as stoppers (the
// clear command's and exit's tool buttons), which do what they always do. Keys and clicks inside
// an open area (the search panel while a search runs) go where they go, but for Enter, which runs
// on_enter (a newer search). A message, question or dialog that opens meanwhile runs modally and
// takes its own keys and clicks.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QMouseEvent;

namespace abonix {

class SearchInputGuard : public QObject {
  Q_OBJECT
 public:
  // Watches the whole application for as long as it lives.
  explicit SearchInputGuard(std::function<void()> on_escape,
                            std::vector<QPointer<QWidget>> stoppers = {},
                            QPointer<QWidget> open = {}, std::function<void()> on_enter = {});
  ~SearchInputGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether a press goes to one of the stoppers (or to a widget inside one).
  bool OnStopper(QObject* watched, const QMouseEvent& event) const;
  // Whether an event goes to the open area (or to a widget inside it).
  bool InOpenArea(QObject* watched) const;

  std::function<void()> on_escape_;
  std::vector<QPointer<QWidget>> stoppers_;
  QPointer<QWidget> open_;
  std::function<void()> on_enter_;
  // A press on a stopper was let through: so are the events up to its release.
  bool clicking_ = false;
};

}  // namespace abonix
