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

private:
    std::vector<void*> handles_;
};

} // namespace eng
