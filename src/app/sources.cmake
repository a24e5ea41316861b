# Sources of src/app/, relative to src/. main.cpp belongs to the abonix executable.
list(APPEND CORE_SOURCES
  app/loading.cpp
  app/program_folder.cpp
)
# Windows of src/app/, relative to src/.
list(APPEND UI_SOURCES
  app/splash_window.cpp
  app/splash_window.h
)
