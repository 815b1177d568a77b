# Points FindJNI at the JDK: it searches under JAVA_HOME, and
# when none is set this takes the JDK that the javac on the PATH belongs to (Debian's alternatives
# link /usr/bin/javac into /usr/lib/jvm/<jdk>/bin).
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(BW_JAVAC javac)
  if(BW_JAVAC)
    file(REAL_PATH ${BW_JAVAC} bw_javac_real)
    cmake_path(GET bw_javac_real PARENT_PATH bw_jdk_bin)
    cmake_path(GET bw_jdk_bin PARENT_PATH JAVA_HOME)
  endif()
endif()

# The Java host calls into the game through the exported callbacks of bridge/jni_host.cpp, which
# need jni.h. The shipped app (Android) is nothing without them, so there a missing jni.h stops
# the configure instead of leaving the callbacks silently out of the library; the desktop build
# plays through its own host and may go without. BW_REQUIRE_JNI=ON asks for them anywhere.
if(ANDROID)
  set(bw_require_jni_default ON)
else()
  set(bw_require_jni_default OFF)
endif()
option(BW_REQUIRE_JNI "Fail the configure when jni.h (the bridge's exported callbacks) is missing"
  ${bw_require_jni_default})

# Called after find_package(JNI): stops where the callbacks are needed and jni.h was not found.
function(bw_require_jni_where_needed)
  if(BW_REQUIRE_JNI AND NOT TARGET JNI::JNI)
    message(FATAL_ERROR
      "bridge: no jni.h found, but this build needs the Java host's callbacks into the game "
      "(bridge/jni_host.cpp). Install a JDK or set JAVA_HOME; BW_REQUIRE_JNI=OFF builds without them.")
  endif()
endfunction()
