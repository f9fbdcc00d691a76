#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class MaterialKind {
    Lit,   // flat-shaded: one directional light, ambient, distance fog
    Unlit, // colour only (still fogged when `fog` is set)
    Water, // lit sea whose waves move in the shader
};

// How a surface looks. Shared between renderers; change a copy (MeshRenderer::materialInstance)
// to change one object only.
class Material {
public:
    explicit Material(MaterialKind kind = MaterialKind::Lit, Color color = Color::white())
        : kind(kind), color(color) {}
    static std::shared_ptr<Material> create(MaterialKind kind = MaterialKind::Lit,
                                            Color color = Color::white()) {
        return std::make_shared<Material>(kind, color);
    }
    static std::shared_ptr<Material> lit(Color c = Color::white()) { return create(MaterialKind::Lit, c); }
    static std::shared_ptr<Material> unlit(Color c = Color::white()) {
        return create(MaterialKind::Unlit, c);
    }
    static std::shared_ptr<Material> water(Color shallow, Color deep);
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    MaterialKind kind;
    Color color;                      // multiplies the vertex colours
    std::shared_ptr<Texture> texture; // none: white
    bool transparent = false;         // alpha-blended, drawn after opaque objects, back to front
    bool fog = true;
    bool doubleSided = false;
    int renderQueue = 0; // within opaque or transparent: lower first

    // Water.
    Color deepColor{0.05f, 0.25f, 0.55f, 1};
    float waveHeight = 0.35f; // world units
    float waveLength = 9.0f;
    float waveSpeed = 1.0f; // multiplies the wave clock
    float foam = 0.35f;     // how much the crests whiten
    // Where the sea lies calm (around an island, under a ramp): circles (centre x, centre z,
    // radius, width of the shore where the waves die down), at most kCalmZones. The swell of
    // each point of the sea is also its vertex colour's alpha: 1 full, 0 flat.
    static constexpr std::size_t kCalmZones = 8;
    std::array<Vec4, kCalmZones> calm{};
    std::size_t calmCount = 0;
    // Where something solid stands on the sea and hides it from any eye above (an island's
    // beach): circles (centre x, centre z, radius), whose cells are left out of the sea.
    static constexpr std::size_t kDryZones = 2;
    std::array<Vec3, kDryZones> dry{};
    std::size_t dryCount = 0;

    // Named colours and numbers, in the game's shader vocabulary: "_Color"/"_MainColor" is
    // `color`, "_DeepColor" (or "_AmbinetColor") `deepColor`; "_WaveHeight", "_WaveLength",
    // "_WaveSpeed", "_Foam". Unknown names are ignored (and read as white / 0).
    void setColor(std::string_view property, const Color& c);
    Color getColor(std::string_view property) const;
    void setFloat(std::string_view property, float v);
    float getFloat(std::string_view property) const;
};

} // namespace eng
