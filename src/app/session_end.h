#pragma once
// SIGTERM and SIGHUP, which end a program without asking, reach the program as an ordinary event:
// the handler only writes the signal's number into a pipe, and a socket notifier on the other end
// tells the event loop.

#include <QObject>

class QSocketNotifier;

namespace abonix {

class SessionEndSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance at a time.
  explicit SessionEndSignals(QObject* parent = nullptr);
  ~SessionEndSignals() override;

 Q_SIGNALS:
  void ended(int signal);

 private:
  void Read();
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace abonix
