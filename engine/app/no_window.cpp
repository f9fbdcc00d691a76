#include "engine/app/app.h"

// A build without SDL: it runs headless only.
namespace eng {

std::unique_ptr<Driver> makeWindowDriver() {
    return nullptr;
}

} // namespace eng
