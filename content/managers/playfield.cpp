// The playfield: the root of every level object, one folder per element kind.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "shared/clPlayfield.h"

static void mBuildPlayfield(eng::GameObject& root) {
    for (const char* folder :
         {"Platforms", "Players", "Enemies", "Hazards", "Items", "Props", "Projectiles", "Particles"})
        root.scene().createObject(folder, &root.transform());
    root.addComponent<clPlayfield>();
}

void clContent::mPlayfield() {
    eng::Resources::registerTemplate("Playfield", &mBuildPlayfield);
}
