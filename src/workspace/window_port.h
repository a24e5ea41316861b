#pragma once
// What the workspace asks of the main window: its geometry and state, the grid's column widths
// and row height, the rows it shows, and its creation steps. The main window implements it;
// tests use a fake. Sizes and positions are pixels, as the window reports and takes them.

#include <cstdint>

#include "workspace/command_target.h"  // WindowBounds
#include "workspace/settings_file.h"   // WindowState

namespace abonix {

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // The result grid StringGrid1, column 0 to 7.
  virtual std::int32_t GridColWidth(int column) const = 0;
  virtual void SetGridColWidth(int column, std::int32_t width) = 0;
  virtual std::int32_t GridRowHeight() const = 0;
  // A height below 1 leaves the present one in force.
  virtual void SetGridRowHeight(std::int32_t height) = 0;
  // Scrollable rows that fit wholly on screen.
  virtual int VisibleRowCount() const = 0;

  // The main window Form1.
  virtual WindowBounds WindowGeometry() const = 0;
  // The bounds it had when it was last neither maximised nor minimised.
  virtual WindowBounds NormalBounds() const = 0;
  virtual WindowState State() const = 0;
  virtual void SetWindowTop(std::int32_t top) = 0;
  virtual void SetWindowLeft(std::int32_t left) = 0;
  virtual void SetWindowHeight(std::int32_t height) = 0;
  virtual void SetWindowWidth(std::int32_t width) = 0;
  virtual void SetWindowMaximized(bool maximized) = 0;
  // The creation steps once more (city and mode lists, caption, size, row height, titles,
  // status panels).
  virtual void RunCreationSteps() = 0;
};

}  // namespace abonix
