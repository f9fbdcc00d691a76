// Addresses: schemes, web addresses, and references read against the address they came from.
#include <gtest/gtest.h>

#include "engine/net/url.h"

namespace {

TEST(Url, ReferencesResolveOnTheServerTheyCameFrom) {
    const char* index = "http://127.0.0.1:41234/newsfeed/newsinfo.dat";
    const struct {
        const char* base;
        const char* ref;
        // An empty result means the reference was refused; an empty reference or a base that is
        // not a web address ends the same way.
        const char* want;
    } cases[] = {
        {index, "videos/12.mp4", "http://127.0.0.1:41234/newsfeed/videos/12.mp4"},
        {index, "/newsfeed/videos/12.mp4", "http://127.0.0.1:41234/newsfeed/videos/12.mp4"},
        {index, "http://127.0.0.1:8080/newsfeed/videos/12.mp4",
         "http://127.0.0.1:8080/newsfeed/videos/12.mp4"},
        {index, "https://cdn.example/v.mp4", "https://cdn.example/v.mp4"},
        {"https://news.example", "v.mp4", "https://news.example/v.mp4"},
        {"https://news.example/feed/?x=1", "v.mp4", "https://news.example/feed/v.mp4"},
        {index, "//elsewhere.example/v.mp4", ""}, // another server: refused
        {index, "\\\\elsewhere\\v.mp4", ""},
        {index, "", ""},
        {"file:///tmp/newsinfo.dat", "v.mp4", ""}, // only read against web addresses
        {"newsfeed/newsinfo.dat", "v.mp4", ""},
    };
    // The streamed base and reference name the failing row, since all rows share one test.
    for (const auto& c : cases)
        EXPECT_EQ(eng::resolveUrl(c.base, c.ref), c.want) << c.base << " + " << c.ref;
}

} // namespace
