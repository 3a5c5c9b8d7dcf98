#pragma once

// Two colliders started touching (enter), are still touching (stay) or stopped (exit).
enum class ContactPhase { Enter, Stay, Exit };

// "enter", "stay", "exit".
inline const char* ContactPhaseName(ContactPhase phase) {
  switch (phase) {
    case ContactPhase::Enter:
      return "enter";
    case ContactPhase::Stay:
      return "stay";
    case ContactPhase::Exit:
      return "exit";
  }
  return "";
}
