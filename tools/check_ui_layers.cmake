# Checks every #include "ui/..." under ROOT/ui against the folders' order:
#   ui/frame/  includes only ui/frame/
#   ui/parts/  ui/frame/ and ui/parts/
#   ui/rail/   ui/frame/, ui/parts/ and ui/rail/
#   ui/pages/<page>/  those, and its own page's folder (never another page)
#   ui/app/    everything
# and that every file of ui/ sits in one of those folders. Prints each fault and fails.
#   cmake -DROOT=<source dir> [-DSTAMP=<file to touch when clean>] -P tools/check_ui_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_ui_layers: ROOT is not set")
endif()

# The folder a path under ui/ belongs to: frame, parts, rail, app, pages/<page>, or "" for none.
function(ui_folder path out)
  if(path MATCHES "^ui/(frame|parts|rail|app)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^ui/(pages/[^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Whether a file of folder `from` may include a header of folder `to`.
function(ui_may_include from to out)
  set(ok FALSE)
  if(from STREQUAL "app" OR from STREQUAL to)
    set(ok TRUE)
  elseif(to STREQUAL "frame")
    set(ok TRUE)
  elseif(to STREQUAL "parts" AND NOT from STREQUAL "frame")
    set(ok TRUE)
  elseif(to STREQUAL "rail" AND from MATCHES "^pages/")
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/ui/*.cpp ${ROOT}/ui/*.hpp)
list(SORT files)
foreach(f ${files})
  ui_folder(${f} from)
  if(from STREQUAL "")
    string(APPEND faults "${f}: every file of ui/ sits in ui/frame, ui/parts, ui/rail, ui/app or ui/pages/<page>\n")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"ui/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" inc "${line}")
    ui_folder(${inc} to)
    if(to STREQUAL "")
      string(APPEND faults "${f}: includes ${inc}, which is in none of ui/'s folders\n")
      continue()
    endif()
    ui_may_include(${from} ${to} ok)
    if(NOT ok)
      string(APPEND faults "${f}: includes ${inc}: ui/${from} may not include ui/${to}\n")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "Includes against the order of ui/'s folders "
                      "(frame <- parts <- rail <- pages <- app; no page includes another):\n${faults}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
