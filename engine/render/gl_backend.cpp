#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten/html5.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

#ifdef __EMSCRIPTEN__
// The WEBGL_multi_draw extension's call, as emscripten's WebGL library provides it.
extern "C" void glMultiDrawElementsWEBGL(GLenum mode, const GLsizei* counts, GLenum type,
                                         const void* const* offsets, GLsizei drawCount);
#endif

namespace eng {
namespace {

// ---- Shaders ----
// One source for OpenGL 3.3 core and WebGL2 (OpenGL ES 3.0): each stage starts with the prefix of
// the build's own language. ES wants the floats' precision said; high precision throughout keeps
// the pictures the desktop's.
#ifdef __EMSCRIPTEN__
const char* kShaderPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* kShaderPrefix = "#version 330 core\n";
#endif
// Attributes: 0 position, 1 normal, 2 uv, 3 colour, 4..7 model matrix columns, 8 tint (per instance;
// constant identity / white for geometry built this frame).

const char* kVertexCommon = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform vec2 uFog; // start, end
uniform int uFogOn;
uniform int uLit;
uniform float uTime;
uniform vec4 uParams;
uniform vec4 uVertexVeil; // the veil, for the shaders whose pixels only pass a vertex colour on
uniform float uStoredV; // the texture's v as stored: all its rows, or only the bottom ones that hold anything
out vec4 vColor;
out vec2 vUv;
out float vFog;
out vec3 vWorld;
out float vHeight;
// As the framebuffer holds it, seen through the veil.
vec3 veiled(vec3 c) { return uVertexVeil.a > 0.0 ? mix(clamp(c, 0.0, 1.0), uVertexVeil.rgb, uVertexVeil.a) : c; }
float fogOf(vec3 wp) {
    if (uFogOn == 0) return 0.0;
    float d = distance(wp, uCamPos);
    return clamp((d - uFog.x) / max(1e-3, uFog.y - uFog.x), 0.0, 1.0);
}
)";

const char* kSurfaceVS = R"(
void main() {
    mat4 M = mat4(aM0, aM1, aM2, aM3);
    vec4 wp = M * vec4(aPos, 1.0);
    vec3 rgb = aColor.rgb * uColor.rgb * aTint.rgb;
    if (uLit != 0) {
        vec3 n = normalize(mat3(M) * aNormal);
        float diff = max(dot(n, -uLightDir), 0.0);
        // A little light from the sky side keeps the shadowed faces readable.
        float bounce = 0.25 * max(dot(n, vec3(0.0, 1.0, 0.0)), 0.0);
        rgb *= uAmbient + uLightColor * diff + vec3(bounce);
    }
    vColor = vec4(veiled(rgb), aColor.a * uColor.a * aTint.a);
    vUv = vec2(aUv.x, aUv.y * uStoredV);
    vFog = fogOf(wp.xyz);
    vWorld = wp.xyz;
    vHeight = 0.0;
    gl_Position = uViewProj * wp;
}
)";

const char* kSurfaceFS = R"(in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform vec4 uVeil;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    c.rgb = mix(clamp(mix(c.rgb, uFogColor, vFog), 0.0, 1.0), uVeil.rgb, uVeil.a);
    oColor = c;
}
)";

// Untextured surfaces (most props): the vertex colour alone, no texture fetch per pixel. Under a
// veil the vertex colour and the fog colour are both veiled, and so is any mix of the two.
const char* kPlainFS = R"(in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 oColor;
void main() { oColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a); }
)";

