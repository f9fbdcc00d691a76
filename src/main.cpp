#include "boot/clGame.h"
#include "engine/app/app.h"

int main(int argc, char** argv) {
    return eng::runApp(argc, argv, clGame::mHooks());
}
