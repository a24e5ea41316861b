# Sources of src/catalogue/, relative to src/.
list(APPEND LAYER_SOURCES
  catalogue/folder.cpp
  catalogue/database_header.cpp
  catalogue/phone_data.cpp
  catalogue/database_kind.cpp
  catalogue/street_table.cpp
  catalogue/statistics.cpp
  catalogue/header_edit.cpp
)
