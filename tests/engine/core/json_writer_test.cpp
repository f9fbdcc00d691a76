/*
 * Checks JSON text streamed into a string against what nlohmann::json dumps for the same values.
 * The document sorts the members of its objects by key, so the writer, given them in any order,
 * has to sort them too to agree. A table of cases pairs a writing function with the document it
 * must match, and sweeps build texts by length and by place of an escaped character. The rest
 * covers taking back a half-written member, refusing bad UTF-8 and a trace frame assembled from
 * registered writers and providers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/json_writer.h"
#include "engine/core/trace.h"

namespace {

// Each case writes the same values through the writer and into a document, whose dump the
// trace files used to be: the bytes must agree.
struct Case {
    // Printed when the bytes differ, as the loop over the cases gives no other clue which one
    // failed.
    const char* name;
    // A plain function pointer: the lambdas below convert to it only while they capture nothing.
    void (*write)(eng::JsonWriter&);
    // Built from braces by nlohmann's rule: a list whose elements are all pairs starting with a
    // string becomes an object, anything else an array. So {{"b", 1}, {"a", 2}} is an object and
    // {3, {...}} an array.
    nlohmann::json expected;
};

const Case kCases[] = {
    {"members out of order",
     [](eng::JsonWriter& w) { w.beginObject().field("b", 1).field("a", 2).field("ab", 3).endObject(); },
     {{"b", 1}, {"a", 2}, {"ab", 3}}},
    {"nested and unordered",
     [](eng::JsonWriter& w) {
         // Sorting has to work at both depths and inside an array, whose own order stays:
         // {"a":[3,{"p":null,"q":"r"}],"z":{"x":false,"y":true}}.
         w.beginObject().key("z").beginObject().field("y", true).field("x", false).endObject();
         w.key("a")
             .beginArray()
             .value(3)
             .beginObject()
             .field("q", "r")
             .field("p", nullptr)
             .endObject()
             .endArray()
             .endObject();
     },
     {{"z", {{"y", true}, {"x", false}}}, {"a", {3, {{"q", "r"}, {"p", nullptr}}}}}},
    {"floats as their doubles",
     [](eng::JsonWriter& w) {
         // The document stores doubles, so a float must be widened before its shortest digits are
         // found: 1.9f comes out as 1.899999976158142, not 1.9. Whole values keep their ".0" and
         // negative zero its sign.
         w.beginArray()
             .value(1.9f)
             .value(-0.0f)
             .value(0.1)
             .value(1e-7f)
             .value(2.5e20)
             .value(16.0f)
             .value(1.0 / 3.0)
             .endArray();
     },
     {1.9f, -0.0f, 0.1, 1e-7f, 2.5e20, 16.0f, 1.0 / 3.0}},
    {"non-finite numbers",
     [](eng::JsonWriter& w) {
         // JSON has no text for these, and the document dumps each as null: [null,null].
         w.beginArray()
             .value(std::numeric_limits<double>::quiet_NaN())
             .value(std::numeric_limits<float>::infinity())
             .endArray();
     },
     {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity()}},
    {"integers",
     [](eng::JsonWriter& w) {
         // The ends of both 64-bit ranges: going through a double would lose digits, and neither
         // end fits the other's type.
         w.beginArray()
             .value(-7)
             .value(std::numeric_limits<long long>::min())
             .value(std::numeric_limits<unsigned long long>::max());
         // On some platforms std::size_t is a type of its own beside unsigned long long, so it is
         // written separately.
         w.value(std::size_t{42}).endArray();
     },
     {-7, std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max(),
      std::size_t{42}}},
    {"strings that need escaping",
     [](eng::JsonWriter& w) {
         w.beginArray().value("plain").value("q\"b\\s\n\t\x01").value("h\xc3\xa9").value("").endArray();
     },
     {"plain", "q\"b\\s\n\t\x01", "h\xc3\xa9", ""}},
    {"keys alike in their first eight bytes",
     [](eng::JsonWriter& w) {
         // All three share "abcdefgh", so comparing eight bytes cannot order them; the rest
         // decides: abcdefghi, abcdefghij, abcdefghik.
         w.beginObject().field("abcdefghij", 1).field("abcdefghi", 2).field("abcdefghik", 3).endObject();
     },
     {{"abcdefghij", 1}, {"abcdefghi", 2}, {"abcdefghik", 3}}},
    {"keys that begin the one before",
     [](eng::JsonWriter& w) {
         // A key sorts before a longer one it begins, so the order out is ab, abcdefg, abcdefgi,
         // b.
         w.beginObject().field("abcdefgi", 1).field("abcdefg", 2).field("ab", 3).field("b", 4).endObject();
     },
     {{"abcdefgi", 1}, {"abcdefg", 2}, {"ab", 3}, {"b", 4}}},
    {"empty containers",
     [](eng::JsonWriter& w) {
         // The expected side names object() and array() because empty braces would not say which
         // is meant.
         w.beginObject().key("o").beginObject().endObject().key("a").beginArray().endArray().endObject();
     },
     {{"o", nlohmann::json::object()}, {"a", nlohmann::json::array()}}},
    {"a document inside",
     [](eng::JsonWriter& w) {
         // A whole document and a vector can be values too; the vector comes out as an array of
         // three numbers, and "e" moves ahead of "v".
         w.beginObject().field("v", nlohmann::json{{"k", {1, 2}}}).field("e", eng::Vec3(1, 2, 3)).endObject();
     },
     {{"v", {{"k", {1, 2}}}}, {"e", {1.0f, 2.0f, 3.0f}}}},
};

TEST(JsonWriter, WritesWhatTheDocumentDumps) {
    for (const Case& c : kCases) {
        std::string out;
        eng::JsonWriter w(out);
        c.write(w);
        EXPECT_EQ(out, c.expected.dump()) << c.name;
    }
}

// One object takes 91 members. Each key is a prefix of the letters and each value a suffix of the
// same length, so a byte lost or copied from the wrong place shows in the dump.
TEST(JsonWriter, KeysAndTextsOfEveryLengthComeOutWhole) {
    // Short ones are copied by words, long ones by the library: every length of both.
    const std::string letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.abcdefghijklmnopqrstuvwxyz";
    std::string out;
    eng::JsonWriter w(out);
    nlohmann::json expected = nlohmann::json::object();
    w.beginObject();
    for (std::size_t n = 1; n <= letters.size(); ++n) {
        const std::string k = letters.substr(0, n), v = letters.substr(letters.size() - n);
        w.field(k, v);
        expected[k] = v;
    }
    w.endObject();
    EXPECT_EQ(out, expected.dump());
}

// Lengths up to 24 fill three eight-byte steps, so each kind lands at every offset within a step
// and in the leftover bytes after the last.
TEST(JsonWriter, ACharacterToEscapeIsFoundWhereverItIs) {
    // Texts are checked eight bytes at a time: each character that needs escaping (and the
    // plain ones at the edges of the range) at every place of texts of every short length.
    const std::string kinds[] = {"\"", "\\", "\x01", "\x1f", "\n", " ", "~", "\x7f", "\xc3\xa9"};
    for (std::size_t n = 1; n <= 24; ++n)
        for (const std::string& kind : kinds)
            for (std::size_t at = 0; at < n; ++at) {
                std::string text(n, 'k');
                // Replaces one byte, so the two-byte character makes the text n + 1 bytes long.
                text.replace(at, 1, kind);
                std::string out;
                eng::JsonWriter w(out);
                // The text goes in as key and as value, since both need escaping. "zz" usually
                // sorts after it, but before it when the text starts with "~", \x7f or the
                // two-byte character.
                w.beginObject().field(text, text).field("zz", text).endObject();
                const nlohmann::json expected = {{text, text}, {"zz", text}};
                ASSERT_EQ(out, expected.dump()) << n << " " << at;
            }
}

// The mark is taken after a complete member, and the rewind comes with an array still open. It
// must bring back the nesting as well as the text, or "c" would land inside the array or lose its
// comma.
TEST(JsonWriter, RewindTakesBackAMember) {
    std::string out;
    eng::JsonWriter w(out);
    w.beginObject().field("a", 1);
    const auto m = w.mark();
    w.key("b").beginArray().value(2);
    w.rewind(m);
    w.field("c", 3).endObject();
    EXPECT_EQ(out, R"({"a":1,"c":3})");
}

// The byte 0xff occurs nowhere in valid UTF-8. The writer throws the document's own exception
// type, so code that catches one catches the other.
TEST(JsonWriter, RefusesBadUtf8AsTheDocumentDoes) {
    std::string out;
    eng::JsonWriter w(out);
    EXPECT_THROW(w.value("\xff"), nlohmann::json::type_error);
}

TEST(TraceFrame, KeysOfWritersAndDocumentsInOrderWithTheClock) {
    // A writer returns whether it has anything to say: true keeps its key in the frame, false
    // leaves the key out, as "fa.test" shows.
    eng::Trace::addWriter("zz.test", [](eng::JsonWriter& w) {
        w.value(1);
        return true;
    });
    eng::Trace::addWriter("fa.test", [](eng::JsonWriter&) { return false; });
    eng::Trace::addProvider("aa.test", [] { return nlohmann::json{{"y", 1}, {"x", 2}}; });
    // Without this, lines from earlier frames would stay in front and the parse below would meet
    // more than one document.
    eng::Trace::clearLines();
    eng::Trace::writeFrame(12, 0.5);
    const std::string_view lines = eng::Trace::lines();
    ASSERT_EQ(lines.back(), '\n');
    const std::string line(lines.substr(0, lines.size() - 1));
    const nlohmann::json j = nlohmann::json::parse(line);
    // Parsing and dumping again gives the same bytes only if the keys are sorted and the numbers
    // written the document's way, whatever other keys the frame holds.
    EXPECT_EQ(line, j.dump());
    EXPECT_EQ(j["frame"], 12);
    EXPECT_EQ(j["time"], 0.5);
    EXPECT_EQ(j["zz.test"], 1);
    EXPECT_FALSE(j.contains("fa.test"));
    // The snapshot is a document, so a provider's value can be looked up in it directly.
    EXPECT_EQ(eng::Trace::snapshot()["aa.test"]["x"], 2);
}

} // namespace
