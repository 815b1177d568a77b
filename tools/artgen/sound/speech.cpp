#include "tools/artgen/sound/speech.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace artgen {
namespace {

std::vector<short>* gCapture = nullptr;  // the buffer the running synthesis writes into

int captureSamples(short* wav, int count, espeak_EVENT*) {
  if (wav && gCapture) gCapture->insert(gCapture->end(), wav, wav + count);
  return 0;
}

// Synthesizes the text in this process; false (with one line on stderr) on any failure.
bool synthesize(const std::string& text, const Voice& voice, std::vector<short>& out) {
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate != synth::kSampleRate) {
    std::fprintf(stderr,
                 "artgen: speech synthesizer unavailable (rate %d), \"%s\" will be silent\n", rate,
                 text.c_str());
    return false;
  }
  espeak_SetSynthCallback(captureSamples);
  if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
    std::fprintf(stderr, "artgen: speech voice \"%s\" not found\n", voice.name.c_str());
    return false;
  }
  espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.range, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  gCapture = &out;
  espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                  espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  gCapture = nullptr;
  if (err != EE_OK)
    std::fprintf(stderr, "artgen: speech synthesis failed for \"%s\"\n", text.c_str());
  return err == EE_OK;
}

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// The synthesizer carries hidden state from one utterance to the next (its pitch flutter and echo
// memories) and cannot be restarted within a process, so each utterance is made in a short-lived
// child process: every sound is then the same whatever was spoken before it.
synth::Samples speak(const std::string& text, const Voice& voice) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    std::perror("artgen: speech pipe");
    return {};
  }
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    std::perror("artgen: speech fork");
    close(pipeFds[0]);
    close(pipeFds[1]);
    return {};
  }
  if (child == 0) {
    close(pipeFds[0]);
    std::vector<short> pcm;
    bool ok = synthesize(text, voice, pcm) &&
              writeAll(pipeFds[1], pcm.data(), pcm.size() * sizeof(short));
    std::fflush(stderr);
    _exit(ok ? 0 : 1);
  }

  close(pipeFds[1]);
  std::vector<short> pcm;
  short buffer[4096];
  size_t pending = 0;  // a byte of a sample split across two reads
  unsigned char* bytes = reinterpret_cast<unsigned char*>(buffer);
  for (;;) {
    ssize_t n = read(pipeFds[0], bytes + pending, sizeof(buffer) - pending);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size_t total = pending + static_cast<size_t>(n);
    pcm.insert(pcm.end(), buffer, buffer + total / sizeof(short));
    pending = total % sizeof(short);
    if (pending) bytes[0] = bytes[total - 1];
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};

  synth::Samples out(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
  return synth::trimSilence(out, 0.004f);
}

}  // namespace artgen
