# Sources of src/ui/, relative to src/.
list(APPEND UI_SOURCES
  ui/main_window.cpp
  ui/main_window.h
)
