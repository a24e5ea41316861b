#pragma once
// The main window's commands on the grid's rows and cells: sorting, copying, the vertical block,
// selecting all, clearing, deleting, pasting, copying rows into a notebook, undo and redo. Each
// runs the workspace's command and keeps the grid's view where the user had it. None runs while
// a search fills the grid.

#include <QObject>
#include <functional>

namespace abonix {

class Messenger;
class ResultGrid;
class Workspace;

class RowCommands : public QObject {
 public:
  // block_changed: the vertical block went on or off (the menus show it).
  RowCommands(QObject* parent, ResultGrid& grid, Workspace& ws, Messenger& messenger,
              std::function<void()> block_changed);

  // The sort menu items, by grid column.
  void N21Click();
  void N22Click();
  void N23Click();
  void N24Click();
  void N25Click();
  void N41Click();
  void N42Click();
  void N10Click();            // copy
  void N12Click();            // vertical block
  void N13Click();            // select all
  void N29Click();            // clear the grid
  void N35Click();            // clear the selected cells
  void N31Click();            // delete rows, or sections
  void SpeedButton17Click();  // paste
  // Copies the selected rows into the notebook of copy target index (0 for NF1).
  void NF1Click(int index);
  // Takes the newest change of the rows back, or does again the one taken back last.
  void UndoClick();
  void RedoClick();

  // Adds rows to the open section through change (true when it did), keeping the view where it
  // was and then scrolling so that the last row is the last one shown.
  void AddingRows(const std::function<bool()>& change);

 private:
  bool Idle() const;
  void BeginSort(int column);
  // Changes many rows at once through the workspace, keeping the view where it was.
  void KeepingView(const std::function<void()>& change);

  ResultGrid& grid_;
  Workspace& ws_;
  Messenger& messenger_;
  std::function<void()> block_changed_;
};

}  // namespace abonix
