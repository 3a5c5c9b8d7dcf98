#pragma once

// The first-start privacy consent. Nothing goes to the game server (user creation, analytics,
// crash uploads) until the player has agreed; the question is asked once, when a server is
// set at all, and can be answered again from the settings. Agreeing stores privacyAgree = 1
// and starts user creation; declining stores 2 and the game plays on offline.
namespace ConsentGate {
constexpr int kUnasked = 0;
constexpr int kAgreed = 1;
constexpr int kDeclined = 2;
constexpr const char* kDialog = "prefab/scene/game/dialog#YinSDialog";

// The player has agreed.
bool Granted();
// Makes the web client ask Granted() before every request.
void Install();
// Shows the consent dialog when a server is set and the player was never asked.
void AskOnce();
// Shows the consent dialog again (the settings' privacy button).
void Ask();
void Agree();
void Decline();
}  // namespace ConsentGate
