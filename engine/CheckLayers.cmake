# Checks the engine's layers: every `#include "engine/FOLDER/..."` in a file of engine/ must name a
# folder that the file's own folder may use, and every folder of engine/ must belong to a module.
#
#   cmake -DRULES=layers.txt -DROOT=SOURCE_DIR [-DSTAMP=FILE] -P CheckLayers.cmake
#
# RULES has one line a folder, "FOLDER ALLOWED...", as engine/CMakeLists.txt writes it from the
# modules' declarations, and "except FROM TO" lines for the one declared exception. Stops with
# every offending include listed; writes STAMP when all is well.
cmake_minimum_required(VERSION 3.16)

if(NOT RULES OR NOT ROOT)
  message(FATAL_ERROR "CheckLayers: RULES and ROOT are needed")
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
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT}/engine ${ROOT}/engine/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${ROOT}/engine/${entry} AND NOT entry IN_LIST known)
    string(APPEND problems "  engine/${entry}/ belongs to no module (declare it in engine/CMakeLists.txt)\n")
  endif()
endforeach()

foreach(folder ${known})
  file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/engine/${folder}/*.h ${ROOT}/engine/${folder}/*.cpp ${ROOT}/engine/${folder}/*.c)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
    foreach(include ${includes})
      string(REGEX REPLACE "^[^\"]*\"(engine/([^/\"]+)/[^\"]*)\".*$" "\\1;\\2" parts "${include}")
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
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The engine's layers are broken:\n${problems}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "engine layers hold\n")
endif()
