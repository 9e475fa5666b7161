#pragma once
struct SDL_Window;

// Gives the window the game's icon, rendered from assets/icon when the game was built.
void SetWindowIcon(SDL_Window* window);
