#pragma once
// What the settings act on in the main window, as the workspace's WindowPort: the window's
// bounds and state, the bounds it restores to, the grid's column widths and row height. It
// follows the window's moves and resizes to keep the bounds of the window when it was last
// neither maximised nor minimised.

#include <QObject>
#include <QRect>
#include <functional>

#include "workspace/window_port.h"

class QMainWindow;

namespace abonix {

class ResultGrid;

class MainWindowGeometry : public QObject, public WindowPort {
 public:
  // visible_rows gives the rows the grid shows; creation_steps reruns the window's creation
  // steps (city lists, mode lists, caption, size, row height).
  MainWindowGeometry(QMainWindow& window, ResultGrid& grid, std::function<int()> visible_rows,
                     std::function<void()> creation_steps);

  std::int32_t GridColWidth(int column) const override;
  void SetGridColWidth(int column, std::int32_t width) override;
  std::int32_t GridRowHeight() const override;
  void SetGridRowHeight(std::int32_t height) override;
  int VisibleRowCount() const override;
  WindowBounds WindowGeometry() const override;
  WindowBounds NormalBounds() const override;
  WindowState State() const override;
  void SetWindowTop(std::int32_t top) override;
  void SetWindowLeft(std::int32_t left) override;
  void SetWindowHeight(std::int32_t height) override;
  void SetWindowWidth(std::int32_t width) override;
  void SetWindowMaximized(bool maximized) override;
  void RunCreationSteps() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RememberNormalBounds();

  QMainWindow& window_;
  ResultGrid& grid_;
  std::function<int()> visible_rows_;
  std::function<void()> creation_steps_;
  // Top, left, height and width of the window when it was last neither maximised nor minimised.
  QRect normal_bounds_;
};

}  // namespace abonix
