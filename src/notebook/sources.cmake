# Sources of src/notebook/, relative to src/.
list(APPEND CORE_SOURCES
  notebook/notebook_edit.cpp
)
