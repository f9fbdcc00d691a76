/*
 * Opens libraries with dlopen and searches their handles for symbols in opening order, so an
 * earlier library wins when two share a name.
 */
#include "engine/core/shared_libraries.h"

#include <dlfcn.h>

namespace eng {

bool SharedLibraries::open(std::initializer_list<const char*> files, std::string& error) {
    for (const char* file : files) {
        // RTLD_NOW makes an unresolved function fail here, with a reason to report, instead of at
        // its first call.
        void* h = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            error = std::string(file) + ": " + (why ? why : "unknown error");
            // Libraries opened before the failing one stay in handles_ and are still searched.
            return false;
        }
        handles_.push_back(h);
    }
    return true;
}

void* SharedLibraries::find(const char* name) const {
    for (void* h : handles_)
        if (void* f = dlsym(h, name)) return f;
    return nullptr;
}

void* SharedLibraries::need(const char* name, const char* owner, std::string& error) const {
    void* f = find(name);
    if (!f && error.empty()) error = std::string(owner) + " lacks " + name;
    return f;
}

} // namespace eng
