/*
 * Mirrors a folder of the in-memory file system to IndexedDB through Emscripten's IDBFS. load()
 * sets the hook for replaced files, then mounts the folder; the read ends asynchronously and
 * reports through webSavesLoaded, which raises the flag loaded() returns. Later, a replaced file
 * whose path begins with the folder starts or queues a write back.
 */
#include "engine/app/web_saves.h"

#include <emscripten.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {
namespace {

bool gLoaded = false;
// Kept beyond load(), as the hook reads it at each later replacement.
std::string gFolder;

// clang-format off
EM_JS(void, webMountSaves, (const char* folder), {
    let path = UTF8ToString(folder);
    while (path.length > 1 && path.endsWith("/")) path = path.slice(0, -1);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        _webSavesLoaded(0, allocateUTF8("cannot mount " + path + ": " + e));
        return;
    }
    FS.syncfs(true, err => _webSavesLoaded(err ? 0 : 1, err ? allocateUTF8(String(err)) : 0));
});
// clang-format on

// Writes are queued one behind the other: a save that comes while one is being written is
// written after it, in full.
// clang-format off
EM_JS(void, webStoreSaves, (), {
    const saves = Module.webSaves || (Module.webSaves = {busy : false, again : false});
    if (saves.busy) {
        // A flag, not a count: three saves during one write lead to one further write, since
        // syncfs takes all files as they then stand.
        saves.again = true;
        return;
    }
    const run = () => {
        saves.busy = true;
        saves.again = false;
        FS.syncfs(false, err => {
            saves.busy = false;
            if (err) _webSavesStoreFailed(allocateUTF8(String(err)));
            if (saves.again) run();
        });
    };
    run();
});
// clang-format on

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void webSavesLoaded(int ok, char* error) {
    if (!ok)
        logLine(std::string("WARNING: the saves kept by the browser were not read: ") + (error ? error : "") +
                "; progress starts afresh and is kept from here");
    // Allocated by allocateUTF8 in the JavaScript and owned here; null on success.
    std::free(error);
    // Set after a failure too, so polling loaded() still ends.
    gLoaded = true;
}
EMSCRIPTEN_KEEPALIVE void webSavesStoreFailed(char* error) {
    logLine(std::string("WARNING: the browser did not keep the latest save: ") + (error ? error : "") +
            "; it keeps the one before");
    std::free(error);
}
}

void WebSaves::load(const std::string& folder) {
    gFolder = folder;
    setFileReplacedHook([](const std::string& path) {
        if (path.compare(0, gFolder.size(), gFolder) == 0) webStoreSaves();
    });
    webMountSaves(folder.c_str());
}

bool WebSaves::loaded() {
    return gLoaded;
}

} // namespace eng
