# The layers of the sources, lowest first, and the rule that binds them: a
# file includes only from its own layer or the layers below it.
#
#   base <- datafile <- rules <- subsystem cores <- kit <- ui folders <- app
#
# The web module (src/web) sees the kit's web interface and Qt only: it is
# loaded at run time, never linked, so no other file may include its headers.
#
# Run as `cmake -DSOURCE_DIR=<repository> -P cmake/CheckIncludes.cmake`; it
# reads the #include lines of src/ and tools/ and fails naming every include
# that reaches upward.

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(CORES contracts unemployment taxes protection manager)

# The layer of a path relative to src/ (or an include path), -1 when it is none of ours.
function(layer_of path out)
  string(REGEX MATCH "^([a-z]+)/" _ "${path}")
  set(top "${CMAKE_MATCH_1}")
  set(level -1)
  if(top STREQUAL "base")
    set(level 0)
  elseif(top STREQUAL "datafile")
    set(level 1)
  elseif(top STREQUAL "rules")
    set(level 2)
  elseif(top IN_LIST CORES)
    set(level 3)
  elseif(top STREQUAL "kit")
    set(level 5)
  elseif(top STREQUAL "app")
    set(level 7)
  elseif(top STREQUAL "web")
    set(level 8)
  endif()
  if(level GREATER_EQUAL 1 AND NOT top STREQUAL "kit" AND NOT top STREQUAL "app" AND path MATCHES "^[a-z]+/ui/")
    set(level 6)
  endif()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

set(names "" "base" "datafile" "rules" "a subsystem core" "tramelo-devtool" "kit" "a ui folder" "app"
    "the web module")
set(violations "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
file(GLOB_RECURSE tools RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
foreach(file IN LISTS sources tools)
  if(file MATCHES "^tools/")
    set(full "${SOURCE_DIR}/${file}")
    set(own 4)  # the developer tool sees the cores, no screen
  else()
    set(full "${SOURCE_DIR}/src/${file}")
    layer_of("${file}" own)
  endif()
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS "${full}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
    set(included "${CMAKE_MATCH_1}")
    layer_of("${included}" target)
    if(own EQUAL 8)
      # The module's own headers and the kit's interface to it, nothing more.
      if(NOT included MATCHES "^(web/|kit/web/MoteurWeb\\.h$|[^/]+\\.moc$)")
        string(APPEND violations "  ${file} (the web module) includes ${included}: it links Qt alone\n")
      endif()
    elseif(target GREATER own)
      math(EXPR ownName "${own} + 1")
      math(EXPR targetName "${target} + 1")
      list(GET names ${ownName} from)
      list(GET names ${targetName} to)
      string(APPEND violations "  ${file} (${from}) includes ${included} (${to})\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach a higher layer:\n${violations}")
endif()
message(STATUS "Includes follow the layers.")
