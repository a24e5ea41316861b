# Settings every target of ours shares: the standard, the warnings, the Qt defines.
add_library(abonix_common INTERFACE)
target_compile_features(abonix_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(abonix_common INTERFACE -Wall -Wextra -Wshadow)
# Warnings stop the build only where we ask for it (./test, CI): a newer or older compiler's
# false positives must not break a plain build of a release.
option(ABONIX_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(ABONIX_WARNINGS_AS_ERRORS)
  target_compile_options(abonix_common INTERFACE -Werror)
endif()
target_compile_definitions(abonix_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_STRICT_ITERATORS QT_NO_KEYWORDS)

# The sanitizer settings for the second build of the core and its tests. Their debug information
# is full by default; ./test asks for line tables alone (-g1), which still name the function, file
# and line of every frame of a report, inlined ones included, and compile faster.
set(ABONIX_SANITIZE_DEBUG_INFO -g CACHE STRING "The -g option of the sanitized build")
add_library(abonix_sanitize INTERFACE)
target_compile_options(abonix_sanitize INTERFACE
  -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1
  ${ABONIX_SANITIZE_DEBUG_INFO})
target_link_options(abonix_sanitize INTERFACE -fsanitize=address,undefined)

# The core library must stay free of Qt: it is what the command-line tools stand on.
function(abonix_assert_qt_free target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    file(STRINGS "${src}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|qt[a-z]*/)")
    if(qt_includes)
      message(FATAL_ERROR "${target} must not include Qt headers: ${src}: ${qt_includes}")
    endif()
  endforeach()
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt")
      message(FATAL_ERROR "${target} must not link Qt (${lib})")
    endif()
  endforeach()
endfunction()
