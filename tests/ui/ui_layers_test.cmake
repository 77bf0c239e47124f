# The check of ui/'s folder order (tools/check_ui_layers.cmake): the real tree passes, and each
# include below, written into a one-file tree of its own, passes or fails as the order says.
#   cmake -DROOT=<source dir> -DWORK=<scratch dir> -P tests/ui/ui_layers_test.cmake
set(check ${ROOT}/tools/check_ui_layers.cmake)
set(failed "")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${check} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(APPEND failed "the source tree fails the check:\n${err}\n")
endif()

# file | the header it includes | ok or the fault expected
set(cases
  "ui/frame/sheet.cpp|ui/frame/html.hpp|ok"
  "ui/frame/sheet.cpp|ui/parts/pips.hpp|ui/frame may not include ui/parts"
  "ui/frame/sheet.cpp|ui/rail/rail.hpp|ui/frame may not include ui/rail"
  "ui/frame/sheet.cpp|ui/pages/play/play.hpp|ui/frame may not include ui/pages/play"
  "ui/frame/sheet.cpp|ui/app/page_table.hpp|ui/frame may not include ui/app"
  "ui/parts/pips.cpp|ui/frame/html.hpp|ok"
  "ui/parts/pips.cpp|ui/parts/spend.hpp|ok"
  "ui/parts/pips.cpp|ui/rail/rail.hpp|ui/parts may not include ui/rail"
  "ui/parts/pips.cpp|ui/pages/gear/pack.hpp|ui/parts may not include ui/pages/gear"
  "ui/parts/pips.cpp|ui/app/strip.hpp|ui/parts may not include ui/app"
  "ui/rail/rail.cpp|ui/parts/pips.hpp|ok"
  "ui/rail/rail.cpp|ui/pages/play/play.hpp|ui/rail may not include ui/pages/play"
  "ui/rail/rail.cpp|ui/app/strip.hpp|ui/rail may not include ui/app"
  "ui/pages/play/play.cpp|ui/pages/play/skills_panel.hpp|ok"
  "ui/pages/play/play.cpp|ui/rail/rail.hpp|ok"
  "ui/pages/play/play.cpp|ui/pages/gear/pack.hpp|ui/pages/play may not include ui/pages/gear"
  "ui/pages/play/play.cpp|ui/app/view.hpp|ui/pages/play may not include ui/app"
  "ui/app/view.cpp|ui/pages/ship/ship.hpp|ok"
  "ui/sheet.cpp|ui/frame/html.hpp|every file of ui/ sits in"
  "ui/frame/sheet.cpp|ui/sheet.hpp|which is in none of ui/'s folders")

set(n 0)
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 expect)
  math(EXPR n "${n} + 1")
  set(tree ${WORK}/case${n})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${check} RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(expect STREQUAL "ok")
    if(NOT rc EQUAL 0)
      string(APPEND failed "${file} including ${header} should pass: ${err}\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failed "${file} including ${header} should fail with \"${expect}\", and passed\n")
  else()
    string(FIND "${err}" "${expect}" at)
    if(at EQUAL -1)
      string(APPEND failed "${file} including ${header} should fail with \"${expect}\": ${err}\n")
    endif()
  endif()
endforeach()

if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "ui layers: the tree passes and ${n} includes pass or fail as the order says")
