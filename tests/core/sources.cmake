# Core test sources, relative to tests/core/.
list(APPEND CORE_TEST_SOURCES
  support/temp_dir.cpp
  text255_test.cpp
  file_io_test.cpp
)
