#pragma once

// A showcase of what the renderer draws, for checking the look without the game:
// sea and sky, lit props of every mesh builder, text, a wake trail and a splash burst.
class clDemoScene {
public:
    static void mBuild();
};
