# Turns the published series tables of this folder into C++ arrays at build time.
# Run as: cmake -DTABLE_DIR=<this folder> -DOUTPUT=<file.cpp> -P generate_series_tables.cmake
#
# vsop87b_earth_truncated.txt: lines "SERIES A B C" (SERIES one of L0..L4, B0..B4, R0..R4)
#   become the arrays kEarthL0 ... kEarthR4 of series_tables.h, in file order.
# moon_longitude_distance.txt: lines "D M M' F Sigma_l Sigma_r" become kMoonLongitudeDistance.
# moon_latitude.txt: lines "D M M' F Sigma_b" become kMoonLatitude.
# Lines starting with "#" are comments. A malformed line or a term count other than the one
# series_tables.h declares stops the build with the file and line named.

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

# Expected term counts: the sizes series_tables.h declares.
set(expected_L0 64)
set(expected_L1 34)
set(expected_L2 20)
set(expected_L3 7)
set(expected_L4 2)
set(expected_B0 5)
set(expected_B1 7)
set(expected_B2 4)
set(expected_B3 3)
set(expected_B4 2)
set(expected_R0 40)
set(expected_R1 10)
set(expected_R2 6)
set(expected_R3 2)
set(expected_R4 1)
set(series_names L0 L1 L2 L3 L4 B0 B1 B2 B3 B4 R0 R1 R2 R3 R4)

set(vsop_file "${TABLE_DIR}/vsop87b_earth_truncated.txt")
read_table("${vsop_file}" 4 TRUE vsop_rows)
foreach(name IN LISTS series_names)
  set(terms_${name} "")
  set(count_${name} 0)
endforeach()
foreach(row IN LISTS vsop_rows)
  string(REPLACE "," ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 a)
  list(GET fields 2 b)
  list(GET fields 3 c)
  if(NOT DEFINED expected_${name})
    message(FATAL_ERROR "${vsop_file}: unknown series \"${name}\"")
  endif()
  string(APPEND terms_${name} "    {${a}, ${b}, ${c}},\n")
  math(EXPR count_${name} "${count_${name}} + 1")
endforeach()

set(text "// Generated from src/ephem/tables/*.txt by generate_series_tables.cmake. Do not edit.\n")
string(APPEND text "#include \"ephem/series_tables.h\"\n\nnamespace qv {\n\n")
foreach(name IN LISTS series_names)
  if(NOT count_${name} EQUAL expected_${name})
    message(FATAL_ERROR
      "${vsop_file}: series ${name} has ${count_${name}} terms, expected ${expected_${name}}")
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
