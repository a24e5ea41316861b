# Writes the CTest tests of a GoogleTest program, one per suite: TEST_PREFIX<suite> runs the
# suite's cases in one process (--gtest_filter=<suite>.*), and its output names each case that
# failed. Run after the program is linked:
#
#   cmake -D TEST_EXECUTABLE=PATH -D TEST_PREFIX=PREFIX -D TEST_WORKING_DIR=DIR -D CTEST_FILE=OUT
#         -P gtest_suites.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_WORKING_DIR}" TIMEOUT 60
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# A suite's line is its name and a dot, a typed suite's with "# TypeParam = ..." after it; its
# cases follow on indented lines. The printed parameters after a case may hold any character, so
# the listing is searched for the suite lines rather than split into a list.
string(REGEX MATCHALL "\n[A-Za-z_][A-Za-z0-9_/]*\\.( +#[^\n]*)?" suite_lines "\n${listing}")
set(script "")
set(suites "")
foreach(line IN LISTS suite_lines)
  string(REGEX REPLACE "^\n([^ .]+)\\..*" "\\1" suite "${line}")
  if(suite IN_LIST suites)
    message(FATAL_ERROR "${TEST_EXECUTABLE}: the suite ${suite} is listed twice")
  endif()
  list(APPEND suites "${suite}")
  set(name "${TEST_PREFIX}${suite}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==])\n")
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
