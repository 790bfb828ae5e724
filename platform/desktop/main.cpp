// The desktop's entry. The game starts in SDL_main on every platform (SDL's activity calls
// it on Android), so main only tells SDL that it was not bypassed.
#include <SDL.h>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return SDL_main(argc, argv);
}