// Waves: a few travelling sines. Each facet is lit and hazed once, at its last corner (flat
// interpolation), so the sea stays low-poly while it moves and its pixels only copy a colour.
// eng::seaWave (water_surface.cpp) takes the same sum on the CPU for what floats: keep the two alike.
const char* kWaterVS = R"(
uniform vec4 uDeep;
uniform vec3 uFogColor;
uniform vec4 uCalm[8];
uniform int uCalmCount;
flat out vec4 vFlat;
// How much of the swell reaches p: the vertex alpha, less in the calm circles.
float swellAt(vec2 p) {
    float s = aColor.a;
    for (int i = 0; i < uCalmCount; ++i)
        s *= smoothstep(uCalm[i].z, uCalm[i].z + uCalm[i].w, distance(p, uCalm[i].xy));
    return s;
}
// Height and slope (d/dx, d/dz) of the sea at p.
vec3 wave(vec2 p, float t) {
    float k = 6.2831 / uParams.y;
    vec2 d0 = vec2(0.8, 0.6) * k, d1 = vec2(-0.5, 0.85) * (k / 0.63), d2 = vec2(0.95, -0.3) * (k / 0.37);
    float a0 = dot(p, d0) + t * 1.3, a1 = dot(p, d1) + t * 1.7, a2 = dot(p, d2) + t * 2.3;
    float h = sin(a0) + 0.6 * sin(a1) + 0.35 * sin(a2);
    vec2 g = d0 * cos(a0) + 0.6 * d1 * cos(a1) + 0.35 * d2 * cos(a2);
    return vec3(h, g) / 1.95;
}
void main() {
    mat4 M = mat4(aM0, aM1, aM2, aM3);
    vec4 wp = M * vec4(aPos, 1.0);
    float height = uParams.x * swellAt(wp.xz);
    vec3 w = wave(wp.xz, uTime * uParams.z);
    wp.y += w.x * height;
    vec3 n = normalize(vec3(-w.y * height, 1.0, -w.z * height));
    vec3 v = normalize(uCamPos - wp.xyz);
    float diff = max(dot(n, -uLightDir), 0.0);
    float t = clamp(w.x * 0.5 + 0.5, 0.0, 1.0);
    vec4 shallow = vec4(aColor.rgb, 1.0) * uColor * aTint;
    vec3 base = mix(uDeep.rgb, shallow.rgb, t);
    vec3 c = base * (uAmbient * 0.8 + uLightColor * diff * 0.55);
    float f = 1.0 - max(dot(n, v), 0.0);
    f = f * f;
    c = mix(c, uFogColor, f * f * 0.45);
    float s = max(dot(reflect(uLightDir, n), v), 0.0);
    s *= s; s *= s; s *= s; s *= s;
    c += uLightColor * s * 0.5;
    c = mix(c, vec3(0.95, 0.98, 1.0), smoothstep(0.55, 1.0, w.x) * uParams.w);
    vFlat = vec4(veiled(mix(c, uFogColor, fogOf(wp.xyz))), shallow.a);
    gl_Position = uViewProj * wp;
}
)";

const char* kWaterFS = R"(flat in vec4 vFlat;
out vec4 oColor;
void main() { oColor = vFlat; }
)";

const char* kTextFS = R"(in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uOutline;
uniform vec4 uParams;
uniform vec4 uVeil;
out vec4 oColor;
// One read: the glyph's coverage (r) and how near the glyph this texel is (g: 1 on it, 0 a
// padding away), from which the outline of any width up to the padding follows.
void main() {
    vec2 t = texture(uTex, vUv).rg;
    float fill = t.r;
    float away = (1.0 - t.g) * uParams.y;
    float rim = uParams.x > 0.0 ? max(fill, clamp(uParams.x + 0.5 - away, 0.0, 1.0)) : 0.0;
    // The letters over their outline; the outline comes in ahead of them (its alpha arrives as
    // its square root), so that a text fading in reads from the start.
    float fillA = fill * uColor.a;
    float rimA = rim * uOutline.a * (1.0 - fillA);
    float alpha = fillA + rimA;
    // Premultiplied by its alpha, as the text's blending takes it: no division per pixel.
    vec3 rgb = uColor.rgb * fillA + uOutline.rgb * rimA;
    oColor = vec4(mix(rgb, uVeil.rgb * alpha, uVeil.a), alpha) * vColor.a;
}
)";

// The sky: a grid over the screen at the far plane, coloured per vertex by the elevation of its
// view ray (a gradient from below the horizon to the zenith, with a glow around the sun); the
// pixels only interpolate.
const int kSkyCols = 8, kSkyRows = 32;
// Below this much downward elevation (sine) the gradient has reached the bottom colour (the
// shader's min(-e * 4.0, 1.0)).
const float kSkyFlatBelow = 0.25f;
const char* kSkyVS = R"(uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform int uOrtho;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform vec4 uVertexVeil;
out vec3 vColor;
const int COLS = 8, ROWS = 32;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = cell % COLS, cy = cell / COLS;
    int ox = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int oy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cx + ox) / float(COLS), float(cy + oy) / float(ROWS)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(uOrtho != 0 ? vec3(0.0, p.y * 0.5, 1.0) : far.xyz / far.w - uCamPos);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(min(e * 1.4, 1.0)))
                      : mix(uHorizon.rgb, uBottom.rgb, min(-e * 4.0, 1.0));
    float sun = max(dot(dir, -uLightDir), 0.0);
    float glow = sun * sun; glow *= glow; glow *= glow;
    c += uLightColor * glow * 0.12;
    vColor = uVertexVeil.a > 0.0 ? mix(clamp(c, 0.0, 1.0), uVertexVeil.rgb, uVertexVeil.a) : c;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFS = R"(in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {kShaderPrefix, src.c_str()};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Whether a program was built since the driver's compiler was last let go: what the compiler
// keeps (its library of built-in functions, megabytes) is given back at the next frame.
bool gCompilerHeld = false;

// Compiled on first use, so a frame waits only for the shaders it draws with (the boot splash's
// first frame needs neither the sea's nor the sky's).
struct Program {
    std::string vsSource, fsSource;
    bool tried = false;
    GLuint id = 0;
    GLint viewProj, camPos, lightDir, lightColor, ambient, color, fog, fogOn, lit, time, params, fogColor,
        tex, deep, outline, invViewProj, top, horizon, bottom, ortho, calm, calmCount, veil, vertexVeil,
        storedV;

