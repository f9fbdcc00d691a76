/*
 * Compiles JSON course sources into one level file, and reads such a file back to print, time or
 * validate it. Building gathers the sources into a single clLevelDefs and writes nothing until the
 * last one has been accepted. The reading commands go through loadLevels, which maps the file and
 * decodes it, and then work on the decoded clLevelDefs alone. The callbacks run during parsing,
 * after addLevelsCommands has returned, so they share ownership of the option values and write
 * their result through a reference to the caller's status, which must outlive the parse.
 */
#include "tools/levels_cmd.h"

#include "engine/core/files.h"
#include "level/clElementTables.h"
#include "level/clLevelCheck.h"
#include "level/clLevelDefsFile.h"
#include "level/clLevelJson.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Creates the folder, then replaces the file whole, so a failed build never leaves a torn file.
bool writeOutput(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A bare file name has an empty parent path, so there is no folder to create. The error_code
    // form keeps a failure here from throwing.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    if (eng::writeFileReplacing(path, data, error)) return true;
    std::cerr << error << "\n";
    return false;
}

constexpr float cCOURSE_OFFSET_Z = 50.0f; // added to every z when the course is built

// A whole regular file, mapped: a level file is megabytes, and a mapping costs neither a copy nor
// fresh zeroed pages (files are replaced by renaming, never cut short under a reader). A folder,
// a pipe or a device is refused with a clear error.
class MappedFile {
public:
    // A copy would unmap the same range a second time in its destructor.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile() = default;
    ~MappedFile() {
        // size_ is set only after a successful mmap, so an empty or refused file leaves nothing to
        // unmap.
        if (size_ > 0) ::munmap(data_, size_);
    }

    // Call it once per object: another successful call would overwrite the range that the
    // destructor has to unmap.
    bool open(const std::string& path) {
        // O_NONBLOCK matters for a pipe: a plain read-only open would wait for a writer before
        // fstat had the chance to refuse it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            std::cerr << path << ": cannot open: " << std::generic_category().message(errno) << "\n";
            return false;
        }
        struct stat st {};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (!ok) std::cerr << path << ": cannot read: not a regular file\n";
        // mmap rejects a length of zero, so an empty file skips it, still counts as opened and
        // yields an empty span; judging its content is left to the decoder.
        if (ok && st.st_size > 0) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                              MAP_PRIVATE | MAP_POPULATE, fd, 0);
            // mmap signals failure with MAP_FAILED, which is not null, so a null test would miss
            // it.
            ok = at != MAP_FAILED;
            if (ok) {
                data_ = at;
                size_ = static_cast<std::size_t>(st.st_size);
            } else {
                std::cerr << path << ": read error: " << std::generic_category().message(errno) << "\n";
            }
        }
        ::close(fd);
        // Closing the descriptor does not end the mapping; the bytes stay readable until the
        // destructor runs.
        return ok;
    }
    // The span is a view into the mapping and must not be used after this object is gone.
    std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// millis receives the decoding time alone, without opening and mapping; it is also set when
// decoding fails, but not when the file cannot be opened. The mapping ends on return, so nothing
// in defs may point into it.
bool loadLevels(const std::string& path, clLevelDefs& defs, double* millis = nullptr) {
    MappedFile file;
    if (!file.open(path)) return false;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = clLevelDefsFile::mRead(file.bytes(), defs, error);
    const auto end = std::chrono::steady_clock::now();
    if (millis) *millis = std::chrono::duration<double, std::milli>(end - start).count();
    if (!ok) std::cerr << path << ": " << error << "\n";
    return ok;
}

// The order of the sources fixes the pattern indices: the first becomes pattern 0. Any failure
// returns 1 before writeOutput is reached, so an existing level file stays as it was.
int build(const std::string& output, const std::vector<std::string>& sources) {
    clLevelDefs defs;
    for (const auto& source : sources) {
        std::ifstream in(source);
        if (!in) {
            std::cerr << source << ": cannot open: " << std::generic_category().message(errno) << "\n";
            return 1;
        }
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            std::cerr << source << ": " << e.what() << "\n";
            return 1;
        }
        std::string error;
        // The entry is appended first and filled in place through back(). A failed conversion may
        // leave it half filled, but defs is then dropped by the return.
        defs.mAddPatternEntry();
        if (!clLevelJson::mPatternFromJson(json, defs.pPattern.back(), error)) {
            std::cerr << source << ": " << error << "\n";
            return 1;
        }
    }
    return writeOutput(output, clLevelDefsFile::mWrite(defs)) ? 0 : 1;
}

// Two decimals, so 7.5 gives "7.50"; snprintf cuts text beyond 31 characters rather than overrun
// the buffer.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string vec(const clBaseDefs::stVector3& v) {
    return "(" + number(v.pX) + ", " + number(v.pY) + ", " + number(v.pZ) + ")";
}

