// The news feed's own server: "build" turns a JSON source into the files the game downloads
// (DIR/newsfeed/newsinfo.dat and one clip per entry under DIR/newsfeed/videos/), "serve" serves
// a folder on 127.0.0.1, and "dump" prints an index or a local state file.
#include "tools/news_cmd.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "news/clNewsFiles.h"
#include "tools/news_video.h"
#include "tools/static_server.h"

namespace {

namespace fs = std::filesystem;

// A missing key keeps the default. A value that is not a string, has the wrong shape or does not
// start with a hex number throws, and mBuild's catch turns that into its error message.
std::uint32_t mColour(const nlohmann::json& j, const char* aKey, std::uint32_t aDefault) {
    if (!j.contains(aKey)) return aDefault;
    const std::string s = j.at(aKey).get<std::string>();
    if (s.size() != 7 || s[0] != '#')
        throw std::runtime_error(std::string(aKey) + ": a colour is \"#rrggbb\", not \"" + s + "\"");
    // Red lands in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: "#1f7fe0" becomes 0x1f7fe0.
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Works in three stages: read the whole source, write the clips, write the index. A faulty source
// is therefore refused before the output folder is touched, and a failed clip stops the build
// before the index is replaced.
int mBuild(const std::string& aSource, const std::string& aOut, std::string aBase) {
    // Trailing slashes go, because the address built below adds its own before "newsfeed".
    while (!aBase.empty() && aBase.back() == '/')
        aBase.pop_back();
    // entries and looks run in parallel: both are appended once per source entry, and the clip
    // loop pairs them by index.
    std::vector<clNewsManager::stEntry> entries;
    std::vector<stClipLook> looks;
    try {
        std::ifstream in(aSource);
        if (!in) throw std::runtime_error("cannot open it");
        const nlohmann::json src = nlohmann::json::parse(in);
        for (const auto& j : src.at("entries")) {
            clNewsManager::stEntry e;
            // "id" and "name" are required, since at() throws without them; the store fields fall
            // back to empty strings.
            e.pAppID = j.at("id").get<std::int32_t>();
            e.pName = j.at("name").get<std::string>();
            e.pAndroid = j.value("android", "");
            e.pIOS = j.value("ios", "");
            // Without a base the address is relative to the index, so the feed works on whatever
            // address and port it is served from.
            const std::string clip = "videos/" + std::to_string(e.pAppID) + ".mp4";
            // An entry's own "url" wins. Otherwise id 7 gives "videos/7.mp4", or the base followed
            // by "/newsfeed/videos/7.mp4". A clip is written in either case.
            e.pURL = j.value("url", aBase.empty() ? clip : aBase + "/newsfeed/" + clip);
            // Without a "video" object an empty one stands in, so each lookup below keeps the
            // default from stClipLook.
            const nlohmann::json v = j.value("video", nlohmann::json::object());
            stClipLook look;
            look.pTop = mColour(v, "top", look.pTop);
            look.pBottom = mColour(v, "bottom", look.pBottom);
            look.pAccent = mColour(v, "accent", look.pAccent);
            look.pMotif = v.value("motif", look.pMotif);
            // A request for 60 seconds becomes 10, and 0 becomes 0.5. The lower bound also matters
            // to mDraw, which divides by this length.
            look.pSeconds = std::clamp(v.value("seconds", look.pSeconds), 0.5, 10.0);
            look.pCodec = v.value("codec", look.pCodec);
            // Seeding from the id, not from a random source, makes a rebuild draw the same
            // pictures.
            look.pSeed = static_cast<std::uint32_t>(e.pAppID);
            entries.push_back(std::move(e));
            looks.push_back(look);
        }
    } catch (const std::exception& ex) {
        std::cerr << "news build: " << aSource << ": " << ex.what() << "\n";
        return 1;
    }
    const fs::path feed = fs::path(aOut) / "newsfeed";
    std::error_code ec;
    // Creates the feed folder along with "videos"; folders that already exist are no error, so a
    // build can be repeated into the same place.
    fs::create_directories(feed / "videos", ec);
    if (ec) {
        std::cerr << "news build: cannot create " << (feed / "videos").string() << ": " << ec.message()
                  << "\n";
        return 1;
    }
    std::string error;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The name must stay in step with the default address made above. Entries with the same id
        // share one file, and the later clip replaces the earlier.
        const fs::path clip = feed / "videos" / (std::to_string(entries[i].pAppID) + ".mp4");
        if (!mWriteClip(clip.string(), looks[i], error)) {
            std::cerr << "news build: " << error << "\n";
            return 1;
        }
    }
    // The index comes last so that a new one appears only when its clips are in place.
    if (!eng::writeFileReplacing((feed / "newsinfo.dat").string(), clNewsFiles::mWriteInfo(entries), error)) {
        std::cerr << "news build: " << error << "\n";
        return 1;
    }
    std::cout << "news build: " << entries.size() << " entries into " << feed.string() << "\n";
    return 0;
}

int mDump(const std::string& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    if (!in) {
        std::cerr << "news dump: cannot open " << aFile << "\n";
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    nlohmann::json out;
    bool ok;
    // The file name alone picks the format: a state file must carry exactly this name, in any
    // folder, and anything else is read as an index.
    if (fs::path(aFile).filename() == clNewsManager::cDATA_FILENAME) {
        clNewsManager::clData d;
        ok = clNewsFiles::mReadData(bytes.data(), bytes.size(), d, error);
        out = {{"pVersion", d.pVersion},
               {"pEntryIdx", d.pEntryIdx},
               {"pInfo", d.pInfo},
               {"pVideo", d.pVideo},
               {"pShown", d.pShown}};
    } else {
        std::vector<clNewsManager::stEntry> list;
        ok = clNewsFiles::mReadInfo(bytes.data(), bytes.size(), list, error);
        out = nlohmann::json::array();
        for (const auto& e : list)
            out.push_back({{"pAppID", e.pAppID},
                           {"pName", e.pName},
                           {"pURL", e.pURL},
                           {"pIOS", e.pIOS},
                           {"pAndroid", e.pAndroid}});
    }
    // The JSON is printed even after a failed read, showing whatever the reader had filled in; the
    // error follows on stderr and the status is 1.
    std::cout << out.dump(2) << "\n";
    if (!ok) std::cerr << "news dump: " << aFile << ": " << error << "\n";
    return ok ? 0 : 1;
}

} // namespace

void addNewsCommands(CLI::App& aApp, int& aStatus) {
    CLI::App* news = aApp.add_subcommand("news", "The news feed's index, clips and local server");
    news->require_subcommand(1);

    auto* build = news->add_subcommand("build", "Write DIR/newsfeed/newsinfo.dat and a clip per entry");
    // Static because the options and the callback use these after this function has returned; the
    // lambda then needs to capture just aStatus. The same holds for the statics of the other
    // commands.
    static std::string source, out, base;
    build->add_option("source", source, "JSON source of the entries")->required();
    build->add_option("-o,--out", out, "Output folder (served by \"news serve\")")->required();
    build->add_option(
        "--base-url", base,
        "Address the clips are served from (default: none, the clips' addresses are relative to the index)");
    build->callback([&aStatus] { aStatus = mBuild(source, out, base); });

    auto* serve = news->add_subcommand("serve", "Serve a folder over HTTP on 127.0.0.1");
    static std::string dir;
    static int port = 8080;
    static long maxRequests = 0;
    static double seconds = 0;
    serve->add_option("dir", dir, "Folder to serve")->required();
    serve->add_option("--port", port, "Port (0: any free port, printed)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    serve->add_option("--max-requests", maxRequests, "Stop after this many requests (0: never)");
    serve->add_option("--seconds", seconds, "Stop after this many seconds (0: never)");
    static std::vector<std::string> origins;
    // expected(1) makes each --allow-origin take a single value, so it cannot swallow the folder
    // that follows, and TakeAll collects the repeats. The check runs during parsing: a non-empty
    // text from it rejects the value.
    serve
        ->add_option("--allow-origin", origins,
                     "A page origin that may read the feed from another address (scheme://host:port, or * "
                     "for any); repeatable. Default: pages from 127.0.0.1 and localhost on any port")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check([](const std::string& o) { return mOriginProblem(o); });
    // The braces fill the server's options by position, so this order has to follow their
    // declaration. The address is fixed to loopback, which other machines cannot reach.
    serve->callback([&aStatus] {
        aStatus =
            mServeFolder({"news serve", dir, "127.0.0.1", port, maxRequests, seconds, {}, {}, true, origins});
    });

    auto* dump = news->add_subcommand("dump", "Print newsinfo.dat or newsdata.dat as JSON");
    static std::string file;
    dump->add_option("file", file, "The file")->required();
    dump->callback([&aStatus] { aStatus = mDump(file); });
}
