# Holds the includes of the engine, the bridge, the game's layers and the asset generator to the
# order they stack in: a file includes only its own layer and the layers below it, so an include
# that goes upward (app/ including menus/, an activity including the vehicle selection, a screen
# including a player) fails. Run by the build (the layer_check target) and by ctest.
#   cmake -DROOT=<source tree> [-DSTAMP=<file written when all is well>] -P check_layers.cmake
# Only "quoted" includes are read: the system's and the libraries' <angled> ones are not ours.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<source tree>")
endif()

# The players (activities/players.*, player*.h, <activity>/<name>_player.*) are test code above
# the game: only tests, the desktop program and the players themselves include them.
set(player_files "^activities/(players|player|player_steps)\\.(h|cpp)$|^activities/[a-z_]+/[a-z_]+_player\\.(h|cpp)$")

# Each folder, bottom up, with what its files may include (a regular expression on the path).
set(layers engine bridge app menus activities screens players tools packs)
set(engine_folder "^engine/")
set(engine_may "^engine/")
set(bridge_folder "^bridge/")
set(bridge_may "^(engine|bridge)/")
set(app_folder "^app/")
set(app_may "^(engine|bridge|app)/")
set(menus_folder "^menus/")
set(menus_may "^(engine|bridge|app|menus)/")
# The menus and the activities stand side by side on the shell and never include each other.
set(activities_folder "^activities/")
set(activities_may "^(engine|bridge|app|activities)/")
set(screens_folder "^screens/")
set(screens_may "^(engine|bridge|app|menus|activities|screens)/")
set(players_folder "${player_files}")
set(players_may "^(engine|bridge|app|menus|activities|screens)/")
# The generator reads the chain and the activities' tables of plain data, nothing else of the game.
set(tools_folder "^tools/")
set(tools_may "^tools/|^app/chain_table\\.h$|^activities/[a-z_]+/[a-z_]+_table\\.h$")
# The browser's pack plan asks the game's screens what they load: a build tool above the game.
set(packs_folder "^tools/packs/")
set(packs_may "^(engine|bridge|app|menus|activities|screens|tools)/")

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/bridge/*.h ${ROOT}/bridge/*.cpp
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/menus/*.h ${ROOT}/menus/*.cpp
  ${ROOT}/activities/*.h ${ROOT}/activities/*.cpp ${ROOT}/screens/*.h ${ROOT}/screens/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)

set(faults "")
foreach(file IN LISTS files)
  # A file's layer: the last of the list whose folder it is in (a player is in activities/ too).
  set(layer "")
  foreach(candidate IN LISTS layers)
    if(file MATCHES "${${candidate}_folder}")
      set(layer ${candidate})
    endif()
  endforeach()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # a header beside it, by its own name
    endif()
    if(NOT included MATCHES "${${layer}_may}"
       OR (NOT layer STREQUAL "players" AND included MATCHES "${player_files}"))
      list(APPEND faults "${file} (${layer}) includes ${included}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " lines)
  message(FATAL_ERROR "includes that go up a layer (cmake/check_layers.cmake says the order):\n  ${lines}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
