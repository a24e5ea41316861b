# Tests of this folder, relative to it.
list(APPEND FOLDER_TEST_SOURCES
  block_loop_test.cpp
  scan_apartments_test.cpp
  scan_condition_parts_test.cpp
  scan_notebook_test.cpp
  scan_organizations_test.cpp
  scan_pagers_test.cpp
  conditions_test.cpp
  match_test.cpp
  result_output_test.cpp
  search_driver_test.cpp
  phone_reading_test.cpp
  written_phone_search_test.cpp
  similar_readings_test.cpp
  similar_search_test.cpp
  similar_differential_test.cpp
  grid_rows_test.cpp
  side_index_test.cpp
)
