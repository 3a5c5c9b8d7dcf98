#pragma once

class Chongwuwo;
class GameManager;

// Whether the board leaves the player nothing to do: no pen pet may go into a free nest, no
// box waits to be opened, no arrived gift waits in the car and no nest of an open region can
// be bought now. Then the way on is a trip (tickets, stamina, events).
// Whether some pen pet may go into a free nest now (none of its kind is nested).
bool penPetMayBeNested(const GameManager& gm);
bool boardLeavesNothingToDo(const GameManager& gm, const Chongwuwo& board);
