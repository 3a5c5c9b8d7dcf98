#pragma once

class Node;

// Shows tutorial step `step` with the screen hand beside `target`, its finger on it, turned
// the way that step's hand points. Nothing happens without a target or a screen hand.
void showGuideStepAt(int step, const Node* target);
// The same hand again for the step the tutorial is at, without moving the tutorial on: for a
// player who left the step undone.
void repointGuideStepAt(int step, const Node* target);
