# tessary_layer(<target> DEPS <targets...> [SUBDIRS <folders...>])
# One static library per source folder: every .cpp and .h of the folder (and of
# the named sub-folders that belong to the same library), found again whenever
# a file is added.
function(tessary_layer target)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h")
  endforeach()
  file(GLOB all CONFIGURE_DEPENDS ${patterns})
  set(sources ${all})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${all})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A layer not yet written: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tessary_test(<name> DEPS <targets...> [GUI] [X11 <gtest filter>])
# One GoogleTest program per test folder; every .cpp of the folder belongs to it.
# GUI tests run on the offscreen platform. The tests that need a real X server
# (named by the X11 filter) are registered once more as <name>.x11, labelled
# x11, on the xcb platform; they run only when TESSARY_TEST_X11 is set and a
# display is there (scripts/test.sh runs them under xvfb-run), else they are
# reported as skipped.
function(tessary_test name)
  cmake_parse_arguments(ARG "GUI" "X11" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessary_testsupport GTest::gtest GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
  if(ARG_X11)
    add_test(NAME ${name}.x11
             COMMAND sh "${PROJECT_SOURCE_DIR}/tests/run-x11.sh" $<TARGET_FILE:${name}> --gtest_filter=${ARG_X11})
    set_tests_properties(${name}.x11 PROPERTIES LABELS x11 SKIP_RETURN_CODE 77)
  endif()
endfunction()
