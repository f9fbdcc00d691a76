#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// Shared libraries opened at their first use rather than at start-up, and kept open for the
// rest of the run (what they hand out may be called at any time).
class SharedLibraries {
public:
    // Opens each file in order, a library before the ones that need it. On failure `error` names
    // the file and the loader's reason.
    bool open(std::initializer_list<const char*> files, std::string& error);
    // The symbol from the first library that has it; null when none has.
    void* find(const char* name) const;
    // The same for a symbol the caller cannot do without: when none has it, and `error` is still
    // empty, `error` says that `owner` lacks it (the first missing symbol is the one reported).
    void* need(const char* name, const char* owner, std::string& error) const;

private:
    std::vector<void*> handles_;
};

// A library's table of calls as its loader left it: every call found and the library started,
// or the reason it is not there (kept, so each later use reports the same failure).
template <class Calls> struct LoadedCalls {
    Calls calls;
    std::string error;

    const Calls* get(std::string& why) const {
        if (!error.empty()) {
            why = error;
            return nullptr;
        }
        return &calls;
    }
};

} // namespace eng
