/*
 * Maps resource paths to template builders held in memory and to files on disk. Both lookups share
 * process-wide state, the template map and the data root, so setDataRoot must come before any read
 * that depends on it. readData gets its file name from dataFile, then loads the whole file.
 */
#include "engine/core/resources.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace eng {
namespace {
// Built on first use, so registration works even while other statics are being initialised;
// std::less<> lets find take a string_view without making a string.
std::map<std::string, TemplateBuilder, std::less<>>& templates() {
    static std::map<std::string, TemplateBuilder, std::less<>> all;
    return all;
}
std::string& root() {
    static std::string r = "data"; // the application points it at the game's data folder
    return r;
}
} // namespace

void Resources::registerTemplate(std::string path, TemplateBuilder builder) {
    templates()[std::move(path)] = std::move(builder);
}

// The pointer leads into the map's own node and stays valid as other paths are added.
const TemplateBuilder* Resources::findTemplate(std::string_view path) {
    auto it = templates().find(path);
    return it == templates().end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::templatePaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : templates())
        out.push_back(k);
    return out;
}

void Resources::setDataRoot(std::string folder) {
    root() = std::move(folder);
}
const std::string& Resources::dataRoot() {
    return root();
}

std::string Resources::dataFile(std::string_view resource) {
    namespace fs = std::filesystem;
    std::string_view name = resource;
    if (name.starts_with("Data/")) return root() + "/" + std::string(name.substr(5)) + ".bytes";
    if (name.starts_with("Audio/")) {
        std::string base = root() + "/audio/" + std::string(name.substr(6));
        // With neither file present the .wav name comes back, so an open error still names a path.
        for (const char* ext : {".wav", ".ogg"})
            if (fs::exists(base + ext)) return base + ext;
        return base + ".wav";
    }
    return root() + "/" + std::string(name);
}

bool Resources::readData(std::string_view resource, std::vector<std::uint8_t>& out, std::string* error) {
    std::string path = dataFile(resource);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    return true;
}

} // namespace eng
