#include "app/QuitSignals.h"

#include <SDL.h>
#include <signal.h>

#include <initializer_list>

namespace {
volatile sig_atomic_t requested = 0;

void OnQuitSignal(int) { requested = 1; }
}  // namespace

void QuitSignals::Install() {
  // SDL would otherwise turn SIGINT and SIGTERM into a quit event only while a window is
  // open, and leave SIGHUP to kill the game without a save.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::Requested() { return requested != 0; }

void QuitSignals::Reset() { requested = 0; }
