#include "boot/clGame.h"
#include "content/clContent.h"
#include "engine/app/app.h"

int main(int argc, char** argv) {
    // What the game adds to the engine, in order: the folders' tables and hooks, then the
    // templates that use them.
    clGame::mRegisterTypes();
    clContent::mRegister();
    return eng::runApp(argc, argv, clGame::mHooks());
}