    Program(std::string vs, std::string fs) : vsSource(std::move(vs)), fsSource(std::move(fs)) {}

    // Whether the program can draw, building it the first time; a failure is logged once.
    bool ready() {
        if (!tried) {
            tried = true;
            std::string error;
            if (!build(error)) {
                logLine("ERROR: shader not built: " + error);
                id = 0;
            }
        }
        return id != 0;
    }

    bool build(std::string& error) {
        gCompilerHeld = true;
        const std::string& vs = vsSource;
        const std::string& fs = fsSource;
        GLuint v = compile(GL_VERTEX_SHADER, vs, error);
        if (!v) return false;
        GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
        if (!f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            error = log;
            return false;
        }
        auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
        viewProj = u("uViewProj"), camPos = u("uCamPos"), lightDir = u("uLightDir"),
        lightColor = u("uLightColor");
        ambient = u("uAmbient"), color = u("uColor"), fog = u("uFog"), fogOn = u("uFogOn"), lit = u("uLit");
        time = u("uTime"), params = u("uParams"), fogColor = u("uFogColor"), tex = u("uTex"),
        deep = u("uDeep");
        outline = u("uOutline"), invViewProj = u("uInvViewProj"), top = u("uTop"), horizon = u("uHorizon");
        bottom = u("uBottom"), ortho = u("uOrtho"), calm = u("uCalm"), calmCount = u("uCalmCount");
        veil = u("uVeil"), vertexVeil = u("uVertexVeil"), storedV = u("uStoredV");
        return true;
    }
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    std::size_t indexSize = 4;
};

struct GlTexture {
    GLuint id = 0;
    int w = 0, h = 0; // as stored
    TextureFormat format = TextureFormat::RGBA8;
    float storedV = 1; // a v of the whole texture is this v of the stored rows
    bool filter = false;
};

struct InstanceData {
    Mat4 model;
    Color tint;
};

void setVertexLayout() {
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
}

// OpenGL 3.3 core.
class GlBackend : public RenderBackend {
public:
    bool init(std::string& error) {
        // The plainest program proves the driver compiles at all; the others wait for their first draw.
        plain_.tried = true;
        if (!plain_.build(error)) return false;
        std::uint8_t white[4] = {255, 255, 255, 255};
        whiteTex_ = createTexture(1, 1, 1, TextureFormat::RGBA8, white, false);
        setUp();
        return true;
    }

    // What every frame takes as given.
    void setUp() {
#ifdef __EMSCRIPTEN__
        multiDraw_ = emscripten_webgl_enable_WEBGL_multi_draw(emscripten_webgl_get_current_context());
#endif
        glGenVertexArrays(1, &skyVao_);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW); // a left-handed world: faces towards the viewer wind clockwise on screen
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }

    bool restore() override {
#ifdef __EMSCRIPTEN__
        // Whatever the lost context held is gone: nothing of it is deleted, all is made anew.
        for (Program* p : {&surface_, &plain_, &water_, &text_, &sky_}) {
            p->tried = false;
            p->id = 0;
        }
        current_ = nullptr;
        instancePool_.clear();
        dynamicPool_.clear();
        indexPool_.clear();
        nextInstance_ = nextIndex_ = 0;
        std::string error;
        plain_.tried = true;
        if (!plain_.build(error)) {
            logLine("ERROR: OpenGL shaders: " + error);
            return false;
        }
        setUp();
        for (auto& [id, m] : meshes_) {
            const MeshCopy& c = meshCopies_[id];
            makeMesh(m, c.vertices.data(), c.vertices.size(), c.indices.data(), c.indices.size());
        }
        for (auto& [id, t] : textures_)
            makeTexture(t, textureCopies_[id].data());
        return true;
#else
        return false;
#endif
    }

    const char* name() const override {
        return "opengl";
    }
    bool drawsPixels() const override {
        return true;
    }

    void beginFrame(int w, int h) override {
        fbW_ = w;
        fbH_ = h;
        if (gCompilerHeld) {
            glReleaseShaderCompiler();
            gCompilerHeld = false;
        }
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        // The previous frame is complete once it has been presented: its buffers are free again.
        nextInstance_ = nextIndex_ = 0;
        ++frame_;
        pendingIndices_ = 0;
#ifndef __EMSCRIPTEN__
        if (shadingQueries_[0]) {
            glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, shadingQueries_[0]);
            glBeginQuery(GL_SAMPLES_PASSED, shadingQueries_[1]);
            shadingOpen_ = true;
        }
#endif
    }

