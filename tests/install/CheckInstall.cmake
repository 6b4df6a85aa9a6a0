cmake_minimum_required(VERSION 3.25)
# Installs the build tree -DBUILD=<dir> into the empty prefix -DPREFIX=<dir>
# with `cmake --install`, and compares every file found there with the list
# -DEXPECTED=<file> (installed-files.txt): the same paths, no more, no fewer.
# The programs must be executable. The prefix is removed afterwards.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT found)
file(STRINGS "${EXPECTED}" expected REGEX "^[^#]")
list(SORT expected)

set(problems "")
foreach(path IN LISTS expected)
  if(NOT path IN_LIST found)
    string(APPEND problems "not installed: ${path}\n")
  elseif(path MATCHES "^bin/")
    execute_process(COMMAND test -x "${PREFIX}/${path}" RESULT_VARIABLE notExecutable)
    if(notExecutable)
      string(APPEND problems "not executable: ${path}\n")
    endif()
  endif()
endforeach()
foreach(path IN LISTS found)
  if(NOT path IN_LIST expected)
    string(APPEND problems "installed but not listed in ${EXPECTED}: ${path}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
