# Checks a tree's layers: every `#include "TREE/FOLDER/..."` in a file of TREE/ must name a folder
# that the file's own folder may use, every folder of TREE/ must be declared, and no source file
# may lie at TREE/'s top, outside every folder. The engine (TREE engine, the default) and the
# game (TREE Classes) are both checked so.
#
#   cmake -DRULES=layers.txt -DROOT=SOURCE_DIR [-DTREE=engine] [-DFORBIDDEN=REGEX] [-DSTAMP=FILE]
#         -P CheckLayers.cmake
#
# FORBIDDEN, when given, is a pattern of system headers (`#include <...>`) no file of TREE/ may
# include: the game's is SDL, EGL and GL, which belong to the engine.
#
# RULES has one line a folder, "FOLDER ALLOWED...", as engine/CMakeLists.txt (or
# Classes/CMakeLists.txt) writes it from its declarations, and "except FROM TO" lines for declared
# exceptions. Stops with every offending include listed; writes STAMP when all is well.
cmake_minimum_required(VERSION 3.16)

if(NOT RULES OR NOT ROOT)
  message(FATAL_ERROR "CheckLayers: RULES and ROOT are needed")
endif()
if(NOT TREE)
  set(TREE engine)
endif()

file(STRINGS ${RULES} rule_lines)
set(known "")
foreach(line ${rule_lines})
  string(REPLACE " " ";" words "${line}")
  list(GET words 0 folder)
  list(REMOVE_AT words 0)
  if(folder STREQUAL "except")
    list(GET words 0 from)
    list(GET words 1 to)
    list(APPEND allowed_${from} ${to})
  else()
    list(APPEND known ${folder})
    list(APPEND allowed_${folder} ${words})
  endif()
endforeach()

set(problems "")
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT}/${TREE} ${ROOT}/${TREE}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${ROOT}/${TREE}/${entry} AND NOT entry IN_LIST known)
    string(APPEND problems "  ${TREE}/${entry}/ belongs to no layer (declare it in ${TREE}/CMakeLists.txt)\n")
  elseif(entry MATCHES "\\.(h|cpp|c)$")
    string(APPEND problems "  ${TREE}/${entry} lies outside every folder (put it in the folder of its role)\n")
  endif()
endforeach()

foreach(folder ${known})
  file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/${TREE}/${folder}/*.h ${ROOT}/${TREE}/${folder}/*.cpp ${ROOT}/${TREE}/${folder}/*.c)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${TREE}/")
    foreach(include ${includes})
      string(REGEX REPLACE "^[^\"]*\"(${TREE}/([^/\"]+)/[^\"]*)\".*$" "\\1;\\2" parts "${include}")
      list(LENGTH parts n)
      if(NOT n EQUAL 2)
        continue()
      endif()
      list(GET parts 0 header)
      list(GET parts 1 target)
      if(NOT target IN_LIST allowed_${folder})
        string(REPLACE ";" " " may "${allowed_${folder}}")
        string(APPEND problems "  ${file} includes ${header}; ${folder}/ may use only: ${may}\n")
      endif()
    endforeach()
    if(FORBIDDEN)
      file(STRINGS ${ROOT}/${file} system_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${FORBIDDEN})")
      foreach(include ${system_includes})
        string(STRIP "${include}" include)
        string(APPEND problems "  ${file}: ${include} belongs to the engine, not to ${TREE}/\n")
      endforeach()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The layers of ${TREE}/ are broken:\n${problems}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "${TREE} layers hold\n")
endif()
