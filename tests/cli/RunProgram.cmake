# Runs the built lumetta-sweep once with -DPROGRAM=<path>: a default sweep in
# json with its points must exit 0, write nothing to stderr, and parse as JSON
# with the window's Voc text and the 99 solved points.
execute_process(COMMAND "${PROGRAM}" --points --format json
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
  message(FATAL_ERROR "exit status ${status}, stderr: ${err}")
endif()
string(JSON voc ERROR_VARIABLE problem GET "${out}" figures Voc)
if(problem)
  message(FATAL_ERROR "not JSON with figures.Voc: ${problem}\n${out}")
endif()
string(JSON count ERROR_VARIABLE problem LENGTH "${out}" points)
if(NOT voc STREQUAL "0.66" OR NOT count EQUAL 99)
  message(FATAL_ERROR "Voc ${voc} and ${count} points instead of 0.66 and 99 ${problem}")
endif()
