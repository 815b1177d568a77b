# What libbrimwash.so shows the Java side: exactly the host's native methods, the bridge's
# callbacks and JNI_OnLoad; and nothing of the test driver, the script runner, the players or the
# desktop inside it. Run as: cmake -DLIB=<path> -DNM=<nm> -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIB} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm cannot read ${LIB}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\n" exported "${dynamic}")
list(TRANSFORM exported STRIP)
list(SORT exported)
set(expected
  JNI_OnLoad
  Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnRewardADLoaded
  Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnRewardAdFailedToLoad
  Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnUserEarnedReward
  Java_org_stagekit_cpp_AdActivity_Pause
  Java_org_stagekit_cpp_AdActivity_Resume
  Java_org_stagekit_cpp_AppActivity_RewardPurchased
  Java_org_stagekit_cpp_AppActivity_nativeBackKey
  Java_org_stagekit_cpp_AppActivity_nativeDestroy
  Java_org_stagekit_cpp_AppActivity_nativeDrawFrame
  Java_org_stagekit_cpp_AppActivity_nativePause
  Java_org_stagekit_cpp_AppActivity_nativeResume
  Java_org_stagekit_cpp_AppActivity_nativeSetFolders
  Java_org_stagekit_cpp_AppActivity_nativeSetTraceFile
  Java_org_stagekit_cpp_AppActivity_nativeSurfaceChanged
  Java_org_stagekit_cpp_AppActivity_nativeSurfaceCreated
  Java_org_stagekit_cpp_AppActivity_nativeTouch)
# The sanitizers' runtimes export their own interface; only ours is checked.
list(FILTER exported EXCLUDE REGEX "^(__asan|__ubsan|__sanitizer|__lsan)")
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "libbrimwash.so exports\n  ${exported}\ninstead of\n  ${expected}")
endif()

execute_process(COMMAND ${NM} -C ${LIB} OUTPUT_VARIABLE all)
foreach(forbidden TestDriver ScriptRunner "runScript" "solveJigsaw" "playRepair" SdlWindow
        WindowGame HeadlessHost EglOffscreen)
  string(FIND "${all}" "${forbidden}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "libbrimwash.so holds ${forbidden}, which belongs to the desktop and tests")
  endif()
endforeach()
