/*
 * Drains SDL's event queue into the engine's own input events, appended in the order SDL delivers
 * them. Mouse, wheel and finger positions pass through one flip to a lower-left origin, which
 * depends on the stored target height. Fingers also go through a slot table that turns SDL's
 * finger ids into small pointer numbers, kept from touch to lift. The last mouse position is
 * remembered between polls because wheel events take their position from it.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/input/InputSource.h"

SdlInputSource::SdlInputSource(int targetWidth, int targetHeight)
    : width_(targetWidth), height_(targetHeight) {
  // Touches arrive as finger events only; no synthesized mouse copies of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Without this a mouse click could also come in as a finger, giving one press two pointers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Poll only reports a resize and leaves these sizes alone, so positions are converted with the old
// size until this is called.
void SdlInputSource::SetTargetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

// A finger's pointer number is its slot index plus 1, as 0 is the mouse; -1 marks a free slot.
// Fingers 7 and 9 get 1 and 2; when 7 lifts, a new finger 12 takes 1 while 9 keeps 2. The whole
// table is searched for the id first, or finger 9 would move into the freed slot.
int SdlInputSource::PointerFor(long long fingerId) {
  auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
  if (it != fingers_.end()) return 1 + static_cast<int>(it - fingers_.begin());
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = fingerId;
      return 1 + static_cast<int>(i);
    }
  // After the push the size is already the new index plus 1.
  fingers_.push_back(fingerId);
  return static_cast<int>(fingers_.size());
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  // With a height of 800, an SDL y of 100 becomes 700.
  auto flip = [this](float x, float y) { return Vector2{x, static_cast<float>(height_) - y}; };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(InputEvent::Of(InputEvent::Type::Quit));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_RIGHT) {
          InputEvent tilt =
              InputEvent::Of(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::TiltDown
                                                           : InputEvent::Type::TiltUp);
          tilt.position = flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          out.push_back(tilt);
          break;
        }
        // Stored before the left-button test, so a middle click also updates where the wheel acts.
        lastMouse_ = flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        mouseSeen_ = true;
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back(InputEvent::Pointer(
            e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                          : InputEvent::Type::PointerUp,
            flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        lastMouse_ = flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        mouseSeen_ = true;
        out.push_back(InputEvent::Pointer(
            InputEvent::Type::PointerMove,
            flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        break;
      case SDL_MOUSEWHEEL: {
        InputEvent w;
        w.type = InputEvent::Type::Wheel;
        // Where the mouse last was, in the same units as its moves (the window's own mouse
        // state is in window pixels, not in the target's when the renderer scales).
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        w.position = mouseSeen_ ? lastMouse_ : flip(static_cast<float>(mx), static_cast<float>(my));
        w.wheel = static_cast<float>(e.wheel.y);
        out.push_back(w);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int id = PointerFor(static_cast<long long>(e.tfinger.fingerId));
        InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                             : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                      : InputEvent::Type::PointerMove;
        // SDL gives finger positions as fractions of the window: on a 400 × 800 target, (0.25,
        // 0.25) scales to (100, 200) and flips to (100, 600).
        out.push_back(
            InputEvent::Pointer(t, flip(e.tfinger.x * width_, e.tfinger.y * height_), id));
        // Marked free rather than erased, since erasing would shift the numbers of fingers still
        // down.
        if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(id - 1)] = -1;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key yields a single KeyDown; repeated characters still arrive as typed text.
        if (e.key.repeat) break;
        out.push_back(InputEvent::Key(
            e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
            e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        out.push_back(InputEvent::Text(e.text.text));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.push_back(InputEvent::Of(InputEvent::Type::Quit));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // Minimizing can also take the focus away, so Background may arrive twice in a row.
          out.push_back(InputEvent::Of(InputEvent::Type::Background));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.push_back(InputEvent::Of(InputEvent::Type::Foreground));
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          out.push_back(InputEvent::Of(InputEvent::Type::Expose));
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // SDL sends this for resizes made by the user and by the program alike.
          InputEvent r;
          r.type = InputEvent::Type::Resize;
          r.width = e.window.data1;
          r.height = e.window.data2;
          out.push_back(r);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(InputEvent::Of(InputEvent::Type::Background));
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(InputEvent::Of(InputEvent::Type::Foreground));
        break;
      default:
        break;
    }
  }
}
