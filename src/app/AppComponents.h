#pragma once

// Registers the start-up's behaviours (MainView, LoginView, ProgressBar, GameView) with the
// component registry, so templates can name them; safe to call more than once.
void RegisterAppComponents();
