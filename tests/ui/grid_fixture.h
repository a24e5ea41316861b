#pragma once
// A grid model over a workspace of its own, without the program's windows: the grid's tests fill
// its rows as a search does, change them through the workspace's commands, and read what the
// status bar would show.

#include <QStringList>
#include <array>

#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "ui/grid_model.h"
#include "ui/qt_text.h"
#include "workspace/workspace.h"

namespace abonix::test {

class GridOverWorkspace : private WorkspaceObserver {
 public:
  GridOverWorkspace() : ws(dir.path(), messenger), model(ws) { ws.AddObserver(*this); }
  ~GridOverWorkspace() override { ws.RemoveObserver(*this); }

  void SetRowCount(int rows) { ws.SearchSink().SetRowCount(rows); }
  void SetRow(int row, const ResultRow& cells) { ws.SearchSink().SetRow(row, cells); }

  TempDir dir;
  RecordingMessenger messenger;
  Workspace ws;
  GridModel model;
  // The texts of status panels 0 and 1, in the order they came.
  std::array<QStringList, 2> status;

 private:
  void StatusText(int panel, const std::string& text) override {
    status[static_cast<std::size_t>(panel)] << FromUtf8(text);
  }
};

}  // namespace abonix::test
