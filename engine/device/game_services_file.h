#pragma once
// The local game services' own file, for builds without SQLite (a browser keeps it in IndexedDB
// with the other saves). Little-endian:
//   "TGSV"    magic
//   u16       version (kGameServicesFileVersion)
//   u16       0
//   u32       bytes of the records that follow: the rest of the file, exactly
//   u32       CRC-32 of those bytes
//   records   each a kind byte and its fields; a text is a u16 byte count and its UTF-8 bytes:
//               'S' board, player, i64 best score
//               'A' id, f64 percent (0 to 100), u8 completed (0 or 1)
// Every size is bounded, so a damaged or hostile file is refused before anything grows with it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace eng {

inline constexpr std::uint16_t kGameServicesFileVersion = 1;
inline constexpr std::size_t kGameServicesMaxFileBytes = 1u << 20;
inline constexpr std::size_t kGameServicesMaxRecords = 4096;
inline constexpr std::size_t kGameServicesMaxTextBytes = 256;

struct GameServicesRecords {
    struct Progress {
        double percent = 0;
        bool completed = false;
        bool operator==(const Progress&) const = default;
    };
    // (board, player) to the player's best; ordered by bytes, as the database orders its texts.
    std::map<std::pair<std::string, std::string>, std::int64_t> scores;
    std::map<std::string, Progress> achievements;
    bool operator==(const GameServicesRecords&) const = default;
};

enum class GameServicesFileRead { Ok, Damaged, Newer };

// The records in a file's bytes. Damaged (with `why`) for anything that is not a whole file of
// this layout: another magic, a cut or overlong file, a checksum that does not match, a text or
// count past its bound, a record twice, a percent outside 0 to 100. Newer for a later version,
// which this build leaves alone.
GameServicesFileRead parseGameServicesFile(std::span<const std::uint8_t> bytes, GameServicesRecords& out,
                                           std::string& why);
// Empty when the records fit within the bounds; else why not.
std::string gameServicesRecordsUnfit(const GameServicesRecords& records);
// The file's bytes for records that fit.
std::vector<std::uint8_t> gameServicesFileBytes(const GameServicesRecords& records);
// The records' checksum: CRC-32 (IEEE 802.3, as zlib's).
std::uint32_t gameServicesChecksum(std::span<const std::uint8_t> bytes);

} // namespace eng
