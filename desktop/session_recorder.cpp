/*
 * Turns input into lines of script text, keeping time as a count of frames at 60 a second.
 * framesPassed() only adds to that count; the next event goes through line(), which writes the
 * count out as waits before the event itself. start() writes directly and leaves the count alone,
 * so it has to come before the first event.
 */
#include "desktop/session_recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/stage.h"
#include "engine/script/command_table.h"

namespace brimwash {

std::string SessionRecorder::secondsOf(uint64_t frames) {
  char text[64];
  // Six decimals are enough: one frame is "0.016667", and times 60 that is 1.00002, which rounds
  // back to 1.
  std::snprintf(text, sizeof text, "%.6f", double(frames) / 60.0);
  std::string s = text;
  // The decimal point stops the trimming, so 600 frames go from "10.000000" to "10." and then to
  // "10", keeping the zero of the ten.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string SessionRecorder::pointOf(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

void SessionRecorder::start(int surfaceWidth, int surfaceHeight, uint64_t seed) {
  out_ << "# A window session of Brimwash; replay it with brimwash --headless --script FILE\n"
       << "screen " << surfaceWidth << ' ' << surfaceHeight << '\n'
       << "seed " << seed << '\n'
       << "launch\n";
  out_.flush();
}

void SessionRecorder::touch(bw::TouchPhase phase, bw::Vec2 world, int finger) {
  const char* command = "down";
  switch (phase) {
    case bw::TouchPhase::Began: command = "down"; break;
    case bw::TouchPhase::Moved: command = "move"; break;
    case bw::TouchPhase::Ended: command = "up"; break;
    case bw::TouchPhase::Cancelled: command = "cancel"; break;
  }
  std::string text = std::string(command) + ' ' + pointOf(world.x) + ' ' + pointOf(world.y);
  // Finger 0 is left out: "down 10 20" is finger 0, "down 10 20 1" is finger 1.
  if (finger != 0) text += ' ' + std::to_string(finger);
  line(text);
}

// The world point the game heard; a script's touch there reaches it in view pixels again, and
// the game hears the same point.
void SessionRecorder::touched(bw::TouchPhase phase, int finger, bw::Vec2 viewPixel) {
  touch(phase, bw::Stage::instance().viewToWorld(viewPixel), finger);
}

// A second call adds no line, because flushWait() leaves the count at zero.
void SessionRecorder::finish() {
  flushWait();
  out_.flush();
}

void SessionRecorder::flushWait() {
  // One `wait` takes at most an hour.
  const uint64_t longest = uint64_t(bw::kMaxScriptSeconds) * 60;
  // With a limit of 3600 seconds, 216060 frames become "wait 3600" and "wait 1". A count of zero
  // writes nothing.
  while (pendingFrames_ > 0) {
    const uint64_t frames = std::min(pendingFrames_, longest);
    out_ << "wait " << secondsOf(frames) << '\n';
    pendingFrames_ -= frames;
  }
}

void SessionRecorder::line(const std::string& text) {
  flushWait();
  out_ << text << '\n';
  out_.flush();  // a session that ends badly still leaves its script
}

}  // namespace brimwash
