#pragma once

#include <string>

#include <cstdint>

#include "engine/scene/Vector.h"

// Raw input as a platform or a test script delivers it. Positions are screen pixels with
// the origin at the lower-left corner and y up.
struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,    // `wheel` steps, up positive, at `position`
    KeyDown,  // `key`: an SDL keycode
    KeyUp,
    Quit,        // the window was closed
    Resize,      // new target size in `width` × `height`
    Expose,      // the window's picture was lost (uncovered, restored): draw it again
    Background,  // the app lost focus / went to the background
    Foreground,
    TextInput,  // typed text in `text` (UTF-8), after the keyboard layout and input method
    // The right mouse button pressed / released at `position`: the desktop tilts the phone by
    // dragging with it (the pointer's moves arrive as PointerMove of pointer 0).
    TiltDown,
    TiltUp,
  };
  Type type = Type::PointerMove;
  int pointerId = 0;
  Vector2 position;
  float wheel = 0;
  int key = 0;
  int width = 0;
  int height = 0;
  // Milliseconds on the app's clock when it happened; -1: the app stamps it as it takes it.
  int64_t timeMs = -1;
  std::string text;

  static InputEvent Pointer(Type type, Vector2 position, int pointerId = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = pointerId;
    return e;
  }
  static InputEvent Of(Type type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  static InputEvent Text(std::string typed) {
    InputEvent e;
    e.type = Type::TextInput;
    e.text = std::move(typed);
    return e;
  }
  static InputEvent Key(Type type, int key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
};
