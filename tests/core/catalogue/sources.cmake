# Tests of this folder, relative to it.
list(APPEND FOLDER_TEST_SOURCES
  folder_test.cpp
  database_header_test.cpp
  phone_data_test.cpp
  street_table_test.cpp
  statistics_test.cpp
  header_edit_test.cpp
  hostile_input_test.cpp
)
