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
