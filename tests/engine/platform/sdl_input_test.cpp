// What SDL events mean to the game: the mouse as the one finger, the back keys, and the window
// going away and coming back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl_window.h"

namespace {

using Kind = bw::WindowInput::Kind;

// Coordinates are window points, as SDL reports them; any scaling is left to the reader. `which`
// names the button and goes into button.button, while SDL's own button.which, the mouse id, stays
// 0.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// The held-button mask, motion.state, stays 0 even for a drag, so a move can count as a touch only
// because the reader remembers an earlier press.
SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event keyUp(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}
// The modifiers travel inside the event, so a case needs no real keyboard state. A nonzero repeat
// marks the key presses SDL sends while a key is held down.
SDL_Event keyDown(SDL_Keycode key, Uint16 mods = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mods;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// One reader takes the whole list in order, so a press affects the events after it. An event may
// append nothing, or several inputs: losing focus during a touch appends two.
std::vector<bw::WindowInput> readAll(bw::SdlInputReader& reader,
                                     const std::vector<SDL_Event>& events) {
  std::vector<bw::WindowInput> out;
  for (const SDL_Event& e : events) reader.read(e, out);
  return out;
}

TEST(SdlInputReader, TheLeftButtonIsTheFingerInDrawablePixels) {
  bw::SdlInputReader reader({2, 2});  // a high-density screen: two pixels per point
  const auto input = readAll(reader, {
                                         motion(5, 5),  // hovering: no finger
                                         button(SDL_MOUSEBUTTONDOWN, 10, 20),
                                         button(SDL_MOUSEBUTTONDOWN, 11, 20, SDL_BUTTON_RIGHT),
                                         motion(30, 40),
                                         button(SDL_MOUSEBUTTONUP, 31, 41, SDL_BUTTON_RIGHT),
                                         button(SDL_MOUSEBUTTONUP, 50, 60),
                                         motion(70, 80),
                                     });
  // Each point is doubled: the press at (10, 20) becomes (20, 40). The right button adds nothing,
  // and its release does not lift the finger. The left release reports its own place, (50, 60)
  // doubled, with no move before it.
  const std::vector<bw::WindowInput> expected = {
      {Kind::TouchDown, {20, 40}}, {Kind::TouchMove, {60, 80}}, {Kind::TouchUp, {100, 120}}};
  EXPECT_EQ(input, expected);
  EXPECT_FALSE(reader.touching());
}

TEST(SdlInputReader, EscapeAndBackspaceAreTheBackKey) {
  bw::SdlInputReader reader;
  // The key's release is what counts, and a letter key between the two gives nothing.
  const auto input = readAll(reader, {keyUp(SDLK_ESCAPE), keyUp(SDLK_a), keyUp(SDLK_BACKSPACE)});
  const std::vector<bw::WindowInput> expected = {{Kind::Back, {}}, {Kind::Back, {}}};
  EXPECT_EQ(input, expected);
}

// What comes while the window is away is read as it comes; the platform drops it.
TEST(SdlInputReader, LeavingCancelsTheTouchUntilTheWindowIsBack) {
  bw::SdlInputReader reader;
  const auto input = readAll(reader, {
                                         button(SDL_MOUSEBUTTONDOWN, 10, 20),
                                         motion(15, 25),
                                         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                         windowEvent(SDL_WINDOWEVENT_MINIMIZED),  // still away
                                         motion(30, 30),
                                         button(SDL_MOUSEBUTTONUP, 30, 30),
                                         keyUp(SDLK_ESCAPE),
                                         windowEvent(SDL_WINDOWEVENT_RESTORED),
                                         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),  // already back
                                         motion(40, 40),  // the old touch is over
                                         button(SDL_MOUSEBUTTONDOWN, 41, 42),
                                     });
  // The cancel comes before Background and repeats the last point, (15, 25), since a focus event
  // has no position. Minimizing while already away adds no second Background, nor does gaining
  // focus after the restore add a second Foreground. The move and release at (30, 30) find no
  // touch and vanish, but Escape is still reported.
  const std::vector<bw::WindowInput> expected = {{Kind::TouchDown, {10, 20}},
                                                 {Kind::TouchMove, {15, 25}},
                                                 {Kind::TouchCancel, {15, 25}},
                                                 {Kind::Background, {}},
                                                 {Kind::Back, {}},
                                                 {Kind::Foreground, {}},
                                                 {Kind::TouchDown, {41, 42}}};
  EXPECT_EQ(input, expected);
}

// F11 and Alt+Enter switch fullscreen and Ctrl+Q quits; the plain keys, and a key held down,
// mean nothing.
TEST(SdlInputReader, TheWindowsOwnKeys) {
  struct Case {
    SDL_Event event;
    std::vector<bw::WindowInput> expected;
  };
  const std::vector<bw::WindowInput> none, toggle{{Kind::ToggleFullscreen, {}}},
      quit{{Kind::Quit, {}}};
  const Case cases[] = {
      {keyDown(SDLK_F11), toggle},
      {keyDown(SDLK_RETURN, KMOD_LALT), toggle},
      {keyDown(SDLK_KP_ENTER, KMOD_RALT), toggle},
      {keyDown(SDLK_RETURN), none},
      {keyDown(SDLK_F11, KMOD_NONE, 1), none},
      {keyDown(SDLK_q, KMOD_LCTRL), quit},
      {keyDown(SDLK_q), none},
  };
  for (const Case& c : cases) {
    // A fresh reader for each case, so no key or touch state carries over.
    bw::SdlInputReader reader;
    EXPECT_EQ(readAll(reader, {c.event}), c.expected) << c.event.key.keysym.sym;
  }
}

// A window resized away from the game's view shows the picture scaled and centred; a click
// lands on the picture's pixel under it.
TEST(SdlInputReader, TouchesGoThroughTheLetterbox) {
  bw::SdlInputReader wide;
  // The 1300-wide view fits at scale 1, leaving bars of (1600 - 1300) / 2 = 150, so a click at x
  // 800 lands on 650.
  wide.setMapping({1, 1}, bw::Letterbox::fit({1300, 768}, {1600, 768}));  // bars left and right
  EXPECT_EQ(readAll(wide, {button(SDL_MOUSEBUTTONDOWN, 800, 384)}),
            (std::vector<bw::WindowInput>{{Kind::TouchDown, {650, 384}}}));
  bw::SdlInputReader small;
  small.setMapping({2, 2},
                   bw::Letterbox::fit({1300, 768}, {650, 600}));  // half size, bars above and below
  // Density comes first: (162, 150) points are (324, 300) pixels. The scale is the smaller of 650
  // / 1300 and 600 / 768, so 0.5; the picture is 384 high with bars of (600 - 384) / 2 = 108.
  // Taking off the bar and dividing by 0.5 gives (648, 384).
  EXPECT_EQ(
      readAll(small, {button(SDL_MOUSEBUTTONDOWN, 162, 150)}),
      (std::vector<bw::WindowInput>{{Kind::TouchDown, {(324 - 0) * 2.0f, (300 - 108) * 2.0f}}}));
}

TEST(SdlInputReader, AHiddenWindowIsAway) {
  // No finger is down here, so Background comes without a TouchCancel before it.
  bw::SdlInputReader reader;
  EXPECT_EQ(
      readAll(reader, {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)}),
      (std::vector<bw::WindowInput>{{Kind::Background, {}}, {Kind::Foreground, {}}}));
}

TEST(SdlInputReader, ClosingTheWindowQuits) {
  bw::SdlInputReader reader;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(readAll(reader, {quit}), (std::vector<bw::WindowInput>{{Kind::Quit, {}}}));
}

}  // namespace
