# Tests of src/text/, relative to this folder.
list(APPEND FOLDER_TEST_SOURCES
  text255_test.cpp
  file_io_test.cpp
)