#ifndef __EMSCRIPTEN__
    bool countShading() override {
        if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
        if (!shadingQueries_[0]) glGenQueries(2, shadingQueries_);
        return true;
    }
    bool lastShading(ShadingCount& count) override {
        if (!shadingCounted_ || fbW_ <= 0 || fbH_ <= 0) return false;
        shadingCounted_ = false;
        GLuint64 shaded = 0, passed = 0;
        glGetQueryObjectui64v(shadingQueries_[0], GL_QUERY_RESULT, &shaded);
        glGetQueryObjectui64v(shadingQueries_[1], GL_QUERY_RESULT, &passed);
        const double pixels = static_cast<double>(fbW_) * static_cast<double>(fbH_);
        count = {static_cast<double>(shaded) / pixels, static_cast<double>(passed) / pixels};
        return true;
    }
#endif

    void setViewport(int x, int y, int w, int h) override {
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        vp_[0] = x, vp_[1] = y, vp_[2] = w, vp_[3] = h;
    }

    void clear(bool color, const Color& c, bool depth) override {
        GLbitfield bits = 0;
        if (color) {
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (depth) {
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (bits) glClear(bits);
    }

    void setView(const ViewParams& v) override {
        view_ = v;
        viewProj_ = v.projection * v.view;
        ortho_ = v.projection[3][3] == 1.0f;
        ++viewVersion_;
    }

    void drawSky(const Color& top, const Color& horizon, const Color& bottom) override {
        if (!sky_.ready()) return;
        glUseProgram(sky_.id);
        current_ = &sky_;
        Mat4 inv = glm::inverse(viewProj_);
        glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(sky_.camPos, 1, &view_.cameraPosition[0]);
        glUniform3fv(sky_.lightDir, 1, &view_.lightDirection[0]);
        glUniform3f(sky_.lightColor, view_.lightColor.r, view_.lightColor.g, view_.lightColor.b);
        glUniform4f(sky_.top, top.r, top.g, top.b, 1);
        glUniform4f(sky_.horizon, horizon.r, horizon.g, horizon.b, 1);
        glUniform4f(sky_.bottom, bottom.r, bottom.g, bottom.b, 1);
        glUniform1i(sky_.ortho, ortho_ ? 1 : 0);
        glUniform4f(sky_.vertexVeil, view_.veil.r, view_.veil.g, view_.veil.b, view_.veil.a);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao_);
        // Rows whose every vertex looks far enough down are plain bottom colour, as cleared: only
        // the rows from the lowest to the highest one that shows a gradient are drawn.
        int lo = kSkyRows, hi = -1;
        Vec3 sunDir = -view_.lightDirection;
        // With the bottom colour the horizon's, nothing below the horizon shows a gradient.
        const bool flat = bottom.r == horizon.r && bottom.g == horizon.g && bottom.b == horizon.b;
        const float flatBelow = flat ? 0.0f : kSkyFlatBelow;
        bool glowBelow = false; // the sun's glow reaches below the horizon
        for (int y = 0; y <= kSkyRows; ++y) {
            bool gradient = false;
            float py = static_cast<float>(y) / kSkyRows * 2.0f - 1.0f;
            for (int x = 0; x <= kSkyCols && !gradient; ++x) {
                float px = static_cast<float>(x) / kSkyCols * 2.0f - 1.0f;
                Vec3 dir;
                if (ortho_) {
                    dir = Vec3(0.0f, py * 0.5f, 1.0f);
                } else {
                    Vec4 far = inv * Vec4(px, py, 1.0f, 1.0f);
                    dir = Vec3(far) / far.w - view_.cameraPosition;
                }
                dir = glm::normalize(dir);
                // Below 0.3 towards the sun its glow (the eighth power) is far under one colour step.
                const bool glow = glm::dot(dir, sunDir) > 0.3f;
                gradient = dir.y > -flatBelow || glow;
                glowBelow = glowBelow || (glow && dir.y <= 0);
            }
            if (!gradient) continue;
            lo = std::min(lo, std::max(0, y - 1)); // the rows above and below this vertex line
            hi = std::max(hi, std::min(kSkyRows - 1, y));
        }
        if (hi < lo) return;
        // The lowest row drawn holds the horizon, and the sea hides the part of it below: left
        // out there, the pixels under the horizon are not even shaded to fail the depth test.
        const int below = flat && !glowBelow && !ortho_ ? horizonRow(inv) : 0;
        if (below > vp_[1]) glScissor(vp_[0], below, vp_[2], vp_[1] + vp_[3] - below);
        glDrawArrays(GL_TRIANGLES, lo * kSkyCols * 6, (hi - lo + 1) * kSkyCols * 6);
        if (below > vp_[1]) glScissor(vp_[0], vp_[1], vp_[2], vp_[3]);
        ++draws_;
    }

    // The framebuffer row under which every pixel of the viewport looks below the horizon (0 when
    // none does). A view ray's world height at the far plane, less the eye's, is a plane in
    // screen space: the horizon is the line where it is 0.
    int horizonRow(const Mat4& inv) const {
        const float eyeY = view_.cameraPosition.y;
        auto above = [&](float px, float py) {
            const Vec4 far = inv * Vec4(px, py, 1.0f, 1.0f);
            return far.w > 0 ? far.y - eyeY * far.w : 0.0f;
        };
        const float c = above(0, 0), a = above(1, 0) - c, b = above(0, 1) - c;
        if (b <= 1e-6f * (std::fabs(a) + std::fabs(c))) return 0; // the view is not upright
        // The horizon's lowest point over the viewport's width, one pixel lower to be sure.
        const float py = std::min(-(c - a) / b, -(c + a) / b);
        const float row = static_cast<float>(vp_[1]) + (py + 1.0f) * 0.5f * static_cast<float>(vp_[3]) - 1.0f;
        return std::clamp(static_cast<int>(std::floor(row)), vp_[1], vp_[1] + vp_[3]);
    }

    GpuId createMesh(const Vertex* v, std::size_t nv, const std::uint32_t* idx, std::size_t ni) override {
        GlMesh m;
        makeMesh(m, v, nv, idx, ni);
        GpuId id = ++nextId_;
        meshes_[id] = m;
        keepMesh(id, v, nv, idx, ni);
        return id;
    }

    void destroyMesh(GpuId id) override {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) return;
        forget(id);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        glDeleteVertexArrays(1, &it->second.vao);
        meshes_.erase(it);
    }

    GpuId createTexture(int w, int h, int rows, TextureFormat f, const std::uint8_t* px,
                        bool filter) override {
        rows = std::clamp(rows, 1, h);
        GlTexture t{0, w, rows, f, static_cast<float>(h) / static_cast<float>(rows), filter};
        makeTexture(t, px);
        GpuId id = ++nextId_;
        textures_[id] = t;
        keepPixels(id, t, px);
        return id;
    }

    void updateTexture(GpuId id, int, int, int, int, const std::uint8_t* px) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        glBindTexture(GL_TEXTURE_2D, it->second.id);
        upload(it->second, px);
        keepPixels(id, it->second, px);
        ++textureUpdates_;
    }

    bool writeTexture(GpuId id, const std::function<void()>& write) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return false;
        glBindTexture(GL_TEXTURE_2D, it->second.id);
        write();
        ++textureUpdates_;
        return true;
    }

    void destroyTexture(GpuId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        forget(id);
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }

    void drawMesh(GpuId mesh, const DrawState& s, const Mat4* models, const Color* tints,
                  std::size_t n) override {
        const GlMesh* m = bindInstances(mesh, models, tints, n);
        if (!m) return;
        if (!apply(s)) return;
        glDrawElementsInstanced(GL_TRIANGLES, m->count, m->indexType, nullptr, static_cast<GLsizei>(n));
        submitted(static_cast<std::size_t>(m->count) * n);
    }

    void drawMeshRanges(GpuId mesh, const DrawState& s, const Mat4& model, const Color& tint,
                        const IndexRange* ranges, std::size_t n) override {
        const GlMesh* m = n ? bindInstances(mesh, &model, &tint, 1) : nullptr;
        if (!m) return;
        rangeCounts_.resize(n);
        rangeOffsets_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            rangeCounts_[i] = static_cast<GLsizei>(ranges[i].count);
            rangeOffsets_[i] =
                reinterpret_cast<const void*>(static_cast<std::size_t>(ranges[i].first) * m->indexSize);
        }
        if (!apply(s)) return;
        // The per-instance attributes read their first (only) entry in a draw without instances.
        multiDrawElements(m->indexType, n);
        submitted(
            static_cast<std::size_t>(std::accumulate(rangeCounts_.begin(), rangeCounts_.end(), GLsizei{0})));
    }

    void drawMeshTriangles(GpuId mesh, const DrawState& s, const Mat4& model, const Color& tint,
                           const std::uint32_t* idx, std::size_t n) override {
        if (!n || !meshes_.count(mesh)) return;
        // This frame's triangles in an index buffer of their own, in the mesh's vertex array for
        // the one draw; then its own triangles again. The buffer is taken first: making a new one
        // binds a vertex array of its own.
        Stream& st = stream(indexPool_, nextIndex_);
        const GlMesh* m = bindInstances(mesh, &model, &tint, 1);
        fill(GL_ELEMENT_ARRAY_BUFFER, st.ibo, st.iboCap, n * 4, idx);
        apply(s);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
        submitted(n);
    }

    void drawDynamic(const Vertex* v, std::size_t nv, const std::uint32_t* idx, std::size_t ni,
                     const DrawState& s) override {
        if (!nv || !ni) return;
        Stream& st = fitting(dynamicPool_, nv * sizeof(Vertex) + ni * 4);
        glBindVertexArray(st.vao);
        fill(GL_ARRAY_BUFFER, st.vbo, st.vboCap, nv * sizeof(Vertex), v);
        fill(GL_ELEMENT_ARRAY_BUFFER, st.ibo, st.iboCap, ni * 4, idx);
        // Already in world (or screen) space: identity model, white tint.
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
        if (!apply(s)) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_INT, nullptr);
        submitted(ni);
    }

    void endFrame() override {
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
#ifndef __EMSCRIPTEN__
        if (shadingOpen_) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            glEndQuery(GL_SAMPLES_PASSED);
            shadingOpen_ = false;
            shadingCounted_ = true;
        }
