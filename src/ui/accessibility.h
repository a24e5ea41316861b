#pragma once
// What assistive technology (a screen reader) learns of the windows: the names of controls that
// have no label beside them, of picture-only buttons, and of drop-down lists.

#include <QComboBox>
#include <initializer_list>

class QLabel;
class QToolBar;
class QWidget;

namespace abonix {

// A control's name for assistive technology, by its objectName().
struct AccessibleName {
  const char* object_name;
  const char* name;
};

// Gives the named controls under root their names, and every box whose label lies in another
// widget than the box itself that label's text (without its "&"): assistive technology finds a
// label only beside its box. A name set before is kept.
void NameControls(QWidget& root, std::initializer_list<AccessibleName> names = {});

// Names the picture-only buttons of bar by their hints, which change with the program's state.
void NameToolButtons(QToolBar& bar);

// A label's text as read aloud: "&&" is an "&", a single "&" marks the shortcut and goes.
QString WithoutShortcutMark(const QString& text);

// A drop-down list that gives assistive technology its own name (its accessibleName(), "Режим
// поиска фамилии") and its chosen item as its value, and the chosen item's tooltip as its
// description. A plain list here names itself by its chosen item and leaves its meaning to a
// label beside it; a list without one needs this.
class NamedComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit NamedComboBox(QWidget* parent = nullptr);
};

}  // namespace abonix
