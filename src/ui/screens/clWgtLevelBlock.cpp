/*
 * Writes the number once, so id must be set before start(); id 0 shows "1".
 */
#include "ui/screens/clWgtLevelBlock.h"

#include <string>

#include "engine/render/text_mesh.h"

void clWgtLevelBlock::start() {
    if (eng::TextMesh* t = txtID.get()) t->setText(std::to_string(id + 1));
}