#endif
    }

    bool readPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) override {
        if (fbW_ <= 0 || fbH_ <= 0) return false;
        w = fbW_;
        h = fbH_;
        std::size_t row = static_cast<std::size_t>(w) * 4;
        rgba.resize(row * static_cast<std::size_t>(h));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL rows run from the bottom; images from the top.
        std::vector<std::uint8_t> tmp(row);
        for (int y = 0; y < h / 2; ++y) {
            std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = rgba.data() + static_cast<std::size_t>(h - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        return true;
    }

    long drawCalls() const override {
        return draws_;
    }
    long textureUpdates() const override {
        return textureUpdates_;
    }

private:
    static void makeMesh(GlMesh& m, const Vertex* v, std::size_t nv, const std::uint32_t* idx,
                         std::size_t ni) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(Vertex)), v, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        if (nv <= 0x10000) { // the driver keeps its own copy: half the room in 16 bits
            std::vector<std::uint16_t> shortIdx(idx, idx + ni);
            m.indexType = GL_UNSIGNED_SHORT;
            m.indexSize = 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni * 2), shortIdx.data(),
                         GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni * 4), idx, GL_STATIC_DRAW);
        }
        setVertexLayout();
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(4 + i));
            glVertexAttribDivisor(static_cast<GLuint>(4 + i), 1);
        }
        glBindVertexArray(0);
        m.count = static_cast<GLsizei>(ni);
    }

    void makeTexture(GlTexture& t, const std::uint8_t* px) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        upload(t, px);
        GLint mode = t.filter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
        if (t.format == TextureFormat::Alpha8) {
            // Read as white with the stored alpha, so the ordinary shaders can draw it.
            GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
#endif
    }

    // A browser may lose the context and give it back empty: there, what each mesh and texture
    // was made of is kept to make it again.
