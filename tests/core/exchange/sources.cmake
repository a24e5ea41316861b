# Tests of src/exchange/, relative to this folder.
list(APPEND FOLDER_TEST_SOURCES
  csv_test.cpp
  vcard_test.cpp
)
