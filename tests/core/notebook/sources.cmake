# Tests of src/notebook/, relative to this folder.
list(APPEND FOLDER_TEST_SOURCES
  note_writer_test.cpp
  note_rows_test.cpp
  notebook_test.cpp
)
