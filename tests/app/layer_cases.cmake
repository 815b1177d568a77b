# The layer check (cmake/check_layers.cmake) on small trees of one file each: an include within
# its layer or down passes, one that goes up a layer or sideways fails. Run by ctest.
#   cmake -DCHECK=<check_layers.cmake> -DSCRATCH=<folder> -P layer_cases.cmake
# Each case: the file, what it includes, and whether the check lets it pass.
set(cases
  "app/effects.cpp|engine/core/node.h|pass"
  "menus/main_screen.cpp|app/setting_panel.h|pass"
  "activities/wash/cleaning.cpp|activities/wash/wash_table.h|pass"
  "screens/screen_table.cpp|menus/main_screen.h|pass"
  "activities/players.cpp|menus/level_screen.h|pass"
  "tools/artgen/wash_art.cpp|activities/wash/wash_table.h|pass"
  "tools/packs/pack_plan.cpp|menus/level_screen.h|pass"
  "engine/core/node.cpp|app/globals.h|fail"
  "bridge/adbloom.cpp|app/globals.h|fail"
  "app/brimwash_app.cpp|menus/main_screen.h|fail"
  "app/router.cpp|activities/wash/cleaning.h|fail"
  "activities/jigsaw/jig_saw.cpp|menus/loading_screen.h|fail"
  "menus/level_screen.cpp|activities/jigsaw/jig_saw.h|fail"
  "activities/wash/cleaning.cpp|activities/wash/wash_player.h|fail"
  "app/router.cpp|screens/screen_table.h|fail"
  "menus/loading_screen.cpp|desktop/app_entry.h|fail"
  "tools/artgen/wash_art.cpp|activities/wash/cleaning.h|fail"
  "menus/level_screen.cpp|tools/packs/pack_plan.h|fail")
set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(tree ${SCRATCH}/case${n})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "#include <vector>\n#include \"${included}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND failures "${file} including ${included}: ${got}s, should ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(failures)
  list(JOIN failures "\n  " lines)
  message(FATAL_ERROR "the layer check:\n  ${lines}")
endif()
