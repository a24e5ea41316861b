list(APPEND FOLDER_TEST_SOURCES
  command_states_test.cpp
  settings_test.cpp
  workspace_test.cpp
)
