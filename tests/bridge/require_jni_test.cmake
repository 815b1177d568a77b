# Configures a small project that includes bridge/jdk.cmake and finds no jni.h: where the
# callbacks are needed (ANDROID, or BW_REQUIRE_JNI=ON) the configure must fail, elsewhere pass.
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P require_jni_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/src)
file(WRITE ${WORK_DIR}/src/CMakeLists.txt "
cmake_minimum_required(VERSION 3.20)
project(require_jni NONE)
include(${SOURCE_DIR}/bridge/jdk.cmake)
bw_require_jni_where_needed()
")
foreach(case "-DANDROID=ON;1" "-DBW_REQUIRE_JNI=ON;1" "-DBW_REQUIRE_JNI=OFF;0" "-DANDROID=OFF;0")
  list(GET case 0 flag)
  list(GET case 1 mustFail)
  file(REMOVE_RECURSE ${WORK_DIR}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/src -B ${WORK_DIR}/build ${flag}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(mustFail AND rc EQUAL 0)
    message(FATAL_ERROR "${flag}: the configure passed without jni.h")
  elseif(NOT mustFail AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${flag}: the configure failed: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
