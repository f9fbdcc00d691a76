#pragma once
// A page with every text of the string table in the game's language, for checking that each
// one shows (set "dev.string_sheet" and "ui.language").
#include "engine/core/object.h"

class clLocStringSheet : public eng::Component {
public:
    static constexpr const char* cPREFAB = "Debug/StringSheet";
    void onGui() override;
};
