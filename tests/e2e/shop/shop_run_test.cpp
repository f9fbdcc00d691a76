// The shop in the real game, headless: --show shop opens it over the main menu, input scripts
// drag its carousel with the mouse, and the trace says where the carousel came to rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "profile/clProfileFile.h"
#include "profile/clProfileManagerDefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int cSTART = 130;         // the shop rests from frame 110 on
constexpr float cX = 384, cY = 563; // the carousel's centre on the virtual screen

class ShopRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tollimere-e2e-shop-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeProfile(int aIndex, const std::vector<int>& aPurchased) {
        clProfileManagerDefs::clData data;
        data.pShop.pProduct.fill(false);
        for (int id : aPurchased)
            data.pShop.pProduct[static_cast<std::size_t>(id)] = true;
        data.pShop.pIndex = aIndex;
        const auto bytes = clProfileFile::mEncode(data);
        std::ofstream(dir / "save" / clProfileManagerDefs::cDATA_FILENAME, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    int storedIndex() {
        std::ifstream in(dir / "save" / clProfileManagerDefs::cDATA_FILENAME, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        clProfileManagerDefs::clData data;
        std::string error;
        EXPECT_TRUE(clProfileFile::mDecode(bytes, data, error)) << error;
        return data.pShop.pIndex;
    }
    // A mouse drag from the centre by `aDx` pixels over `aFrames` frames, starting at `aAt`.
    static std::string drag(int aAt, float aDx, int aFrames) {
        std::ostringstream s;
        s << aAt << " mouse down " << cX << " " << cY << "\n";
        for (int i = 1; i <= aFrames; ++i)
            s << aAt + i << " mouse move " << cX + aDx * i / aFrames << " " << cY << "\n";
        s << aAt + aFrames + 1 << " mouse up\n";
        return s.str();
    }
    // Runs the game with the shop shown and the script; the shop's trace of every frame.
    std::vector<nlohmann::json> run(const std::string& aScript, int aFrames) {
        std::ofstream(dir / "input.txt") << aScript;
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --show shop --frames " << aFrames
            << " --input '" << (dir / "input.txt").string() << "' --save-dir '" << (dir / "save").string()
            << "' --trace '" << (dir / "trace.jsonl").string() << "' 2>/dev/null >/dev/null";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0);
        std::vector<nlohmann::json> shop;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto f = nlohmann::json::parse(line);
            shop.push_back(f.contains("shop") ? f["shop"] : nlohmann::json());
        }
        return shop;
    }

    fs::path dir;
};

// Where a drag leaves the carousel once it has come to rest (blocks are 2.5 units apart).
TEST_F(ShopRun, DragsAndFlingsComeToRestOnOneCentredBlock) {
    struct Case {
        const char* what;
        int start; // the product the shop opens on
        float dx;
        int frames, rest;
    };
    const Case cases[] = {
        {"a slow drag of less than half a block returns", 0, -80, 20, 0},
        {"a slow drag of more than half a block moves one", 0, -200, 50, 1},
        {"a fling skips several", 0, -300, 5, 3},
        {"a fling past the first end stops on the first", 0, 400, 5, 0},
        {"a fling past the last end stops on the last", 55, -400, 5, 55},
    };
    for (const Case& c : cases) {
        std::vector<int> all(56);
        for (int i = 0; i < 56; ++i)
            all[static_cast<std::size_t>(i)] = i;
        writeProfile(c.start, all);
        const auto shop = run(drag(cSTART, c.dx, c.frames), cSTART + c.frames + 150);
        const auto& last = shop.back();
        ASSERT_TRUE(last.is_object()) << c.what;
        EXPECT_TRUE(last["isIdle"].get<bool>()) << c.what;
        EXPECT_EQ(last["activeIndex"].get<int>(), c.rest) << c.what;
        EXPECT_FLOAT_EQ(last["cursor"].get<float>(), -2.5f * static_cast<float>(c.rest)) << c.what;
    }
}

TEST_F(ShopRun, LeavingKeepsTheLastPurchasedProductTheCarouselRestedOn) {
    // Products 0, 2 and 5 are purchased; the shop opens on 2.
    writeProfile(2, {0, 2, 5});
    // One block on to 3 (locked), then back.
    auto shop = run(drag(cSTART, -200, 50) + "260 tap BackButton\n", 300);
    ASSERT_TRUE(shop[cSTART - 5].is_object());
    EXPECT_EQ(shop[cSTART - 5]["activeIndex"].get<int>(), 2);
    EXPECT_EQ(storedIndex(), 2);
    // Three blocks on to 5 (purchased), one more to 6 (locked), then back: 5 is kept.
    writeProfile(2, {0, 2, 5});
    shop = run(drag(cSTART, -200, 50) + drag(260, -200, 50) + drag(390, -200, 50) + drag(520, -200, 50) +
                   "660 tap BackButton\n",
               700);
    EXPECT_EQ(storedIndex(), 5);
}

TEST_F(ShopRun, AStoredIndexOutOfRangeStartsOnTheFirstProduct) {
    writeProfile(77, {0});
    const auto shop = run("", cSTART);
    EXPECT_EQ(shop.back()["activeIndex"].get<int>(), 0);
    EXPECT_FLOAT_EQ(shop.back()["cursor"].get<float>(), 0.0f);
}

} // namespace
