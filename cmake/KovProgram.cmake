# One program from one source file (a test or a benchmark):
#
#   kov_program(NAME SOURCE MARKER "// KOV_BENCH_LINK:"
#               [DEFAULT_LIBS lib ...] [LIBS lib ...] [SOURCES file ...])
#
# The program links the libraries named on the source's line "MARKER lib ..."
# (the first such line), or DEFAULT_LIBS when it has none, and LIBS in every
# case; SOURCES are built into it beside SOURCE. A source that includes
# "E2eNetwork.h" also gets the end-to-end tests' private network harness
# (tests/E2eNetwork.cpp), unless it links kov_test_support, which holds it. A program that links kov_shell waits for the
# translations, which the window loads at start. A program naming a library
# target of a package (Package::Name) that was not found is left out, with a
# line saying so; then no target NAME exists.
function(kov_program name source)
  cmake_parse_arguments(ARG "" "MARKER" "DEFAULT_LIBS;LIBS;SOURCES" ${ARGN})
  file(STRINGS ${source} _link_line REGEX "^${ARG_MARKER}" LIMIT_COUNT 1)
  if(_link_line)
    string(REGEX REPLACE "^${ARG_MARKER}[ ]*" "" _libs "${_link_line}")
    separate_arguments(_libs)
  else()
    set(_libs ${ARG_DEFAULT_LIBS})
  endif()
  list(APPEND _libs ${ARG_LIBS})
  foreach(_lib IN LISTS _libs)
    if(_lib MATCHES "::" AND NOT TARGET ${_lib})
      message(STATUS "${name} is not built: ${_lib} is missing")
      return()
    endif()
  endforeach()

  add_executable(${name} ${source} ${ARG_SOURCES})
  file(STRINGS ${source} _e2e_line REGEX "^#include \"E2eNetwork\\.h\"" LIMIT_COUNT 1)
  if(_e2e_line AND NOT "kov_test_support" IN_LIST _libs)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/E2eNetwork.h ${PROJECT_SOURCE_DIR}/tests/E2eNetwork.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endif()
  target_link_libraries(${name} PRIVATE ${_libs})
  if("kov_shell" IN_LIST _libs)
    add_dependencies(${name} kov_translations)
  endif()
endfunction()
