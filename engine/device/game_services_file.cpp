/*
 * Converts game services records to and from the bytes of their file. The layout is a header of
 * magic, version, reserved field, body length and checksum, then tagged records back to back, with
 * numbers little-endian and texts preceded by a 2-byte length. Parsing settles the header before
 * it touches a record, and a refusal hands back empty records with a reason.
 * gameServicesRecordsUnfit() applies the same limits on the writing side and must be asked before
 * gameServicesFileBytes(), which tests nothing itself.
 */
#include "engine/device/game_services_file.h"

#include <array>
#include <cstring>

#include "engine/core/std_compat.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'T', 'G', 'S', 'V'};
// The magic's 4 bytes, then fields of 2, 2, 4 and 4.
constexpr std::size_t kHeaderBytes = 16;

// Reads fields off the bytes; any read past the end leaves it failed and answers zeros.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::uint64_t number(int size) {
        if (!take(size)) return 0;
        // take() has already moved at_ past the field, so its bytes begin at at_ - size, the
        // lowest first: 2, 1 read as 258.
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= std::uint64_t{bytes_[at_ - size + i]} << (8 * i);
        return v;
    }
    std::string text() {
        const auto n = static_cast<std::size_t>(number(2));
        if (n > kGameServicesMaxTextBytes) ok_ = false;
        if (!ok_ || !take(n)) return {};
        return {reinterpret_cast<const char*>(bytes_.data() + at_ - n), n};
    }

private:
    bool take(std::size_t n) {
        // at_ stays within the size, so the subtraction cannot wrap below zero; a failed take
        // leaves at_ where it was.
        ok_ = ok_ && n <= bytes_.size() - at_;
        if (ok_) at_ += n;
        return ok_;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put(std::vector<std::uint8_t>& out, const std::string& s) {
    put(out, s.size(), 2);
    out.insert(out.end(), s.begin(), s.end());
}

GameServicesFileRead damaged(std::string& why, const char* what) {
    why = what;
    return GameServicesFileRead::Damaged;
}

GameServicesFileRead parseInto(std::span<const std::uint8_t> bytes, GameServicesRecords& out,
                               std::string& why) {
    if (bytes.size() > kGameServicesMaxFileBytes) return damaged(why, "larger than the file may be");
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return damaged(why, "not a game services file");
    Reader header(bytes.subspan(sizeof kMagic, kHeaderBytes - sizeof kMagic));
    // The declarators are evaluated in turn, so the fields come off in file order.
    const auto version = header.number(2), reserved = header.number(2), length = header.number(4),
               sum = header.number(4);
    // Asked before the other header fields and the checksum are judged, since a newer layout may
    // use them differently; the caller then leaves the file alone and does not set it aside.
    if (version > kGameServicesFileVersion) {
        why = "written by a newer version (" + std::to_string(version) + ")";
        return GameServicesFileRead::Newer;
    }
    if (version == 0 || reserved != 0) return damaged(why, "an unknown header");
    const auto records = bytes.subspan(kHeaderBytes);
    if (length != records.size()) return damaged(why, "cut short or overlong");
    if (sum != gameServicesChecksum(records)) return damaged(why, "the checksum does not match");
    Reader r(records);
    std::size_t count = 0;
    while (r.ok() && !r.atEnd()) {
        if (++count > kGameServicesMaxRecords) return damaged(why, "more records than it may hold");
        const auto kind = r.number(1);
        if (kind == 'S') {
            std::string board = r.text(), player = r.text();
            const auto score = static_cast<std::int64_t>(r.number(8));
            // ok() is tested first so that the zeros of a record cut short are not stored; the
            // loop then ends and the check after it reports the damage.
            if (r.ok() && !out.scores.emplace(std::pair{std::move(board), std::move(player)}, score).second)
                return damaged(why, "a score twice");
        } else if (kind == 'A') {
            std::string id = r.text();
            const double percent = std::bit_cast<double>(r.number(8));
            const auto completed = r.number(1);
            if (!r.ok()) break;
            // Written as a negation so that NaN, which fails both comparisons, is refused.
            if (!(percent >= 0 && percent <= 100) || completed > 1)
                return damaged(why, "an achievement's progress out of range");
            if (!out.achievements
                     .emplace(std::move(id), GameServicesRecords::Progress{percent, completed == 1})
                     .second)
                return damaged(why, "an achievement twice");
        } else {
            return damaged(why, "an unknown record");
        }
    }
    if (!r.ok()) return damaged(why, "a record cut short or past its bounds");
    return GameServicesFileRead::Ok;
}

} // namespace

std::uint32_t gameServicesChecksum(std::span<const std::uint8_t> bytes) {
    // The usual CRC-32 in its reflected form; the table is built once, at the first call, with an
    // entry for each byte value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count; no input at all gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

GameServicesFileRead parseGameServicesFile(std::span<const std::uint8_t> bytes, GameServicesRecords& out,
                                           std::string& why) {
    out = {};
    const GameServicesFileRead read = parseInto(bytes, out, why);
    if (read != GameServicesFileRead::Ok) out = {}; // nothing of a file refused
    return read;
}

std::string gameServicesRecordsUnfit(const GameServicesRecords& records) {
    if (records.scores.size() + records.achievements.size() > kGameServicesMaxRecords)
        return "more than " + std::to_string(kGameServicesMaxRecords) + " scores and achievements";
    // Counts what gameServicesFileBytes() would write: a score on board "abc" by "me" takes 1 + (2
    // + 3) + (2 + 2) + 8 = 18 bytes, 34 with the header.
    std::size_t bytes = kHeaderBytes;
    const auto text = [&](const std::string& s) {
        bytes += 2 + s.size();
        return s.size() <= kGameServicesMaxTextBytes;
    };
    bool texts = true;
    for (const auto& [key, score] : records.scores) {
        // An overlong board leaves the player uncounted, which does not matter: texts is then
        // false and the function returns before the total is used.
        texts = text(key.first) && text(key.second) && texts;
        bytes += 1 + 8;
    }
    for (const auto& [id, progress] : records.achievements) {
        texts = text(id) && texts;
        bytes += 1 + 8 + 1;
        if (!(progress.percent >= 0 && progress.percent <= 100)) return "a progress that is not 0 to 100 %";
    }
    if (!texts) return "a name longer than " + std::to_string(kGameServicesMaxTextBytes) + " bytes";
    if (bytes > kGameServicesMaxFileBytes)
        return "more than the " + std::to_string(kGameServicesMaxFileBytes) + " bytes the file may hold";
    return {};
}

std::vector<std::uint8_t> gameServicesFileBytes(const GameServicesRecords& records) {
    std::vector<std::uint8_t> body;
    for (const auto& [key, score] : records.scores) {
        body.push_back('S');
        put(body, key.first);
        put(body, key.second);
        // A negative score goes out as its two's complement bits, and the parser's cast brings it
        // back.
        put(body, static_cast<std::uint64_t>(score), 8);
    }
    for (const auto& [id, progress] : records.achievements) {
        body.push_back('A');
        put(body, id);
        put(body, std::bit_cast<std::uint64_t>(progress.percent), 8);
        body.push_back(progress.completed ? 1 : 0);
    }
    // The body had to be finished first, as the header carries its length and checksum.
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    put(out, kGameServicesFileVersion, 2);
    put(out, 0, 2);
    put(out, body.size(), 4);
    put(out, gameServicesChecksum(body), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace eng