// Gives "-" for a type without a table and "?" for an id outside it, so odd entries can still be
// listed. With a table of three, ids 0 to 2 are looked up.
std::string templateName(const clBaseDefs::stElementEntry& e) {
    const stElementTable* table = clElementTables::mFind(e.pType);
    if (!table) return "-";
    if (e.pID < 0 || static_cast<std::size_t>(e.pID) >= table->pTypesDef.size()) return "?";
    return table->pAssetPath + std::string(table->pTypesDef[static_cast<std::size_t>(e.pID)].pName);
}

void dumpText(const clLevelDefs& defs) {
    std::size_t total = 0;
    for (const auto& p : defs.pPattern)
        total += p.pElement.size();
    std::cout << defs.pPattern.size() << " patterns, " << total << " elements\n";
    for (std::size_t i = 0; i < defs.pPattern.size(); ++i) {
        const auto& elements = defs.pPattern[i].pElement;
        std::cout << "\npattern " << i << " (stage index " << i << "): " << elements.size() << " elements\n";
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            char line[512];
            // The strings behind the c_str() calls are temporaries that live until this statement
            // ends, long enough for the copy into line. A stored z of 12.5 shows as 12.50 with
            // world z 62.50.
            std::snprintf(line, sizeof line,
                          "  %3zu  %-8s %2d  %-24s pos %-24s (world z %s)  rot %-24s behavior %d delay %s  "
                          "ctrl %d %d %d %d\n",
                          k, clElementTables::mKindName(e.pType), e.pID, templateName(e).c_str(),
                          vec(e.pPosition).c_str(), number(e.pPosition.pZ + cCOURSE_OFFSET_Z).c_str(),
                          vec(e.pRotation).c_str(), e.pBehavior, number(e.pDelayRun).c_str(), e.pMoveCtrl,
                          e.pRotateCtrl, e.pScaleCtrl, e.pJumpCtrl);
            std::cout << line;
        }
    }
}

} // namespace

void addLevelsCommands(CLI::App& app, int& status) {
    CLI::App* levels = app.add_subcommand("levels", "Level sources and the level file (Data/LevelDefs)");
    levels->require_subcommand(1);

    // The options bind to the pointed-to values, and the copies captured by the callbacks keep
    // those alive until parsing has filled them in.
    auto output = std::make_shared<std::string>();
    auto sources = std::make_shared<std::vector<std::string>>();
    CLI::App* buildCmd =
        levels->add_subcommand("build", "Build the level file from one JSON source per course, in order");
    buildCmd->add_option("-o,--output", *output, "Level file to write")->required();
    buildCmd->add_option("sources", *sources, "Course sources; the nth becomes pattern n")->required();
    buildCmd->callback([&status, output, sources] { status = build(*output, *sources); });

    // One variable serves dump, stats and check, which is possible because require_subcommand(1)
    // lets one of them run per parse.
    auto file = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* dumpCmd = levels->add_subcommand("dump", "Print a level file");
    dumpCmd->add_flag("--json", *json, "Print JSON ({\"patterns\":[{\"elements\":[...]}]})");
    dumpCmd->add_option("file", *file, "Level file")->required();
    dumpCmd->callback([&status, file, json] {
        clLevelDefs defs;
        if (!loadLevels(*file, defs)) {
            status = 1;
            return;
        }
        if (*json)
            std::cout << clLevelJson::mToJson(defs).dump(2) << "\n";
        else
            dumpText(defs);
        status = 0;
    });

    CLI::App* statsCmd = levels->add_subcommand("stats", "Count patterns and elements and time the read");
    statsCmd->add_option("file", *file, "Level file")->required();
    statsCmd->callback([&status, file] {
        clLevelDefs defs;
        double millis = 0.0;
        if (!loadLevels(*file, defs, &millis)) {
            status = 1;
            return;
        }
        std::size_t total = 0;
        for (const auto& p : defs.pPattern)
            total += p.pElement.size();
        std::printf("%zu patterns, %zu elements, read in %.3f ms\n", defs.pPattern.size(), total, millis);
        status = 0;
    });

    CLI::App* checkCmd =
        levels->add_subcommand("check", "Validate a level file for the game; exit status 0 only when valid");
    checkCmd->add_option("file", *file, "Level file")->required();
    checkCmd->callback([&status, file] {
        clLevelDefs defs;
        if (!loadLevels(*file, defs)) {
            status = 1;
            return;
        }
        // A file that cannot be decoded has already failed above with its message on stderr; rule
        // violations go to stdout, one per line. Both end in status 1.
        const auto problems = clLevelCheck::mProblems(defs);
        for (const auto& p : problems)
            std::cout << *file << ": " << p << "\n";
        status = problems.empty() ? 0 : 1;
    });
}
