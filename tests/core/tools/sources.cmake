# Tests of this folder, relative to it.
list(APPEND FOLDER_TEST_SOURCES
)
