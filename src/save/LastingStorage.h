#pragma once

#include <memory>

#include "save/SaveStorage.h"

// The platform's save storage as the game keeps it. Natively the storage itself: its writes are
// on the disk when they return. The browser build keeps the files in memory and copies them to
// the browser's lasting storage, so there every change is handed on as soon as it is made.
std::unique_ptr<SaveStorage> MakeLasting(std::unique_ptr<SaveStorage> storage);
