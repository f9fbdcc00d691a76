#pragma once
#include <cstdint>
#include <map>

namespace eng {

// The game's finger ids for a platform's touches: the lowest id no finger holds, kept from the
// touch's start to its end, so a second finger is 1 while the first stays down.
class FingerIds {
public:
    // The id of `touch`; with `release` it is free again afterwards.
    int id(std::int64_t touch, bool release) {
        auto it = ids_.find(touch);
        int id = 0;
        if (it != ids_.end()) {
            id = it->second;
        } else {
            while (taken(id))
                ++id;
            ids_[touch] = id;
        }
        if (release) ids_.erase(touch);
        return id;
    }
    bool holds(std::int64_t touch) const { return ids_.count(touch) != 0; }

private:
    bool taken(int id) const {
        for (const auto& [touch, held] : ids_)
            if (held == id) return true;
        return false;
    }
    std::map<std::int64_t, int> ids_;
};

} // namespace eng
