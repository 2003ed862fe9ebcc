# Turns the published series tables of this folder into C++ arrays at build time.
# Run as: cmake -DTABLE_DIR=<this folder> -DOUTPUT=<file.cpp> -P generate_series_tables.cmake
#
# vsop87b_earth.txt: the complete VSOP87 version B series of the Earth, in the fixed-column
#   format in which the theory is distributed, become the arrays kEarthL0 ... kEarthR5 of
#   series_tables.h, in file order.
# moon_longitude_distance.txt: lines "D M M' F Sigma_l Sigma_r" become kMoonLongitudeDistance.
# moon_latitude.txt: lines "D M M' F Sigma_b" become kMoonLatitude.
# Lines starting with "#" are comments. A malformed line or a term count other than the one
# the file announces stops the build with the file and line named.

cmake_minimum_required(VERSION 3.20)

set(number_pattern "^[-+]?[0-9]+(\\.[0-9]*)?$")

# Reads the data lines of `file` into the list `out_var`, each line's blank-separated fields
# joined by ";" inside a "|"-separated list, checking that each has `field_count` numbers
# (the first field of a VSOP line is the series name and is not checked here).
function(read_table file field_count first_is_name out_var)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "series table missing: ${file}")
  endif()
  file(STRINGS "${file}" lines)
  set(rows)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL field_count)
      message(FATAL_ERROR "${file}:${line_number}: expected ${field_count} fields, found ${count}")
    endif()
    set(index 0)
    foreach(field IN LISTS fields)
      if(NOT (index EQUAL 0 AND first_is_name) AND NOT field MATCHES "${number_pattern}")
        message(FATAL_ERROR "${file}:${line_number}: \"${field}\" is not a number")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    string(REPLACE ";" "," joined "${fields}")
    list(APPEND rows "${joined}")
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

# The Earth's series as the theory distributes them: a header line per series names the
# coordinate (VARIABLE 1, 2, 3: L, B, R) and the power of tau (*T**n); each term line ends
# with its amplitude A (radians or AU), phase B (radians) and frequency C (radians per Julian
# millennium). The counts the header lines announce are checked, and must be the sizes
# series_tables.h declares.
set(vsop_file "${TABLE_DIR}/vsop87b_earth.txt")
if(NOT EXISTS "${vsop_file}")
  message(FATAL_ERROR "series table missing: ${vsop_file}")
endif()
file(STRINGS "${vsop_file}" vsop_lines)
set(coordinate_names L B R)
set(series_names)
set(series "")
set(line_number 0)
set(real_pattern "[-+]?[0-9]+\\.[0-9]+")
foreach(line IN LISTS vsop_lines)
  math(EXPR line_number "${line_number} + 1")
  if(line MATCHES "VARIABLE ([1-3]) .*\\*T\\*\\*([0-5]) +([0-9]+) TERMS")
    math(EXPR coordinate "${CMAKE_MATCH_1} - 1")
    list(GET coordinate_names ${coordinate} letter)
    set(series "${letter}${CMAKE_MATCH_2}")
    set(expected_${series} ${CMAKE_MATCH_3})
    set(count_${series} 0)
    set(terms_${series} "")
    list(APPEND series_names ${series})
  elseif(line MATCHES "(${real_pattern}) +(${real_pattern}) +(${real_pattern}) *$")
    if(series STREQUAL "")
      message(FATAL_ERROR "${vsop_file}:${line_number}: a term before the first series header")
    endif()
    string(APPEND terms_${series} "    {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}},\n")
    math(EXPR count_${series} "${count_${series}} + 1")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${vsop_file}:${line_number}: neither a series header nor a term")
  endif()
endforeach()

set(text "// Generated from src/ephem/tables/*.txt by generate_series_tables.cmake. Do not edit.\n")
string(APPEND text "#include \"ephem/series_tables.h\"\n\nnamespace qv {\n\n")
foreach(name IN LISTS series_names)
  if(NOT count_${name} EQUAL expected_${name})
    message(FATAL_ERROR
      "${vsop_file}: series ${name} has ${count_${name}} terms, its header says ${expected_${name}}")
  endif()
  string(APPEND text "const Vsop87Term kEarth${name}[${expected_${name}}] = {\n${terms_${name}}};\n\n")
endforeach()

function(append_moon_table file field_count type_name array_name text_var)
  read_table("${file}" ${field_count} FALSE rows)
  list(LENGTH rows count)
  if(NOT count EQUAL 60)
    message(FATAL_ERROR "${file}: ${count} rows, expected 60")
  endif()
  set(body "")
  foreach(row IN LISTS rows)
    string(APPEND body "    {${row}},\n")
  endforeach()
  set(${text_var} "${${text_var}}const ${type_name} ${array_name}[60] = {\n${body}};\n\n" PARENT_SCOPE)
endfunction()

append_moon_table("${TABLE_DIR}/moon_longitude_distance.txt" 6 MoonDistanceTerm kMoonLongitudeDistance text)
append_moon_table("${TABLE_DIR}/moon_latitude.txt" 5 MoonLatitudeTerm kMoonLatitude text)
string(APPEND text "}  // namespace qv\n")

# Written only when changed, so an unchanged table does not rebuild the library.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
