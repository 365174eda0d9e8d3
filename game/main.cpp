// The program: the desktop driver over the game's own description.
#include "engine/sdl/driver.h"
#include "game/game.h"

int main(int argc, char** argv) {
    return eng::sdl::runMain(argc, argv, game::app());
}
