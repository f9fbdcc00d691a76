#pragma once
// What --help prints after the flags: the controls, the settings file and the input scripts.
#include <string>

namespace clGameManual {
std::string mText();
}
