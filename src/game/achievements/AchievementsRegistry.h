#pragma once

// Registers the achievements dialog and its cells with the component registry.
void RegisterAchievementsComponents();
