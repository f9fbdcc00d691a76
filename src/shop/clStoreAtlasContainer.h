#pragma once
// A holder of the shop's artwork, set in its template; the latest one made is the instance.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class Texture;
}

class clStoreAtlasContainer : public eng::Component {
public:
    std::shared_ptr<eng::Texture> playerLocked;
    std::vector<std::shared_ptr<eng::Texture>> spritesArray;
    std::vector<std::uint32_t> playerMainColor;

    static clStoreAtlasContainer* GetInstance() { return instance.get(); }
    void awake() override { instance = eng::Ref<clStoreAtlasContainer>(this); }

private:
    static inline eng::Ref<clStoreAtlasContainer> instance;
};
