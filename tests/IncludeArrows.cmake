# Which rooms of the source tree may include which: every arrow runs down,
# from what shows or prints to what computes. A header included against
# these rules fails the test, naming the file and the header, so that a wrong
# arrow is refused when it is written, not found later in a drawing of the
# house.
#
# cmake -DSOURCE_DIR=<repository> -P tests/IncludeArrows.cmake
cmake_minimum_required(VERSION 3.25)

# Each room: its folder, the folders its files may include besides its own,
# and whether Qt may be included. A file belongs to the room of the longest
# folder that holds it, so ui/chart is not taken for ui.
set(rooms
  "cell|cell/search|no"
  "cell/search|cell|no"
  "cell/exact|cell cell/search|no"
  "numbertext|cell|no"
  "fit|cell cell/exact numbertext|no"
  "study|cell cell/exact numbertext|no"
  "report|cell cell/exact numbertext fit study|no"
  "cli|cell cell/exact numbertext fit study report|no"
  "ui/chart|cell numbertext|yes"
  "ui/desktop|cell numbertext ui/resources|yes"
  "ui/mainchart|cell cell/exact numbertext report ui/chart ui/desktop|yes"
  "ui/measured|cell cell/exact numbertext fit study report ui/chart ui/desktop|yes"
  "ui/datasheet|cell cell/exact numbertext fit study report ui/chart ui/desktop|yes"
  "ui|cell cell/exact numbertext fit study report ui/chart ui/desktop ui/datasheet ui/mainchart ui/measured ui/resources|yes")

set(folders "")
foreach(room IN LISTS rooms)
  string(REPLACE "|" ";" fields "${room}")
  list(GET fields 0 folder)
  list(APPEND folders "${folder}")
endforeach()
# The deepest folders first, so that the first match is the file's room.
list(SORT folders COMPARE STRING ORDER DESCENDING)

set(failures "")
foreach(room IN LISTS rooms)
  string(REPLACE "|" ";" fields "${room}")
  list(GET fields 0 folder)
  list(GET fields 1 allowed)
  list(GET fields 2 qt)
  set(allowedText "${folder}/, ${allowed}")
  string(REPLACE " " ";" allowed "${allowed}")
  list(APPEND allowed "${folder}")

  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    # Only the files of this room, not of a deeper one.
    set(owner "")
    foreach(candidate IN LISTS folders)
      string(LENGTH "${candidate}/" length)
      string(SUBSTRING "${file}" 0 ${length} head)
      if(head STREQUAL "${candidate}/")
        set(owner "${candidate}")
        break()
      endif()
    endforeach()
    if(NOT owner STREQUAL folder)
      continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        get_filename_component(includedFolder "${included}" DIRECTORY)
        if(includedFolder STREQUAL "")
          list(APPEND failures "${file}: \"${included}\" is not included by its path from the repository")
          continue()
        endif()
        if(NOT includedFolder IN_LIST allowed)
          list(APPEND failures "${file}: includes ${included}, but ${folder}/ includes only ${allowedText}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>" AND qt STREQUAL "no")
        list(APPEND failures "${file}: includes <${CMAKE_MATCH_1}>, but ${folder}/ is without Qt")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Includes that run the wrong way:\n${text}")
endif()
