# Sources of src/ui/, relative to src/.
# The main window, split by theme, with its search panel and status bar.
list(APPEND LAYER_SOURCES
  ui/main_window.cpp
  ui/main_window.h
  ui/main_window_geometry.cpp
  ui/main_window_geometry.h
  ui/main_window_port.cpp
  ui/main_window_notebook.cpp
  ui/main_commands.cpp
  ui/main_commands.h
  ui/search_commands.cpp
  ui/search_commands.h
  ui/row_commands.cpp
  ui/row_commands.h
  ui/dialog_commands.cpp
  ui/dialog_commands.h
  ui/session_keeper.cpp
  ui/session_keeper.h
  ui/exchange_commands.cpp
  ui/exchange_commands.h
  ui/file_dialogs.cpp
  ui/file_dialogs.h
  ui/search_panel_widget.cpp
  ui/search_panel_widget.h
  ui/mode_box.cpp
  ui/mode_box.h
  ui/accessibility.cpp
  ui/accessibility.h
  ui/status_bar.cpp
  ui/status_bar.h
  ui/search_input_guard.cpp
  ui/popup_keys.cpp
  ui/popup_keys.h
  ui/search_input_guard.h
  ui/cp1251_validator.cpp
  ui/cp1251_validator.h
  ui/qt_text.cpp
  ui/qt_text.h
)
# The result grid: its model and view (its cells, sort and copy text are search/grid_rows).
list(APPEND LAYER_SOURCES
  ui/grid_model.cpp
  ui/grid_model.h
  ui/result_grid.cpp
  ui/result_grid.h
  ui/cell_editor_delegate.cpp
  ui/cell_editor_delegate.h
)
list(APPEND LAYER_SOURCES
  ui/tool_icons.cpp
  ui/tool_icons.h
  ui/window_placement.cpp
  ui/window_placement.h
  ui/secondary_dialog.cpp
  ui/secondary_dialog.h
  ui/options_window.cpp
  ui/options_window.h
  ui/help_page.cpp
  ui/help_page.h
  ui/help_text.cpp
  ui/help_text.h
  ui/about_page.cpp
  ui/about_page.h
  ui/link_label.cpp
  ui/link_label.h
  ui/add_record_dialog.cpp
  ui/add_record_dialog.h
  ui/header_editor.cpp
  ui/header_editor.h
  ui/create_dir_dialog.cpp
  ui/create_dir_dialog.h
)
# The message dialog, the statistics window and the go-to-row dialog (their rules are in the
# workspace).
list(APPEND LAYER_SOURCES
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
# Desktop integration: the splash window, the no-database hint and the dark palette.
list(APPEND LAYER_SOURCES
  ui/splash_window.cpp
  ui/splash_window.h
  ui/no_database_hint.cpp
  ui/no_database_hint.h
  ui/dark_palette.cpp
  ui/dark_palette.h
  ui/qt_translations.cpp
  ui/qt_translations.h
  ui/file_type_names.cpp
  ui/file_type_names.h
)
# Exchange: the export dialog, the preview of a CSV import, and printing the grid (what they
# decide is in workspace/exchange_files and workspace/print_layout).
list(APPEND LAYER_SOURCES
  ui/export_dialog.cpp
  ui/export_dialog.h
  ui/import_preview_dialog.cpp
  ui/import_preview_dialog.h
  ui/grid_printer.cpp
  ui/grid_printer.h
)