#ifdef __EMSCRIPTEN__
    struct MeshCopy {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    void keepMesh(GpuId id, const Vertex* v, std::size_t nv, const std::uint32_t* idx, std::size_t ni) {
        meshCopies_[id] = {std::vector<Vertex>(v, v + nv), std::vector<std::uint32_t>(idx, idx + ni)};
    }
    void keepPixels(GpuId id, const GlTexture& t, const std::uint8_t* px) {
        const std::size_t texel = t.format == TextureFormat::RGBA8 ? 4
                                  : t.format == TextureFormat::RG8 ? 2
                                                                   : 1;
        const std::size_t bytes = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * texel;
        std::vector<std::uint8_t>& copy = textureCopies_[id];
        if (px)
            copy.assign(px, px + bytes);
        else
            copy.assign(bytes, 0);
    }
    void forget(GpuId id) {
        meshCopies_.erase(id);
        textureCopies_.erase(id);
    }
    std::unordered_map<GpuId, MeshCopy> meshCopies_;
    std::unordered_map<GpuId, std::vector<std::uint8_t>> textureCopies_;
#else
    static void keepMesh(GpuId, const Vertex*, std::size_t, const std::uint32_t*, std::size_t) {}
    static void keepPixels(GpuId, const GlTexture&, const std::uint8_t*) {}
    static void forget(GpuId) {}
#endif

    // The ranges in rangeCounts_ and rangeOffsets_ in one call; WebGL has it as an extension only,
    // else each range is a draw of its own.
    void multiDrawElements(GLenum indexType, std::size_t n) {
#ifdef __EMSCRIPTEN__
        if (!multiDraw_) {
            for (std::size_t i = 0; i < n; ++i)
                glDrawElements(GL_TRIANGLES, rangeCounts_[i], indexType, rangeOffsets_[i]);
            return;
        }
        glMultiDrawElementsWEBGL(GL_TRIANGLES, rangeCounts_.data(), indexType, rangeOffsets_.data(),
                                 static_cast<GLsizei>(n));
#else
        glMultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), indexType, rangeOffsets_.data(),
                            static_cast<GLsizei>(n));
