# Tests of this folder, relative to it.
list(APPEND FOLDER_TEST_SOURCES
  abonix_find_test.cpp
  city_encoders_test.cpp
  city_roundtrip_test.cpp
  damaged_city_test.cpp
  city_generator_test.cpp
  hostile_folder_test.cpp
)
