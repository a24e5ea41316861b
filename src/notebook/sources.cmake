# Sources of src/notebook/, relative to src/.
list(APPEND LAYER_SOURCES
  notebook/notebook_edit.cpp
  notebook/note_writer.cpp
  notebook/note_rows.cpp
  notebook/notebook.cpp
)
