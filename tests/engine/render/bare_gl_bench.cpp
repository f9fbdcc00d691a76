// The floor the race scene is measured against: a bare SDL2 + OpenGL 3.3 program, no engine,
// drawing 300 lit cubes at 768 x 1024 with vsync off, one draw call per cube. ./dev bench runs it
// beside the game under one display (xvfb-run, LP_NUM_THREADS=2) and prints the ratio.
// The cubes cover a third of the screen and the game all of it: the fill-matched floor draws the
// same cubes over one flat opaque quad filling the screen, drawn first, so that every pixel is
// shaded at least once as in the game (about 2.2 shader runs and 1.3 depth-passed samples a pixel).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Mat = std::array<float, 16>; // column-major

Mat multiply(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

// Left-handed, depth -1..1, the camera a little above the water looking down the course.
Mat viewProjection() {
    float fovY = 60.0f * 3.14159265f / 180.0f, aspect = 768.0f / 1024.0f, n = 0.3f, f = 600.0f;
    float t = 1.0f / std::tan(fovY / 2);
    Mat proj{t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (f - n), 1, 0, 0, -2 * f * n / (f - n), 0};
    float pitch = 11.5f * 3.14159265f / 180.0f, cp = std::cos(pitch), sp = std::sin(pitch);
    // Inverse of: rotate about x by the pitch, then move to (0, 4, -9).
    Mat rot{1, 0, 0, 0, 0, cp, sp, 0, 0, -sp, cp, 0, 0, 0, 0, 1};
    Mat move{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -4, 9, 1};
    return multiply(proj, multiply(rot, move));
}

Mat model(float x, float y, float z, float yawDeg) {
    float a = yawDeg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
}

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uColor;
out vec3 vColor;
void main() {
    vec3 n = mat3(uModel) * aNormal;
    vColor = uColor * (0.45 + 0.6 * max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0));
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";
const char* kFs = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";
// The backdrop: two triangles over the whole screen just short of the far plane, one flat colour.
const char* kBackdropVs = R"(#version 330 core
const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 0.999, 1.0); }
)";
const char* kBackdropFs = R"(#version 330 core
out vec4 oColor;
void main() { oColor = vec4(0.2, 0.45, 0.6, 1.0); }
)";

GLuint shader(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

GLuint program(const char* vsSource, const char* fsSource) {
    GLuint prog = glCreateProgram();
    GLuint vs = shader(GL_VERTEX_SHADER, vsSource), fs = shader(GL_FRAGMENT_SHADER, fsSource);
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    return prog;
}

// A unit cube, 6 faces x 2 triangles, each vertex with its face normal.
GLuint cubeVao() {
    float v[36 * 6];
    int k = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 6; ++i) {
                // Winding so the face is seen from outside either way the culling is set.
                int ci = side > 0 ? i : 5 - i;
                float p[3], n[3] = {0, 0, 0};
                p[axis] = side;
                p[u] = corners[ci][0] * 0.5f;
                p[w] = corners[ci][1] * 0.5f;
                n[axis] = side * 2;
                for (float x : p)
                    v[k++] = x;
                for (float x : n)
                    v[k++] = x;
            }
        }
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(std::size_t{12}));
    return vao;
}

void cubes(benchmark::State& state, bool backdrop) {
    // The floor of the game's start-up: display, window, context and one frame presented, taken on
    // the first run only (later runs find the driver loaded).
    static double firstFrameMs = -1;
    const auto started = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("cubes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        state.SkipWithError((std::string("no OpenGL 3.3: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_GL_SetSwapInterval(0);

    GLuint prog = program(kVs, kFs), backdropProg = program(kBackdropVs, kBackdropFs);
    glUseProgram(prog);
    GLint uViewProj = glGetUniformLocation(prog, "uViewProj"), uModel = glGetUniformLocation(prog, "uModel"),
          uColor = glGetUniformLocation(prog, "uColor");
    GLuint vao = cubeVao();
    Mat vpm = viewProjection();
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, vpm.data());
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, 768, 1024);
    glClearColor(0.55f, 0.75f, 0.95f, 1);

    std::array<Mat, 300> models;
    for (int i = 0; i < 300; ++i)
        models[static_cast<std::size_t>(i)] =
            model((static_cast<float>(i % 10) - 4.5f) * 1.6f, 0.4f, 4 + static_cast<float>(i / 10) * 3.0f,
                  static_cast<float>(i) * 17.0f);
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(vao);
        if (backdrop) {
            glUseProgram(backdropProg);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            glUseProgram(prog);
        }
        for (int i = 0; i < 300; ++i) {
            float shade = 0.5f + 0.5f * static_cast<float>(i % 4) / 3.0f;
            glUniform3f(uColor, shade, 0.45f, 0.2f);
            glUniformMatrix4fv(uModel, 1, GL_FALSE, models[static_cast<std::size_t>(i)].data());
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        SDL_GL_SwapWindow(window);
    };
    frame();
    if (firstFrameMs < 0)
        firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (int i = 0; i < 29; ++i)
        frame(); // warm up
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty())
        state.counters["p99_ms"] =
            ms[std::min(ms.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(ms.size())))];
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws/frame"] = backdrop ? 301 : 300;
    state.counters["first_frame_ms"] = firstFrameMs;

    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
void BM_BareGl300Cubes(benchmark::State& state) {
    cubes(state, false);
}
void BM_BareGl300CubesFillMatched(benchmark::State& state) {
    cubes(state, true);
}
// How long they run is --benchmark_min_time's to say (./dev bench gives 3 s): a MinTime set here
// would override the flag.
BENCHMARK(BM_BareGl300Cubes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareGl300CubesFillMatched)->Unit(benchmark::kMillisecond)->UseRealTime();
// The floor's memory, over the same 600 frames as the game's memory run (30 of them warm-up):
// the timed runs above open a window again for each of their runs, and their peak says little.
BENCHMARK(BM_BareGl300Cubes)->Unit(benchmark::kMillisecond)->Iterations(570)->UseRealTime();

} // namespace
