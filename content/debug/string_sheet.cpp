// The page that shows every text of the string table in the game's language.
#include "engine/core/resources.h"
#include "loc/clLocStringSheet.h"

ENG_TEMPLATE("Debug/StringSheet") {
    root.addComponent<clLocStringSheet>();
}
