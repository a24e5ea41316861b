/*
 * Turns SIGTERM and SIGHUP into the ended signal: the handler writes the signal's number as one
 * byte into one end of a nonblocking socket pair, and a read notifier on the other end lets the
 * event loop drain it.
 */
#include "app/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace abonix {

namespace {

volatile sig_atomic_t write_end = -1;

void OnSignal(int signal) {
  // The write may change errno; restoring it keeps the interrupted code's value.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(write_end, &byte, 1);
  errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGHUP};

}  // namespace

SessionEndSignals::SessionEndSignals(QObject* parent) : QObject(parent) {
  // Without the pair, no handler is installed, so both signals keep their default action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
  write_end = fds_[0];
  notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionEndSignals::Read);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

SessionEndSignals::~SessionEndSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  write_end = -1;
  for (const int fd : fds_)
    if (fd >= 0) ::close(fd);
}

void SessionEndSignals::Read() {
  unsigned char byte = 0;
  int last = 0;
  while (::read(fds_[1], &byte, 1) == 1) last = byte;
  // Several signals that arrive before a read report only the last one.
  if (last != 0) Q_EMIT ended(last);
}

}  // namespace abonix
