#pragma once
#include <memory>
#include <vector>

namespace eng {

enum class ImpactStrength { Light, Medium, Heavy };

// Where an impact is felt: the window's game controller; without one nothing shakes.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void rumble(float strength, int milliseconds) = 0;
};

// Haptic impacts. Each is remembered with its frame, so the trace shows the impacts of the
// frame whether or not anything could shake.
class Haptics {
public:
    void impact(ImpactStrength s);
    void setBackend(std::unique_ptr<HapticsBackend> b) { backend_ = std::move(b); }
    // The impacts given during frame `frame`.
    std::vector<ImpactStrength> impactsOf(long frame) const;

    static const char* name(ImpactStrength s);

private:
    struct Given {
        long frame;
        ImpactStrength strength;
    };
    std::unique_ptr<HapticsBackend> backend_;
    std::vector<Given> given_; // the latest frame's only
};

Haptics& haptics();

} // namespace eng
