// The platform's own serializer as the peer: Mono's BinaryFormatter writes graphs that we
// read, and reads the files we write. The peer is compiled from LevelDefsPeer.cs.
#include "level/clLevelDefsFile.h"
#include "level/clLevelJson.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The shell's own lookup decides, so its exit status 0 means the tool was found.
bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// to_chars gives the shortest text that parses back to the same float, so no value changes on its
// way through the text form. It writes no terminator, hence the one stored at the returned end.
std::string num(float f) {
    char buf[32];
    *std::to_chars(buf, buf + sizeof buf, f).ptr = '\0';
    return buf;
}

// The peer's text form; a pattern flagged null is written as a pattern with a null list.
std::string toText(const clLevelDefs& defs, const std::vector<bool>& nullLists = {}) {
    std::ostringstream out;
    for (std::size_t p = 0; p < defs.pPattern.size(); ++p) {
        // A missing or short flag vector means not null, so the default argument marks each
        // pattern "P".
        out << (p < nullLists.size() && nullLists[p] ? "N" : "P") << "\n";
        for (const auto& e : defs.pPattern[p].pElement)
            out << "E " << e.pType << ' ' << e.pID << ' ' << num(e.pPosition.pX) << ' ' << num(e.pPosition.pY)
                << ' ' << num(e.pPosition.pZ) << ' ' << num(e.pRotation.pX) << ' ' << num(e.pRotation.pY)
                << ' ' << num(e.pRotation.pZ) << ' ' << e.pBehavior << ' ' << num(e.pDelayRun) << ' '
                << e.pMoveCtrl << ' ' << e.pRotateCtrl << ' ' << e.pScaleCtrl << ' ' << e.pJumpCtrl << "\n";
    }
    return out.str();
}

// Reverses toText: the fields are taken in the order it writes them. "P" and "N" both start an
// empty pattern, so the difference between an empty and a null list is lost here.
clLevelDefs fromText(const std::string& text) {
    clLevelDefs defs;
    std::istringstream in(text);
    std::string tag;
    while (in >> tag) {
        if (tag == "P" || tag == "N") {
            defs.mAddPatternEntry();
            continue;
        }
        // Any other tag is taken as an element, which joins the pattern opened last.
        clBaseDefs::stElementEntry e;
        std::string f[8];
        in >> e.pType >> e.pID >> f[0] >> f[1] >> f[2] >> f[3] >> f[4] >> f[5] >> e.pBehavior >> f[6] >>
            e.pMoveCtrl >> e.pRotateCtrl >> e.pScaleCtrl >> e.pJumpCtrl;
        // The floats are read as words first and converted by strtof, which also accepts "inf" and
        // "nan".
        auto F = [](const std::string& s) { return std::strtof(s.c_str(), nullptr); };
        e.pPosition = {F(f[0]), F(f[1]), F(f[2])};
        e.pRotation = {F(f[3]), F(f[4]), F(f[5])};
        e.pDelayRun = F(f[6]);
        defs.mAddElementEntry(e);
    }
    return defs;
}

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

clLevelDefs sample() {
    clLevelDefs defs;
    // Zero sizes put empty patterns at the start and in the middle. The one at index 4 is also the
    // pattern that the null list test flags.
    for (int size : {0, 1, 5, 17, 0, 3}) {
        defs.mAddPatternEntry();
        for (int i = 0; i < size; ++i) {
            clBaseDefs::stElementEntry e;
            e.pType = 1 + i % 6;
            e.pID = i;
            e.pPosition = {0.1f * static_cast<float>(i) - 1.0f, 0.33f, 12.5f * static_cast<float>(i)};
            // Negative zero and a tiny value that needs an exponent test the float text as well as
            // the binary form.
            e.pRotation = {-0.0f, 180.0f, 1e-7f};
            e.pBehavior = i % 26;
            e.pDelayRun = 1.0f / 3.0f;
            e.pMoveCtrl = -i;
            // The remainder keeps the shift at 30 or less, below the sign bit of an int.
            e.pRotateCtrl = 1 << (i % 31);
            e.pScaleCtrl = 7;
            e.pJumpCtrl = 2147483647 - i;
            defs.mAddElementEntry(e);
        }
    }
    return defs;
}

