# Sources of src/app/, relative to src/. main.cpp belongs to the abonix executable.
list(APPEND CORE_SOURCES
  app/command_shell.cpp
  app/data_folder.cpp
  app/loading.cpp
  app/program_folder.cpp
  app/settings_file.cpp
)
# Windows of src/app/, relative to src/.
list(APPEND UI_SOURCES
  app/command_line.cpp
  app/command_line.h
  app/program.cpp
  app/program.h
  app/splash_window.cpp
  app/splash_window.h
)
