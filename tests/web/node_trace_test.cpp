// The same game in both builds: the bot's headless run, native and as WebAssembly under node,
// gives the same trace byte for byte (the maths functions the simulation calls are the engine's
// own, computed alike on both).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as empty text, so two missing traces would compare equal; the
// test therefore checks that the native one is not empty first.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The web build's folder: TOLLIMERE_WEB_DIR, else build-web beside the sources.
fs::path webDir() {
    const char* named = std::getenv("TOLLIMERE_WEB_DIR");
    // A variable set to an empty string counts as unset.
    return named && *named ? fs::path(named) : fs::path(TOLLIMERE_SOURCE_DIR) / "build-web";
}

TEST(NodeTrace, TheWebBuildPlaysTheNativeGameByteForByte) {
    const fs::path script = webDir() / "tollimere.js";
    if (!fs::exists(script)) GTEST_SKIP() << "no web build at " << script << " (./dev web builds it)";
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "no node on PATH";
    const fs::path dir = fs::temp_directory_path() / ("tollimere-node-trace-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Runs one build and returns the shell's status. Each side has its own save folder, so neither
    // starts from the other's progress, and both get the same seed and step: 6000 frames of
    // 0.0166667 s, about 100 s of play.
    auto run = [&](const std::string& program, const std::string& side) {
        fs::create_directories(dir / side / "save");
        std::ostringstream cmd;
        cmd << program << " --headless --autoplay --frames 6000 --seed 1 --dt 0.0166667 --save-dir '"
            << (dir / side / "save").string() << "' --trace '" << (dir / side / "trace.jsonl").string()
            << "' >'" << (dir / side / "out.txt").string() << "' 2>&1";
        return std::system(cmd.str().c_str());
    };
    ASSERT_EQ(run(std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere'", "native"), 0)
        << readText(dir / "native" / "out.txt");
    ASSERT_EQ(run("node '" + script.string() + "'", "node"), 0) << readText(dir / "node" / "out.txt");
    const std::string native = readText(dir / "native" / "trace.jsonl"),
                      web = readText(dir / "node" / "trace.jsonl");
    ASSERT_FALSE(native.empty());
    if (native != web) {
        std::istringstream a(native), b(web);
        std::string la, lb;
        int line = 1;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb)
            ++line;
        ADD_FAILURE() << "the traces part at line " << line << "\nnative: " << la.substr(0, 600)
                      << "\nnode:   " << lb.substr(0, 600) << "\n(both kept in " << dir.string() << ")";
        // Returns before the clean-up below, so both traces stay on disk as the message says.
        return;
    }
    // The saved progress must match as well as the trace.
    EXPECT_EQ(readText(dir / "native" / "save" / "profiles.dat"),
              readText(dir / "node" / "save" / "profiles.dat"));
    fs::remove_all(dir);
}

} // namespace
