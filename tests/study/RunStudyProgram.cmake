# Runs the built lumetta-sweep (-DPROGRAM=<path>) twice. First on a four-cell study
# in json with points on two threads: Rs 0 and 10 times Rsh 0 (refused) and
# 1e9. It must exit 5, count the two refused cells on stderr, and print JSON
# that parses: an array of four cells in study order, Rsh varying fastest.
execute_process(COMMAND "${PROGRAM}" --Rsh 0,1e9 --Rs=0,10 --points --format json --jobs 2
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "5" OR NOT err STREQUAL "lumetta-sweep: 2 of 4 cells ended with an error (see their rows)\n")
  message(FATAL_ERROR "exit status ${status}, stderr: ${err}")
endif()
string(JSON cells ERROR_VARIABLE problem LENGTH "${out}")
if(problem OR NOT cells EQUAL 4)
  message(FATAL_ERROR "not a JSON array of 4 cells: ${problem}\n${out}")
endif()
string(JSON error0 GET "${out}" 0 error)
string(JSON rs3 GET "${out}" 3 Rs)
string(JSON rsh3 GET "${out}" 3 Rsh)
string(JSON ff3 GET "${out}" 3 figures FF)
string(JSON points3 LENGTH "${out}" 3 points)
string(JSON points2 LENGTH "${out}" 2 points)
string(JSON error3 ERROR_VARIABLE noError3 GET "${out}" 3 error)
if(NOT error0 STREQUAL " Rsh エラー　" OR NOT rs3 EQUAL 10 OR NOT rsh3 EQUAL 1000000000 OR NOT ff3 STREQUAL "0.762958"
   OR NOT points3 EQUAL 99 OR NOT points2 EQUAL 0 OR NOT noError3)
  message(FATAL_ERROR "cells read '${error0}', Rs ${rs3}, Rsh ${rsh3}, FF ${ff3}, ${points3} and ${points2} points, "
                      "error of the last '${error3}'\n${out}")
endif()

# The same program writing a longer study to a full disk (/dev/full, where
# every write fails): it stops with exit 74 and says why.
if(EXISTS /dev/full)
  execute_process(COMMAND "${PROGRAM}" --Rs=0:50:2000 --format=csv --jobs 2
    OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status STREQUAL "74" OR NOT err STREQUAL "lumetta-sweep: cannot write the output\n")
    message(FATAL_ERROR "to /dev/full: exit status ${status}, stderr: ${err}")
  endif()
endif()
