// Pet Nest: starts the game.
#include <cstdio>

int main() {
  std::puts("宠物小窝 (Pet Nest): the game window is not built yet.");
  return 0;
}
