/*
 * Passes ownership of the given storage straight back, adding no layer.
 */
#include "save/LastingStorage.h"

std::unique_ptr<SaveStorage> MakeLasting(std::unique_ptr<SaveStorage> storage) { return storage; }
