/*
 * Keeps two replaceable look-up functions in function-local statics, which are built on first use
 * and start empty. Until one is installed, an asset path comes back as given and the writable
 * folder is empty.
 */
#include "engine/render/RenderPaths.h"

namespace engine {

namespace {
std::function<std::string(const std::string&)>& assetResolver() {
    static std::function<std::string(const std::string&)> f;
    return f;
}
std::function<std::string()>& writableProvider() {
    static std::function<std::string()> f;
    return f;
}
}  // namespace

void RenderPaths::setAssetResolver(std::function<std::string(const std::string&)> resolver) {
    assetResolver() = std::move(resolver);
}

std::string RenderPaths::resolveAsset(const std::string& path) {
    if (path.empty() || path[0] == '/' || !assetResolver()) return path;
    std::string full = assetResolver()(path);
    return full.empty() ? path : full;
}

void RenderPaths::setWritablePathProvider(std::function<std::string()> provider) {
    writableProvider() = std::move(provider);
}

void RenderPaths::setWritablePath(const std::string& folder) {
    std::string f = folder;
    if (!f.empty() && f.back() != '/') f += '/';
    // The lambda keeps its own copy with the slash added, so "/tmp/out" is later answered as
    // "/tmp/out/"; an empty folder stays empty.
    writableProvider() = [f] { return f; };
}

std::string RenderPaths::getWritablePath() {
    if (!writableProvider()) return {};
    std::string f = writableProvider()();
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

}  // namespace engine
