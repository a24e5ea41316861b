# Sources of src/app/, relative to src/: the program's wiring (main.cpp belongs to the abonix
# executable).
list(APPEND LAYER_SOURCES
  app/command_line.cpp
  app/command_line.h
  app/program.cpp
  app/program.h
  app/session_end.cpp
  app/session_end.h
)
