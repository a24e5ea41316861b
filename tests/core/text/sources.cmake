# Tests of src/text/, relative to this folder.
list(APPEND FOLDER_TEST_SOURCES
  text255_test.cpp
  file_io_test.cpp
  io_error_test.cpp
  cp1251_test.cpp
  primitives_test.cpp
  formats_test.cpp
  block_buffer_test.cpp
  packed_text_test.cpp
  folding_test.cpp
)
