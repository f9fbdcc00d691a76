#pragma once
#include <string>

#include "engine/render/render_component.h"
#include "engine/render/text.h"

namespace eng {

// Text in the world, in its object's xy plane facing -z (the interface's cameras look along +z).
// One line of text is characterSize * fontSize / 10 world units tall ("\n" breaks lines).
class TextMesh : public Renderer {
public:
    std::string text;
    int fontSize = 10;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color{1, 1, 1, 1};
    // A dark rim around the letters; width as a fraction of the font size (0: none).
    float outlineWidth = 0.0f;
    Color outlineColor{0.05f, 0.08f, 0.15f, 1};

    // The box the laid-out block must stay inside, in world units before the object's scale (a
    // side of 0 sets no limit): a text too large for it is drawn smaller, a small one as it is.
    Vec2 fitBox{0, 0};

    const std::string& getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }
    // Height of one line in world units (before the object's scale), as drawn: fitted to fitBox.
    float emSize() const { return setEmSize() * fitScale(); }
    // Height of one line as set, before fitting.
    float setEmSize() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }
    // 1, or less when the text is drawn smaller to fit fitBox.
    float fitScale() const;
    // Size of the laid-out block in world units (before the object's scale), as drawn.
    Vec2 textSize() const;
    // Offset of the block's lower-left corner from the object's origin (before scale), from the anchor.
    Vec2 blockOrigin() const;
    Bounds bounds() const override;

private:
    // The last bounds worked out, for the block and transform stamp they were worked out at.
    mutable Bounds worldBounds_;
    mutable Vec2 boundsOrigin_{0, 0}, boundsSize_{0, 0};
    mutable std::uint64_t boundsAt_ = 0;
    // The last text measured and its size in em.
    mutable std::string measuredText_;
    mutable float measuredSpacing_ = 0;
    mutable bool measured_ = false;
    mutable Vec2 measuredSize_{0, 0};
    Vec2 measuredEm() const;
};

} // namespace eng
