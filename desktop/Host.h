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

/// The application the program runs: the game's delegate.
std::unique_ptr<engine::Application> createApplication();

/// The backend for the mode asked for; null with a message in error when none is available.
std::unique_ptr<engine::Backend> createBackend(bool headless, std::string& error);

/// Points the file utilities at the writable and asset folders (empty: defaults).
void setupStorage(const std::string& dataDir, const std::string& assetsDir);

/// Configures the platform bridge (headless or windowed alerts, the pictures folder; empty:
/// the desktop default) and the sound device.
void setupHost(bool headless, const std::string& picturesDir);

/// Closes the settings store at a normal end (writing what was set and not yet flushed).
void shutdownStorage();

/// Every settings key with its value as text, sorted by key.
std::vector<std::pair<std::string, std::string>> settingsLines();

}  // namespace hotdog
