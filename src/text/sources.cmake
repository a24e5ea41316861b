# Sources of src/text/, relative to src/.
list(APPEND LAYER_SOURCES
  text/io_error.cpp
  text/file_io.cpp
  text/cp1251.cpp
  text/primitives.cpp
  text/formats.cpp
  text/block_buffer.cpp
  text/packed_text.cpp
  text/folding.cpp
)
