#pragma once

// Registers the sign-in, online and offline reward views with the component registry.
void RegisterDailyComponents();
