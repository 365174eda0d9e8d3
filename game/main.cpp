// The program: the desktop driver over the game's hooks. Until the game's boot exists it
// shows the front end's demo scene.
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/driver.h"

int main(int argc, char** argv) {
    return eng::sdl::runMain(argc, argv, eng::sdl::demoHooks(), GD_ASSET_DIR);
}
