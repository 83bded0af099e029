// RenderPaths: where drawing code finds asset files and where it writes pictures.
//
// DOES: hold the two path services the render module needs from the file utilities (asset
// look-up by relative path, the writable folder), so that textures, fonts and render-texture
// saves follow whatever the program was started with.
// DOES NOT: search folders or create them; the file utilities install the real look-ups.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Path services of the render module.
class RenderPaths {
public:
    /// Installs the asset look-up (relative path → full path; empty result: use as given).
    static void setAssetResolver(std::function<std::string(const std::string&)> resolver);
    /// The full path of an asset; absolute paths and unresolved ones come back unchanged.
    static std::string resolveAsset(const std::string& path);
    /// Installs where the writable folder is asked for (the file utilities' writable path).
    static void setWritablePathProvider(std::function<std::string()> provider);
    /// Sets a fixed writable folder (tests, and until the file utilities are wired).
    static void setWritablePath(const std::string& folder);
    /// The writable folder, ending in '/'; empty when none is known.
    static std::string getWritablePath();
};

}  // namespace engine
