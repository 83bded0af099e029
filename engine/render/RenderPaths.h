// RenderPaths: where drawing code finds asset files and where it writes pictures.
//
// DOES: give textures, fonts and render-texture saves the two path services they need: asset
// look-up by relative path and the writable folder. Both come from FileUtils (so they follow
// --assets and --data) unless a test or tool installs its own.
// DOES NOT: search folders or create them; FileUtils does.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Path services of the render module.
class RenderPaths {
public:
    /// Replaces the asset look-up (relative path → full path; empty result: use as given); an
    /// empty function returns to FileUtils::fullPathForFilename.
    static void setAssetResolver(std::function<std::string(const std::string&)> resolver);
    /// The full path of an asset; absolute paths and unresolved ones come back unchanged.
    static std::string resolveAsset(const std::string& path);
    /// Replaces where the writable folder comes from; an empty function returns to
    /// FileUtils::getWritablePath.
    static void setWritablePathProvider(std::function<std::string()> provider);
    /// Sets a fixed writable folder (tests and tools).
    static void setWritablePath(const std::string& folder);
    /// The writable folder, ending in '/'.
    static std::string getWritablePath();
};

}  // namespace engine
