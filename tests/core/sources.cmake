# Core test sources, relative to tests/core/: the shared support and each folder's own list.
list(APPEND CORE_TEST_SOURCES
  support/temp_dir.cpp
)
foreach(folder text catalogue search tools workspace notebook exchange)
  set(FOLDER_TEST_SOURCES)
  include(${CMAKE_CURRENT_LIST_DIR}/${folder}/sources.cmake)
  list(TRANSFORM FOLDER_TEST_SOURCES PREPEND ${folder}/)
  list(APPEND CORE_TEST_SOURCES ${FOLDER_TEST_SOURCES})
endforeach()
