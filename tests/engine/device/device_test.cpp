// The device layer: locale names, connectivity, the address opener and haptic impacts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/device/device.h"
#include "engine/device/haptics.h"
#include "engine/device/links.h"

namespace {

TEST(DeviceLocale, ParsesLocaleNames) {
    // A name is taken or refused whole: "en_USA" gives no language either. The language may have
    // two or three letters ("ast"), and the country is put in capitals ("en-gb" gives GB). A
    // script is stepped over, so "zh-Hans-CN" gives zh and CN; the three-digit region of "es-419"
    // leaves the country empty, while the two digits of "en-12" spoil the name.
    const std::pair<const char*, eng::Locale> cases[] = {
        {"pt_PT.UTF-8", {"pt", "PT"}},
        {"de_DE@euro", {"de", "DE"}},
        {"en_US", {"en", "US"}},
        {"en-gb", {"en", "GB"}},
        {"fr", {"fr", ""}},
        {"ast_ES.UTF-8@euro", {"ast", "ES"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
        {"%%garbage%%", {}},
        {"12_34", {}},
        {"en_USA", {}},
        {"english_US", {}},
        {"de_", {}},
        // A browser's language tags.
        {"de-DE", {"de", "DE"}},
        {"zh-Hans-CN", {"zh", "CN"}},
        {"zh-Hant", {"zh", ""}},
        {"es-419", {"es", ""}},
        {"ca-ES-valencia", {"ca", "ES"}},
        {"de-DE-u-co-phonebk", {"de", "DE"}},
        {"en-US-", {}},
        {"en-12", {}},
        {"en-Latn-USA", {}},
    };
    for (const auto& [name, want] : cases) {
        const eng::Locale got = eng::Device::parseLocale(name);
        EXPECT_EQ(got.language, want.language) << name;
        EXPECT_EQ(got.country, want.country) << name;
    }
}

TEST(DeviceLocale, EnvironmentInOrderAndTheSettingOverrides) {
    struct Case {
        const char *all, *messages, *lang;
        eng::Locale want;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty variable is passed over like an
    // unset one: the third row has two empty ones and still reaches it_IT.
    const Case cases[] = {
        {"pt_BR.UTF-8", "de_DE", "fr_FR", {"pt", "BR"}},
        {nullptr, "de_DE.UTF-8", "fr_FR", {"de", "DE"}},
        {"", "", "it_IT", {"it", "IT"}},
        {nullptr, nullptr, "C", {}},
        {nullptr, nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        // Every variable is either overwritten or removed in each round, so neither the machine's
        // own environment nor the row before shows through.
        for (auto [var, v] : {std::pair{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}})
            v ? setenv(var, v, 1) : unsetenv(var);
        EXPECT_EQ(eng::Device::environmentLocale(), c.want) << (c.lang ? c.lang : "-");
    }
    eng::Context ctx;
    // The last row left all three variables unset, so the locale starts out empty here and the one
    // found next can only come from the setting.
    EXPECT_EQ(eng::Device::locale(), eng::Locale{});
    ctx.settings().set("platform.locale", "ja_JP");
    EXPECT_EQ(eng::Device::locale(), (eng::Locale{"ja", "JP"}));
}

TEST(DeviceConnectivity, TheSettingForcesEitherWay) {
    eng::Context ctx;
    // Compared with the interfaces rather than with a fixed value, so the test also passes on a
    // machine that is offline.
    EXPECT_EQ(eng::Device::connected(), eng::Device::interfacesUp());
    ctx.settings().set("platform.connected", "false");
    EXPECT_FALSE(eng::Device::connected());
    ctx.settings().set("platform.connected", "true");
    EXPECT_TRUE(eng::Device::connected());
}

TEST(DeviceConnectivity, AReportedChangeIsTheAnswerAtOnceAndTheSettingStillForces) {
    eng::Context ctx;
    // Both values are reported, so at least one of them contradicts what the interfaces say and
    // shows that the report wins.
    for (bool up : {false, true, false}) {
        eng::Device::reportConnectivity(up);
        EXPECT_EQ(eng::Device::connected(), up);
    }
    eng::Device::forgetReportedConnectivity();
    EXPECT_EQ(eng::Device::connected(), eng::Device::interfacesUp());
    eng::Device::reportConnectivity(false);
    ctx.settings().set("platform.connected", "true");
    EXPECT_TRUE(eng::Device::connected());
    // The report is made through a static call and not through this test's context, so it is
    // withdrawn by hand before other tests ask.
    eng::Device::forgetReportedConnectivity();
}

TEST(DeviceSafeArea, AnEmulatedPhonesHomeIndicatorUntilThePlatformSays) {
    const eng::Insets phone{0, 0, 12, 0};
    EXPECT_EQ(eng::Device::safeArea(), phone);
    eng::Device::reportSafeArea({0, 0, 0, 0}); // a page that keeps the game inside the safe area
    // All zeros count as an answer and replace the 12; they are not taken for "nothing reported".
    EXPECT_EQ(eng::Device::safeArea(), eng::Insets{});
    eng::Device::reportSafeArea({30, 0, 21.5f, 8});
    EXPECT_EQ(eng::Device::safeArea(), (eng::Insets{30, 0, 21.5f, 8}));
    // Puts the starting value back for whatever runs next in this process.
    eng::Device::reportSafeArea(phone);
}

TEST(DeviceLinks, OnlyWebAndStoreAddressesOpen) {
    eng::Context ctx;
    std::vector<std::string> asked;
    // Says yes to every address, so a false from open() can only come from the checks made before
    // the opener is called.
    const auto opener = [&](const std::string& url) {
        asked.push_back(url);
        return true;
    };
    eng::Links::setStoreWebAddress("https://store.test/app?id=");
    // The second address is what the opener must receive, null when it must not be called. The
    // scheme may be in capitals and is passed on unchanged, but "https:" without its slashes or an
    // address with a space is refused. A market address becomes the store's web page with the id
    // added at its end.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.test/page", "https://example.test/page"},
        {"HTTP://example.test/", "HTTP://example.test/"},
        {"market://details?id=com.example.game", "https://store.test/app?id=com.example.game"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://example.test/a b", nullptr},
        {"https:example.test", nullptr},
        {"mailto:someone@example.test", nullptr},
        {"", nullptr},
    };
    for (const auto& [url, opened] : cases) {
        asked.clear();
        eng::ScopedLogCapture log;
        EXPECT_EQ(eng::Links::open(url, opener), opened != nullptr) << url;
        if (opened) {
            EXPECT_EQ(asked, std::vector<std::string>{opened}) << url;
        } else {
            EXPECT_TRUE(asked.empty()) << url;
            // Stops here unless there is exactly one line, as the next check reads the first.
            ASSERT_EQ(log->lines().size(), 1u) << url;
            EXPECT_NE(log->lines()[0].find("WARNING: not opening"), std::string::npos) << url;
        }
    }
    // The store's web page from the settings is checked again once the address is built.
    for (const char* web :
         {"file:///etc/passwd#", "javascript:alert(1)//", "market://details?id=", "https://a b/?id="}) {
        // The setting takes the place of the address given to setStoreWebAddress, which was a good
        // one; otherwise these links would open. A market address is refused here too, although it
        // is accepted as the link itself.
        ctx.settings().set("store.web_address", web);
        asked.clear();
        eng::ScopedLogCapture log;
        EXPECT_FALSE(eng::Links::open("market://details?id=com.tollimere.game", opener)) << web;
        EXPECT_TRUE(asked.empty()) << web;
        EXPECT_TRUE(log->contains("(from store.web_address): only http and https store pages open")) << web;
    }
    ctx.settings().set("store.web_address", "https://store.test/other?id=");
    EXPECT_TRUE(eng::Links::open("market://details?id=x", opener));
    // A phone hands market addresses to its store app as they are.
    ctx.settings().set("platform.device", "android");
    // Emptied because the desktop's address from the call before is still in the list.
    asked.clear();
    EXPECT_TRUE(eng::Links::open("market://details?id=x", opener));
    EXPECT_EQ(asked, std::vector<std::string>{"market://details?id=x"});
    // Without its store app (a phone's browser) it opens the store's web page, as a desktop does.
    eng::Links::setPhoneStoreApp(false);
    asked.clear();
    EXPECT_TRUE(eng::Links::open("market://details?id=x", opener));
    // Put back straight away, since the device kind test further down expects a phone to keep
    // market addresses.
    eng::Links::setPhoneStoreApp(true);
    EXPECT_EQ(asked, std::vector<std::string>{"https://store.test/other?id=x"});
}

// The haptics take the backend over as a unique_ptr, so the strengths go into a vector that the
// test keeps and can still read.
struct CountingRumble : eng::HapticsBackend {
    std::vector<float>* felt;
    explicit CountingRumble(std::vector<float>* f) : felt(f) {}
    void rumble(float strength, int) override { felt->push_back(strength); }
};

TEST(DeviceHaptics, ImpactsOfTheFrameInTheTraceAndOnTheController) {
    eng::Context ctx;
    std::vector<float> felt;
    eng::haptics().setBackend(std::make_unique<CountingRumble>(&felt));
    // Moving the time on begins a new frame, and the trace lists only the impacts of the current
    // one, in the order they were made.
    ctx.time().advance(1.0f / 60);
    eng::haptics().impact(eng::ImpactStrength::Medium);
    eng::haptics().impact(eng::ImpactStrength::Light);
    EXPECT_EQ(eng::Trace::snapshot()["haptics"], nlohmann::json::array({"medium", "light"}));
    ctx.time().advance(1.0f / 60);
    // A frame without impacts gives an empty array, which is not equal to a missing or null entry.
    EXPECT_EQ(eng::Trace::snapshot()["haptics"], nlohmann::json::array());
    eng::haptics().impact(eng::ImpactStrength::Heavy);
    EXPECT_EQ(eng::Trace::snapshot()["haptics"], nlohmann::json::array({"heavy"}));
    // Unlike the trace, this list runs across frames: 0 is medium, 1 light and 2 heavy. The two
    // checks below therefore say light < medium < heavy without fixing any strength.
    ASSERT_EQ(felt.size(), 3u);
    EXPECT_LT(felt[1], felt[0]);
    EXPECT_LT(felt[0], felt[2]);
}

} // namespace

TEST(DeviceKind, FromTheSettingWithTheBrowserAsADesktop) {
    eng::Context ctx;
    EXPECT_EQ(eng::Device::kind(), eng::DeviceKind::Desktop);
    // An unknown setting such as "toaster" falls back to the desktop, both in kind and in name.
    const struct {
        const char* setting;
        eng::DeviceKind kind;
        const char* name;
    } cases[] = {
        {"desktop", eng::DeviceKind::Desktop, "desktop"},
        {"android", eng::DeviceKind::Android, "android"},
        {"ios", eng::DeviceKind::IOS, "ios"},
        {"web", eng::DeviceKind::Web, "web"},
        {"toaster", eng::DeviceKind::Desktop, "desktop"},
    };
    std::vector<std::string> asked;
    auto opener = [&](const std::string& url) {
        asked.push_back(url);
        return true;
    };
    eng::Links::setStoreWebAddress("https://store.example/app?id=");
    for (const auto& c : cases) {
        ctx.settings().set("platform.device", c.setting);
        EXPECT_EQ(eng::Device::kind(), c.kind) << c.setting;
        EXPECT_STREQ(eng::Device::kindName(eng::Device::kind()), c.name) << c.setting;
        // A desktop's browser opens a store link as the desktop does: its web page.
        asked.clear();
        EXPECT_TRUE(eng::Links::open("market://details?id=x", opener)) << c.setting;
        const bool phone = c.kind == eng::DeviceKind::Android || c.kind == eng::DeviceKind::IOS;
        ASSERT_EQ(asked.size(), 1u) << c.setting;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. It is compared with phone so that both ways are checked: phones keep the market
        // address and the others must not.
        EXPECT_EQ(asked[0].rfind("market://", 0) == 0, phone) << c.setting << ": " << asked[0];
    }
    // The store address was set through a static call, so it is cleared by hand and not left for
    // other tests.
    eng::Links::setStoreWebAddress("");
    eng::Links::forget();
}
