#include "ui/screens/clScreenTexts.h"

#include <array>

namespace {
// The language codes by language index: en, pt, br, es, fr, de, it, ru, jp, cn_s, cn_t.
constexpr std::array<const char*, 11> kCountry = {"en", "pt", "br", "es", "fr", "de",
                                                  "it", "ru", "jp", "cn_s", "cn_t"};
} // namespace

std::string clScreenTexts::mButtonOk() { return "OK"; } // the same in every language

std::string clScreenTexts::mCountry(int aLanguageIdx) {
    if (aLanguageIdx < 0 || aLanguageIdx >= static_cast<int>(kCountry.size())) return "";
    return kCountry[static_cast<std::size_t>(aLanguageIdx)];
}
