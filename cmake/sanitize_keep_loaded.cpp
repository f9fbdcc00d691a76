// Linked into every program of the sanitizer build. LeakSanitizer cannot scan a library once it
// is unloaded, so the blocks that the GL driver still points to from its own globals when SDL
// closes it at exit would be reported as leaks, with no name to tell them by. Here no library is
// ever unloaded: the scan sees those pointers, and a real leak still shows.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept {
    return 0;
}
