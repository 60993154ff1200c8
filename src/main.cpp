// ironpaw: the game's entry point. The engine runs the command line; the game adds its parts.
#include "game_hooks.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    return platform::runApp(argc, argv, gameHooks());
}
