/*
 * Tells assistive technology the names and states of controls that Qt would otherwise leave
 * unnamed. The first NamedComboBox ever built installs, once per process, a factory that Qt asks
 * for each object's accessible interface; for a NamedComboBox it returns an interface reporting
 * the box's own name, its chosen item as value, that item's tooltip as description, its open or
 * closed state, and its list and text box as children. NameControls names controls by object name
 * and copies label texts to boxes in other parents; NameToolButtons names text-less toolbar
 * buttons from their tooltips.
 */
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace abonix {

namespace {

class NamedComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboBoxAccessible(QComboBox* box)
      : QAccessibleWidget(box, QAccessible::ComboBox) {}

  // Name falls back to Qt's default only when no accessibleName is set; the tooltip description is
  // used only when no description is set and an item is chosen (currentIndex is -1 for an empty
  // list).
  QString text(QAccessible::Text t) const override {
    const QComboBox* b = Box();
    switch (t) {
      case QAccessible::Name:
        if (!b->accessibleName().isEmpty()) return b->accessibleName();
        break;
      case QAccessible::Value:
        return b->currentText();
      case QAccessible::Description:
        if (b->accessibleDescription().isEmpty() && b->currentIndex() >= 0)
          return b->itemData(b->currentIndex(), Qt::ToolTipRole).toString();
        break;
      default:
        break;
    }
    return QAccessibleWidget::text(t);
  }

  // Recomputed on each query from whether the popup list is shown, so expanded and collapsed
  // always agree with the screen.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const bool open = Box()->view()->isVisible();
    s.expandable = true;
    s.expanded = open;
    s.collapsed = !open;
    s.hasPopup = true;
    s.editable = Box()->isEditable();
    return s;
  }

  // The list of items, and for an editable list its text box.
  int childCount() const override { return Box()->isEditable() ? 2 : 1; }
  // Index 0 is the popup list and index 1 the text box, the latter only for an editable box,
  // matching childCount; indexOfChild below gives the reverse mapping and -1 for anything else.
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->isEditable())
      return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // Both the show-menu and press actions toggle: an open list closes, a closed one opens.
    if (Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }

 private:
  // widget() is the box handed to the constructor, so the cast gives it back with its combo box
  // interface.
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// Qt passes the meta-object class name, which includes the namespace; returning nullptr leaves
// every other class to Qt's other factories and its defaults.
QAccessibleInterface* NamedComboBoxFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("abonix::NamedComboBox") && object != nullptr &&
      object->isWidgetType())
    return new NamedComboBoxAccessible(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
  // The comma expression runs installFactory during the static's one-time initialisation, so later
  // constructions do not install it again.
  static const bool installed = (QAccessible::installFactory(&NamedComboBoxFactory), true);
  (void)installed;
}

// Traced on "Dog && &Cat": the "&&" yields one "&", the "&" before "C" is dropped, giving "Dog &
// Cat"; a lone "&" at the end disappears.
QString WithoutShortcutMark(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += text[++i];
      continue;
    }
    out += text[i];
  }
  return out;
}

void NameControls(QWidget& root, std::initializer_list<AccessibleName> names) {
  for (const AccessibleName& n : names) {
    // findChild searches all descendants by object name; names with no matching control are
    // skipped.
    auto* control = root.findChild<QWidget*>(QString::fromLatin1(n.object_name));
    if (control != nullptr && control->accessibleName().isEmpty())
      control->setAccessibleName(QString::fromUtf8(n.name));
  }
  for (QLabel* label : root.findChildren<QLabel*>()) {
    QWidget* box = label->buddy();
    // A label with no buddy, or one sharing the box's parent, needs nothing: assistive technology
    // finds that label by itself.
    if (box == nullptr || box->parentWidget() == label->parentWidget() ||
        !box->accessibleName().isEmpty())
      continue;
    box->setAccessibleName(WithoutShortcutMark(label->text()).trimmed());
  }
}

void NameToolButtons(QToolBar& bar) {
  for (QAction* action : bar.actions()) {
    QWidget* button = bar.widgetForAction(action);
    // Buttons that show text already name themselves; only picture-only ones take their hint.
    if (button == nullptr || !action->text().isEmpty()) continue;
    const QString hint = action->toolTip();
    // Setting only on a change leaves names untouched on repeated calls after a state change.
    if (button->accessibleName() != hint) button->setAccessibleName(hint);
  }
}

}  // namespace abonix
