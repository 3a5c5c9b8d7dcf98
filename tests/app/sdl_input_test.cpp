// What the game window's input source makes of SDL's events: every kind the game reacts to
// arrives, with positions in target pixels (y up).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <vector>

#include "engine/input/InputSource.h"

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when video starts, so this must precede the init; the dummy driver
    // needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The test compares the whole event list, so anything queued during start-up would break it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // SDL copies the event into its queue, so passing a local is fine; a result of 0 would mean an
  // event filter dropped it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
  }
};

TEST_F(SdlInputTest, EveryKindOfInputTheGameUsesArrives) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 30;
  Push(e);
  // Only the type changes, so the release keeps the button and position of the press.
  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  Push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "宠物");
  Push(e);
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960));
  Push(Window(SDL_WINDOWEVENT_CLOSE));

  SdlInputSource source(750, 1334);
  std::vector<InputEvent> got;
  source.Poll(got);
  using T = InputEvent::Type;
  std::vector<T> types;
  for (const auto& g : got) types.push_back(g.type);
  // Stops here on a mismatch, because the checks below index into `got` by position.
  ASSERT_EQ(types, (std::vector<T>{T::PointerDown, T::PointerUp, T::Wheel, T::KeyDown, T::TextInput,
                                   T::Background, T::Foreground, T::Resize, T::Quit}));
  EXPECT_EQ(got[0].position.x, 100);
  // SDL counts y down from the top: 30 below the top of a 1334-high target is 1304 up from the
  // bottom.
  EXPECT_EQ(got[0].position.y, 1334 - 30);
  EXPECT_EQ(got[2].wheel, -2);
  EXPECT_EQ(got[3].key, SDLK_LEFT);
  EXPECT_EQ(got[4].text, "宠物");
  EXPECT_EQ(got[7].width, 540);
  EXPECT_EQ(got[7].height, 960);
}

}  // namespace
