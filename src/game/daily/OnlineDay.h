#pragma once

// The online-time count of today. The main view calls Tick once a second: a session that runs
// past local midnight starts the new day's count (and its claimed rewards) at once, not only
// at the next start-up.
namespace OnlineDay {
void Tick();
}