// Gathers the level files of the source tree into one level, one pattern per file. If the glob
// matches nothing the result is empty, which the calling test rejects.
clLevelDefs shippedCourses() {
    clLevelDefs defs;
    // Zeroed first, so that globfree below has a valid struct to work on even when glob finds
    // nothing.
    glob_t g{};
    const std::string pattern = std::string(TOLLIMERE_SOURCE_DIR) + "/content/levels/*.json";
    if (glob(pattern.c_str(), 0, nullptr, &g) == 0) {
        for (std::size_t i = 0; i < g.gl_pathc; ++i) {
            std::ifstream in(g.gl_pathv[i]);
            std::string error;
            defs.mAddPatternEntry();
            EXPECT_TRUE(clLevelJson::mPatternFromJson(nlohmann::json::parse(in), defs.pPattern.back(), error))
                << error;
        }
    }
    globfree(&g);
    return defs;
}

class NrbfInterop : public ::testing::Test {
protected:
    fs::path dir;
    fs::path peer;

    void SetUp() override {
        // Skipping leaves dir empty, and TearDown relies on that to know there is nothing to
        // remove.
        if (!onPath("mcs") || !onPath("mono")) GTEST_SKIP() << "mcs or mono is not installed";
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("tollimere-interop-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        peer = dir / "Tollimere.exe"; // the assembly the written library record names
        const std::string cmd = "mcs -nologo -out:" + peer.string() + " " + TOLLIMERE_SOURCE_DIR +
                                "/tests/game/level/LevelDefsPeer.cs > " + (dir / "mcs.log").string() +
                                " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "mcs failed, see " << (dir / "mcs.log");
    }
    void TearDown() override {
        // After a failure the directory stays, with the compiler log, the peer's error output and
        // the exchanged files.
        if (!dir.empty() && !HasFailure()) fs::remove_all(dir);
    }

    // Returns the raw status of std::system, where 0 means success. Standard output goes to the
    // given file and errors to peer.err, which the assertions print.
    int peerRun(const std::string& args, const fs::path& out) {
        return std::system(("mono " + peer.string() + " " + args + " > " + out.string() + " 2> " +
                            (dir / "peer.err").string())
                               .c_str());
    }
    std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(NrbfInterop, GraphsTheirSerializerWritesLoadInOurs) {
    clLevelDefs defs = sample();
    // The flagged pattern has no elements in the sample either, so the level expected back is the
    // unchanged sample.
    std::vector<bool> nullLists(defs.pPattern.size(), false);
    nullLists[4] = true; // a pattern whose list is null reads as an empty pattern
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // peer opens it.
    std::ofstream(dir / "in.txt") << toText(defs, nullLists);
    ASSERT_EQ(
        peerRun("write " + (dir / "in.txt").string() + " " + (dir / "mono.bytes").string(), dir / "out.txt"),
        0)
        << slurp(dir / "peer.err");
    clLevelDefs read;
    std::string error;
    ASSERT_TRUE(clLevelDefsFile::mRead(readBytes(dir / "mono.bytes"), read, error)) << error;
    EXPECT_EQ(read, defs);
}

TEST_F(NrbfInterop, FilesOurWriterProducesLoadInTheirs) {
    for (const clLevelDefs& defs : {sample(), shippedCourses()}) {
        // Guards against an empty course list, with which the comparison below would pass without
        // testing anything.
        ASSERT_FALSE(defs.pPattern.empty());
        const auto bytes = clLevelDefsFile::mWrite(defs);
        std::ofstream(dir / "ours.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(peerRun("read " + (dir / "ours.bytes").string(), dir / "out.txt"), 0)
            << slurp(dir / "peer.err");
        // The peer prints what it loaded, so this compares their reading of our bytes with the
        // level we started from.
        EXPECT_EQ(fromText(slurp(dir / "out.txt")), defs);
    }
}

} // namespace
