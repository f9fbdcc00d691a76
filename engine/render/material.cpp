/*
 * Builds the water material and maps shader property names to fields by plain string comparison,
 * two spellings sharing one colour.
 */
#include "engine/render/material.h"

namespace eng {

std::shared_ptr<Material> Material::water(Color shallow, Color deep) {
    // The shallow colour goes into the ordinary color field; waves and foam keep their defaults.
    auto m = create(MaterialKind::Water, shallow);
    m->deepColor = deep;
    m->name = "Water";
    return m;
}

void Material::setColor(std::string_view p, const Color& c) {
    if (p == "_Color" || p == "_MainColor")
        color = c;
    else if (p == "_DeepColor" || p == "_AmbinetColor")
        deepColor = c;
}

// The names here must match those in setColor(), or a colour that was set would read back as
// white.
Color Material::getColor(std::string_view p) const {
    if (p == "_Color" || p == "_MainColor") return color;
    if (p == "_DeepColor" || p == "_AmbinetColor") return deepColor;
    return Color::white();
}

void Material::setFloat(std::string_view p, float v) {
    if (p == "_WaveHeight")
        waveHeight = v;
    else if (p == "_WaveLength")
        waveLength = v;
    else if (p == "_WaveSpeed")
        waveSpeed = v;
    else if (p == "_Foam")
        foam = v;
}

// Kept in step with setFloat() in the same way.
float Material::getFloat(std::string_view p) const {
    if (p == "_WaveHeight") return waveHeight;
    if (p == "_WaveLength") return waveLength;
    if (p == "_WaveSpeed") return waveSpeed;
    if (p == "_Foam") return foam;
    return 0;
}

} // namespace eng
