# Sources of src/ui/, relative to src/.
list(APPEND UI_SOURCES
  ui/main_window.cpp
  ui/main_window.h
  ui/grid_model.cpp
  ui/grid_model.h
  ui/result_grid.cpp
  ui/result_grid.h
)

# The grid's cells, sort and copy text: no Qt, so they go into the core and its tests.
list(APPEND CORE_SOURCES
  ui/grid_rows.cpp
  ui/grid_rows.h
)