#endif
    }

    // Counts a draw. After a few thousand triangles the queued work is handed on (a software
    // rasteriser's threads start on it while this thread prepares the rest of the frame).
    void submitted(std::size_t indices) {
        ++draws_;
        pendingIndices_ += indices;
        if (pendingIndices_ >= 3000) {
            glFlush();
            pendingIndices_ = 0;
        }
    }

    // Binds the mesh's vertex array with these instances in a buffer of their own (rewriting one
    // that a queued draw still reads would make the driver wait for it); none for an unknown mesh.
    const GlMesh* bindInstances(GpuId mesh, const Mat4* models, const Color* tints, std::size_t n) {
        auto it = meshes_.find(mesh);
        if (it == meshes_.end() || n == 0) return nullptr;
        scratch_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            scratch_[i] = {models[i], tints[i]};
        Stream& st = stream(instancePool_, nextInstance_);
        glBindVertexArray(it->second.vao);
        fill(GL_ARRAY_BUFFER, st.vbo, st.vboCap, n * sizeof(InstanceData), scratch_.data());
        auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(static_cast<GLuint>(4 + c), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<std::size_t>(c) * 16));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(std::size_t{64}));
        return &it->second;
    }

    void upload(const GlTexture& t, const std::uint8_t* px) {
#ifdef __EMSCRIPTEN__
        if (t.format == TextureFormat::Alpha8) {
            // WebGL has no swizzles: white luminance beside the stored alpha reads the same.
            const std::size_t n = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h);
            whiteAlpha_.resize(n * 2);
            for (std::size_t i = 0; i < n; ++i) {
                whiteAlpha_[i * 2] = 255;
                whiteAlpha_[i * 2 + 1] = px ? px[i] : 0;
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, t.w, t.h, 0, GL_LUMINANCE_ALPHA,
                         GL_UNSIGNED_BYTE, whiteAlpha_.data());
            return;
        }
