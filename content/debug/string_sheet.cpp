// The page that shows every text of the string table in the game's language.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "loc/clLocStringSheet.h"

static void mBuildStringSheet(eng::GameObject& root) {
    root.addComponent<clLocStringSheet>();
}

void clContent::mStringSheet() {
    eng::Resources::registerTemplate("Debug/StringSheet", &mBuildStringSheet);
}
