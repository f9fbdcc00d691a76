#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Fills a freshly created object (already named after the path's last part) with its
// children and components.
using TemplateBuilder = std::function<void(GameObject& root)>;

// Templates by resource path ("Game/Players/Player") and data files by resource path
// ("Data/LevelDefs" is the file LevelDefs.bytes in the data folder).
class Resources {
public:
    static void registerTemplate(std::string path, TemplateBuilder builder);
    static const TemplateBuilder* findTemplate(std::string_view path);
    static bool hasTemplate(std::string_view path) { return findTemplate(path) != nullptr; }
    static std::vector<std::string> templatePaths();

    static void setDataRoot(std::string folder);
    static const std::string& dataRoot();
    // The file behind a data resource: "Data/X" -> <data root>/X.bytes, "Audio/X" -> <data
    // root>/audio/X.wav|.ogg.
    static std::string dataFile(std::string_view resource);
    // Reads a whole data resource; false (and `error` set) when it cannot be read.
    static bool readData(std::string_view resource, std::vector<std::uint8_t>& out,
                         std::string* error = nullptr);
};

} // namespace eng
