# Sources of src/workspace/, relative to src/.
# Phone.cfg and the console commands, loading, the data and program folders.
list(APPEND LAYER_SOURCES
  workspace/command_shell.cpp
  workspace/data_folder.cpp
  workspace/preferences.cpp
  workspace/loading.cpp
  workspace/program_folder.cpp
  workspace/settings_file.cpp
)
# The rules the message dialog and the go-to-row dialog follow.
list(APPEND LAYER_SOURCES
  workspace/message_layout.cpp
  workspace/goto_row.cpp
)
# The working state: settings, the grid's rows, the open section and the commands.
list(APPEND LAYER_SOURCES
  workspace/settings.cpp
  workspace/command_states.cpp
  workspace/workspace.cpp
  workspace/workspace_rows.cpp
  workspace/workspace_search.cpp
  workspace/search_handoff.cpp
  workspace/workspace_recovery.cpp
  workspace/file_stamp.cpp
  workspace/recovery.cpp
  workspace/trash.cpp
  workspace/exchange_files.cpp
  workspace/print_layout.cpp
  workspace/workspace_exchange.cpp
  workspace/undo_stack.cpp
)