#endif
        if (t.format == TextureFormat::Alpha8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.w, t.h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
        else if (t.format == TextureFormat::RG8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, t.w, t.h, 0, GL_RG, GL_UNSIGNED_BYTE, px);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    }

    struct Stream {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::size_t vboCap = 0, iboCap = 0;
        std::uint64_t frame = 0; // the last frame it was given to a draw
    };

    // The next buffer set of a pool, made on first need (pools grow to the most draws in a frame).
    Stream& stream(std::vector<Stream>& pool, std::size_t& next) {
        if (next == pool.size()) {
            Stream s;
            glGenVertexArrays(1, &s.vao);
            glGenBuffers(1, &s.vbo);
            glGenBuffers(1, &s.ibo);
            glBindVertexArray(s.vao);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
            setVertexLayout();
            glBindVertexArray(0);
            pool.push_back(s);
        }
        return pool[next++];
    }

    // A buffer set of a pool not yet used this frame, the smallest that holds `bytes` (else the
    // largest, to grow): taken in turn, each would grow to the largest draw it was ever given, and
    // the sizes of a frame's draws change places from frame to frame.
    Stream& fitting(std::vector<Stream>& pool, std::size_t bytes) {
        auto room = [](const Stream& s) { return s.vboCap + s.iboCap; };
        // One that holds the draw beats one that does not; among those that do, the smaller wins,
        // among those that do not, the larger.
        auto better = [&](const Stream& s, const Stream& than) {
            const bool fits = room(s) >= bytes, thanFits = room(than) >= bytes;
            if (fits != thanFits) return fits;
            return fits ? room(s) < room(than) : room(s) > room(than);
        };
        Stream* best = nullptr;
        for (Stream& s : pool)
            if (s.frame != frame_ && (!best || better(s, *best))) best = &s;
        if (!best) {
            std::size_t next = pool.size();
            best = &stream(pool, next);
        }
        best->frame = frame_;
        return *best;
    }

    // Writes data into a buffer (bound to `target` in the current vertex array), growing it as needed.
    static void fill(GLenum target, GLuint buf, std::size_t& cap, std::size_t bytes, const void* data) {
        glBindBuffer(target, buf);
        if (bytes > cap) {
            cap = std::max<std::size_t>(bytes, cap * 2);
            glBufferData(target, static_cast<GLsizeiptr>(cap), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Sets up a draw; false when its program cannot be built.
    bool apply(const DrawState& s) {
        Program* p = s.shader == ShaderKind::Water  ? &water_
                     : s.shader == ShaderKind::Text ? &text_
                     : s.texture == 0               ? &plain_
                                                    : &surface_;
        if (!p->ready()) return false;
        if (current_ != p) {
            glUseProgram(p->id);
            current_ = p;
        }
        glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &viewProj_[0][0]);
        glUniform3fv(p->camPos, 1, &view_.cameraPosition[0]);
        glUniform3fv(p->lightDir, 1, &view_.lightDirection[0]);
        glUniform3f(p->lightColor, view_.lightColor.r, view_.lightColor.g, view_.lightColor.b);
        glUniform3f(p->ambient, view_.ambient.r, view_.ambient.g, view_.ambient.b);
        // The veil: in the vertex colour where the pixels only pass that on, else in the pixels.
        // What adds light is dimmed by it and adds none of its colour.
        const Color veil = s.blend == BlendMode::Additive ? Color(0, 0, 0, view_.veil.a) : view_.veil;
        const bool vertexVeil = p == &plain_ || p == &water_;
        const Color none(0, 0, 0, 0), &pixelVeil = vertexVeil ? none : veil,
                                      &vertVeil = vertexVeil ? veil : none;
        glUniform4f(p->veil, pixelVeil.r, pixelVeil.g, pixelVeil.b, pixelVeil.a);
        glUniform4f(p->vertexVeil, vertVeil.r, vertVeil.g, vertVeil.b, vertVeil.a);
        const Color fog = p == &plain_ ? lerp(view_.fogColor, veil, veil.a) : view_.fogColor;
        glUniform3f(p->fogColor, fog.r, fog.g, fog.b);
        glUniform2f(p->fog, view_.fogStart, view_.fogEnd);
        glUniform1i(p->fogOn, s.fog ? 1 : 0);
        glUniform1i(p->lit, s.shader == ShaderKind::Lit ? 1 : 0);
        glUniform1f(p->time, view_.time);
        glUniform4f(p->color, s.color.r, s.color.g, s.color.b, s.color.a);
        glUniform4fv(p->params, 1, &s.params[0]);
        if (p->deep >= 0) glUniform4f(p->deep, s.color2.r, s.color2.g, s.color2.b, s.color2.a);
        if (p->outline >= 0)
            glUniform4f(p->outline, s.color2.r, s.color2.g, s.color2.b,
                        std::sqrt(std::max(0.0f, s.color2.a)));
        if (p->calmCount >= 0) {
            glUniform1i(p->calmCount, static_cast<GLint>(s.calm ? s.calmCount : 0));
            if (s.calm && s.calmCount)
                glUniform4fv(p->calm, static_cast<GLsizei>(s.calmCount), &s.calm[0][0]);
        }
        glUniform1i(p->tex, 0);
        glActiveTexture(GL_TEXTURE0);
        auto t = textures_.find(s.texture ? s.texture : whiteTex_);
        glBindTexture(GL_TEXTURE_2D, t != textures_.end() ? t->second.id : 0);
        glUniform1f(p->storedV, t != textures_.end() ? t->second.storedV : 1.0f);

        if (s.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        if (s.cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        switch (s.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // The text's pixels come premultiplied by their alpha.
            glBlendFuncSeparate(p == &text_ ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
        if (s.scissor.z > 0) {
            glScissor(static_cast<GLint>(s.scissor.x), static_cast<GLint>(s.scissor.y),
                      static_cast<GLsizei>(s.scissor.z), static_cast<GLsizei>(s.scissor.w));
        } else {
            glScissor(vp_[0], vp_[1], vp_[2], vp_[3]);
        }
        return true;
    }

    Program surface_{std::string(kVertexCommon) + kSurfaceVS, kSurfaceFS};
    Program plain_{std::string(kVertexCommon) + kSurfaceVS, kPlainFS};
    Program water_{std::string(kVertexCommon) + kWaterVS, kWaterFS};
    Program text_{std::string(kVertexCommon) + kSurfaceVS, kTextFS};
    Program sky_{kSkyVS, kSkyFS};
    Program* current_ = nullptr;
    GLuint skyVao_ = 0;
    std::vector<Stream> instancePool_, dynamicPool_, indexPool_;
    std::size_t nextInstance_ = 0, nextIndex_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<GpuId, GlMesh> meshes_;
    std::unordered_map<GpuId, GlTexture> textures_;
    std::vector<InstanceData> scratch_;
    std::vector<GLsizei> rangeCounts_;
    std::vector<const void*> rangeOffsets_;
    GpuId nextId_ = 0, whiteTex_ = 0;
    ViewParams view_;
    Mat4 viewProj_{1.0f};
    bool ortho_ = false;
    std::uint64_t viewVersion_ = 0;
    int fbW_ = 0, fbH_ = 0;
    GLint vp_[4] = {0, 0, 0, 0};
    long draws_ = 0;
    long textureUpdates_ = 0;
#ifndef __EMSCRIPTEN__
    // Counting what the pixels cost: the shader runs' query and the depth-passed samples' query.
    GLuint shadingQueries_[2] = {0, 0};
    bool shadingOpen_ = false, shadingCounted_ = false;
#endif
    std::size_t pendingIndices_ = 0;
#ifdef __EMSCRIPTEN__
    bool multiDraw_ = false;
    std::vector<std::uint8_t> whiteAlpha_;
#endif
};

} // namespace

std::unique_ptr<RenderBackend> makeGlBackend(std::string* error) {
    auto b = std::make_unique<GlBackend>();
    std::string e;
    if (!b->init(e)) {
        logLine("ERROR: OpenGL shaders: " + e);
        if (error) *error = e;
        return nullptr;
    }
    return b;
}

} // namespace eng
