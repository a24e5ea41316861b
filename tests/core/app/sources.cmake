list(APPEND FOLDER_TEST_SOURCES
  loading_test.cpp
)
