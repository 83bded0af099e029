// Host: the pieces of the hotdog program that other parts of the project fill in: which
// application runs, which backend shows it, and where storage lives.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Application;
class Backend;
}

namespace hotdog {

/// The application the program runs (the engine's demo until the game's delegate is plugged in).
std::unique_ptr<engine::Application> createApplication();

/// The backend for the mode asked for; null with a message in error when none is available.
std::unique_ptr<engine::Backend> createBackend(bool headless, std::string& error);

/// Points the file utilities at the writable and asset folders (empty: defaults).
void setupStorage(const std::string& dataDir, const std::string& assetsDir);

/// Every settings key with its value as text, sorted by key.
std::vector<std::pair<std::string, std::string>> settingsLines();

}  // namespace hotdog
