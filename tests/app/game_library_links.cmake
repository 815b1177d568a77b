cmake_policy(SET CMP0057 NEW)
# Fails when the game library (LIBRARY: the game's archive, or the Android host's shared library)
# links a library of test code (FORBIDDEN) or holds or asks for a symbol of the test driver, the
# script runner or the players. Run by ctest.
foreach(lib IN LISTS FORBIDDEN)
  if(lib IN_LIST LINKS)
    message(FATAL_ERROR "the game library links ${lib} (its link line: ${LINKS})")
  endif()
endforeach()

execute_process(COMMAND ${NM} -C ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm cannot read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(bw::TestDriver|bw::CommandTable|bw::runScript|bw::HeadlessPlatform|brimwash::play[A-Z][A-Za-z]*\\(|brimwash::solveJigsaw)[^\n]*"
       wanted "${symbols}")
if(wanted)
  list(JOIN wanted "\n" lines)
  message(FATAL_ERROR "the game library asks for test code:\n${lines}")
endif()
message(STATUS "the game library links none of ${FORBIDDEN}")
