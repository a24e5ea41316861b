# Sources of src/workspace/, relative to src/.
list(APPEND CORE_SOURCES
  workspace/settings.cpp
  workspace/command_states.cpp
  workspace/workspace.cpp
  workspace/workspace_rows.cpp
)
