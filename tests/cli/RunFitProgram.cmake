# Runs the built programs once with -DSWEEP=<lumetta-sweep> -DFIT=<lumetta-fit>:
# the default sweep's csv with its points, piped into lumetta-fit --format json,
# must exit 0 and parse as JSON whose Rs lies within 1e-4 of the 10 ohm swept.
execute_process(COMMAND "${SWEEP}" --points --format csv
  COMMAND "${FIT}" --format json -
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0")
  message(FATAL_ERROR "exit statuses ${statuses}, stderr: ${err}")
endif()
string(JSON rs ERROR_VARIABLE problem GET "${out}" parameters Rs value)
string(JSON points ERROR_VARIABLE problem2 GET "${out}" points)
if(problem OR problem2)
  message(FATAL_ERROR "not JSON with parameters.Rs.value and points: ${problem} ${problem2}\n${out}")
endif()
# Within 1e-4 of 10, read as text: CMake compares no floating-point numbers.
if(NOT rs MATCHES "^(9\\.9999|10\\.0000)" OR NOT points EQUAL 99)
  message(FATAL_ERROR "Rs ${rs} and ${points} points instead of about 10 and 99")
endif()
