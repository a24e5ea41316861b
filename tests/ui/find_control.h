#pragma once
// Controls found by their names, as the window tests find them.

#include <QWidget>
#include <QtTest>
#include <type_traits>

namespace abonix::test {

// The control of window called name. A missing one fails the test, and the checks that follow
// run on a hidden unnamed stand-in, so the test ends as a failure instead of a crash.
template <typename T>
T* Find(const QWidget& window, const char* name) {
  if (T* found = window.findChild<T*>(QString::fromLatin1(name))) return found;
  const QByteArray what = QByteArray("no ") + T::staticMetaObject.className() + " named " + name;
  QTest::qFail(what.constData(), __FILE__, __LINE__);
  auto* stand_in = new T(const_cast<QWidget*>(&window));
  if constexpr (std::is_base_of_v<QWidget, T>) stand_in->hide();
  return stand_in;
}

}  // namespace abonix::test
