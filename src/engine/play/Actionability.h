#pragma once

#include <string>

#include "engine/scene/Vector.h"

class Node;
class PlayDriver;

// Whether a press on a node would reach it now, the checks a player's finger meets, in order:
//   "not visible"      inactive, faded out by a canvas group, or off the screen (an image
//                      drawn fully transparent still takes presses: a tap area counts);
//   "takes no press"   nothing in it takes pointer hits, nothing on or above it handles a
//                      press, or it is switched off (a button not interactable);
//   "dialog opening"   something above it is still animating by itself (a dialog's opening
//                      scale), or a canvas group above it lets no press through;
//   "still moving"     its rectangle on the screen changed since the last frame, moved from
//                      outside (a list still scrolling, a panel slid by code); its own tween
//                      does not count (a ball rolling along its track is meant to be hit
//                      while it moves), nor does an endless loop above it (a pulse never
//                      settles);
//   "covered by P"     the topmost target at its press point is not it or inside it; P is the
//                      shortest path that finds that target.
// Scripted play waits until none holds before it presses (Actionability::Wait).
namespace actionability {

// The reason a press on `node` would not land now, or empty. `previous` is the node's screen
// rectangle one frame ago; without one the node cannot yet be known to stand still.
std::string WhyNot(const PlayDriver& driver, const Node* node, const RectF* previous);

// As WhyNot without the stability check: would a press reach the node at this moment?
std::string WhyNotNow(const PlayDriver& driver, const Node* node);

// The shortest end of the node's path that finds it again ("Prompt/txt").
std::string ShortPath(const PlayDriver& driver, const Node* node);

}  // namespace actionability
