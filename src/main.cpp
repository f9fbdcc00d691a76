/*
 * Runs eng::runApp with clGame's hooks; its result becomes the exit code.
 */
#include "engine/app/app.h"
#include "boot/clGame.h"

int main(int argc, char** argv) { return eng::runApp(argc, argv, clGame::mHooks()); }
