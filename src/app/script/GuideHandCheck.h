#pragma once

#include <string>

#include "engine/scene/Vector.h"

class Node;
class PlayDriver;

// What the tutorial hand points at, as the scripted steps `expect-hand` and `tap-hand` check
// it: the hand the player sees (the world hand or the screen hand), its rectangle in design
// space, and where its fingertip is.

// The guide hand shown now, or null when neither is.
const Node* ShownGuideHand();

// Why the shown hand does not point at `target` now, or empty: the hand's drawn rectangle
// must lie inside the 750 × 1334 screen and overlap the target's, and the target must be
// drawn. Rectangles are named in design units ("[x y w×h]", origin top left).
std::string WhyHandMisses(const PlayDriver& driver, const Node* hand, const Node* target);

// The fingertip of the hand, in screen pixels: the top middle of the upright hand picture,
// turned as the hand is.
Vector2 FingertipOf(const PlayDriver& driver, const Node* hand);

// "[x y w×h]", whole design units.
std::string DescribeRect(const RectF& r);
