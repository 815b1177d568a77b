cmake_policy(SET CMP0057 NEW)
# Fails when a shipped program (LIBRARY: the game's archive or the Android host's shared library,
# read with NM; or SYMBOL_MAP: a web program's symbol map, demangled with CXXFILT) links a library
# of test code (FORBIDDEN, out of its link closure LINKS) or holds or asks for a symbol of the
# test driver, the script runner or the players. Run by ctest and by the web build, which also
# holds its test program to the opposite with EXPECT_TEST_CODE=ON, so a symbol map the check
# cannot read does not pass unseen.
if(SYMBOL_MAP)
  set(what ${SYMBOL_MAP})
else()
  set(what ${LIBRARY})
endif()
foreach(lib IN LISTS FORBIDDEN)
  if(lib IN_LIST LINKS AND NOT EXPECT_TEST_CODE)
    message(FATAL_ERROR "${what}: its program links ${lib} (its link line: ${LINKS})")
  endif()
endforeach()

if(SYMBOL_MAP)
  execute_process(COMMAND ${CXXFILT} INPUT_FILE ${SYMBOL_MAP}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
else()
  execute_process(COMMAND ${NM} -C ${LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
endif()
if(failed OR NOT symbols)
  message(FATAL_ERROR "the symbols of ${what} cannot be read")
endif()
string(REGEX MATCHALL "[^\n]*(bw::TestDriver|bw::CommandTable|bw::runScript|bw::HeadlessPlatform|brimwash::play[A-Z][A-Za-z]*\\(|brimwash::solveJigsaw)[^\n]*"
       wanted "${symbols}")
if(EXPECT_TEST_CODE)
  if(NOT wanted)
    message(FATAL_ERROR "${what} holds no test code: the check cannot see it")
  endif()
  message(STATUS "${what} holds the test code, as a test program does")
elseif(wanted)
  list(JOIN wanted "\n" lines)
  message(FATAL_ERROR "${what} asks for test code:\n${lines}")
else()
  message(STATUS "${what} links none of ${FORBIDDEN}")
endif()
