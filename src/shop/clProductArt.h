#pragma once
// The pictures of the 56 products, painted once each: a glossy ball in one of eight colours of the
// game with one of seven patterns, so every product differs at a glance; and the locked ball.
#include <memory>
#include <string>

namespace eng {
class Texture;
}

class clProductArt {
public:
    static constexpr int cCOLOURS = 8;
    static constexpr int cPATTERNS = 7;
    static constexpr int cSIZE = 160; // pixels

    static std::shared_ptr<eng::Texture> mProduct(int aProductID);
    // What the player calls it: its colour and its pattern ("Coral Stripes").
    static std::string mName(int aProductID);
    static std::shared_ptr<eng::Texture> mLocked();
};
