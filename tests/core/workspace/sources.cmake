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
  search_thread_test.cpp
  kept_records_test.cpp
  section_file_test.cpp
  recovery_test.cpp
  killed_writes_test.cpp
  trash_test.cpp
  preferences_test.cpp
)
