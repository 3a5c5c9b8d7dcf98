#pragma once

// Registers the start-up's behaviours (MainView, LoginView, GameView) with the
// component registry, so templates can name them; safe to call more than once.
void RegisterAppComponents();

// Every layer registers its own components: the engine's, the interface layer's, the
// game's, the mini-games' and the start-up's, in that order. A new view adds itself to its
// own layer's function, never here. Safe to call more than once.
void RegisterAllComponents();
