# Sources of src/exchange/, relative to src/.
list(APPEND LAYER_SOURCES
  exchange/records.cpp
  exchange/csv.cpp
  exchange/vcard.cpp
)
