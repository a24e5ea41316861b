# Sources of src/search/, relative to src/.
list(APPEND LAYER_SOURCES
  search/search_engine.cpp
  search/match.cpp
  search/result_output.cpp
  search/init_conditions.cpp
  search/phone_reading.cpp
  search/similar_readings.cpp
  search/similar_search.cpp
  search/search_driver.cpp
  search/scan_notebook.cpp
  search/scan_apartments.cpp
  search/scan_organizations.cpp
  search/scan_pagers.cpp
)
# The result grid's cells, sort and copy text, without a widget.
list(APPEND LAYER_SOURCES
  search/grid_rows.cpp
)
# The side index of the apartment directories and the cache that keeps them.
list(APPEND LAYER_SOURCES
  search/side_index.cpp
  search/side_index_build.cpp
  search/side_indexes.cpp
)
