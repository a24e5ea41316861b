list(APPEND FOLDER_TEST_SOURCES
  command_shell_test.cpp
  loading_test.cpp
  settings_file_test.cpp
  data_folder_test.cpp
  message_layout_test.cpp
  goto_row_test.cpp
  command_states_test.cpp
  settings_test.cpp
  workspace_test.cpp
  kept_records_test.cpp
  exchange_commands_test.cpp
  print_layout_test.cpp
  preferences_test.cpp
)
