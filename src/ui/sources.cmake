# Sources of src/ui/, relative to src/.
list(APPEND UI_SOURCES
  ui/main_window.cpp
  ui/main_window.h
  ui/grid_model.cpp
  ui/grid_model.h
  ui/result_grid.cpp
  ui/result_grid.h
)

# The grid's cells, sort and copy text: no Qt, so they go into the core and its tests.
list(APPEND CORE_SOURCES
  ui/grid_rows.cpp
  ui/grid_rows.h
)
list(APPEND UI_SOURCES
  ui/tool_icons.cpp
  ui/tool_icons.h
  ui/window_placement.cpp
  ui/window_placement.h
  ui/secondary_dialog.cpp
  ui/secondary_dialog.h
  ui/options_window.cpp
  ui/options_window.h
  ui/add_record_dialog.cpp
  ui/add_record_dialog.h
  ui/header_editor.cpp
  ui/header_editor.h
  ui/create_dir_dialog.cpp
  ui/create_dir_dialog.h
)
# The message dialog, the statistics window and the go-to-row dialog, with their Qt-free parts.
list(APPEND CORE_SOURCES
  ui/message_layout.cpp
  ui/message_layout.h
  ui/goto_row.cpp
  ui/goto_row.h
)
list(APPEND UI_SOURCES
  ui/message_dialog.cpp
  ui/message_dialog.h
  ui/dialog_messenger.cpp
  ui/dialog_messenger.h
  ui/statistics_window.cpp
  ui/statistics_window.h
  ui/goto_row_dialog.cpp
  ui/goto_row_dialog.h
  ui/owned_window.cpp
  ui/owned_window.h
)
