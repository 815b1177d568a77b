#pragma once
// The JNI host channel (bridge/jni_host.cpp): calls static Java methods through the process's
// Java VM. Kept free of jni.h so the game's headers never see it; the VM is passed untyped.

namespace bw {

// Keeps `javaVm` (a JavaVM*) and makes a JNI channel the bridge's host channel. JNI_OnLoad
// calls it when the Java side loads the game's library, on the loading thread, where it finds
// the host's classes once for every thread that calls later; false for a null VM.
bool connectJavaHost(void* javaVm);

}  // namespace bw
