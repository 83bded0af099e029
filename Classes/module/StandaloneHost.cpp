// The desktop half of SystemFunctionManager and Analytics, and the desktop host's settings.
#include "Classes/module/StandaloneHost.h"

#include <sys/stat.h>

#include <cerrno>

#include "Classes/module/Analytics.h"
#include "Classes/module/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/base/OutputSink.h"

namespace {

// A local static is built on first use, so the settings can be set or read at any point of
// start-up; until configure() runs they hold the defaults of Config.
StandaloneHost::Config& currentConfig() {
    static StandaloneHost::Config config;
    return config;
}

// Null until getInstance() is first called, and null again after destroy().
SystemFunctionManager* g_instance = nullptr;

// Makes every missing folder of path, each with the process umask in effect.
bool makeFolders(const std::string& path) {
    // The search starts at 1 to step over a leading slash. For "/home/a/Pictures" the parts are
    // "/home", "/home/a" and, once no slash is left, the whole path. Parents thus come before
    // their children, as mkdir makes one level at a time.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so only this check proves
    // that the path ends in a folder.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Assigns into the same object, so references handed out earlier by config() see the new values.
void StandaloneHost::configure(Config config) { currentConfig() = std::move(config); }

const StandaloneHost::Config& StandaloneHost::config() { return currentConfig(); }

std::string StandaloneHost::picturesDir() {
    // Works on a copy, so the configured text keeps its slashes: "/a/b//" comes back as "/a/b",
    // while a lone "/" stays.
    std::string dir = currentConfig().picturesDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // A fresh account may have no pictures folder yet; the album folder needs its parent.
    if (!dir.empty() && !makeFolders(dir)) engine::log("StandaloneHost: cannot make the pictures folder %s", dir.c_str());
    // Returned even when the folder could not be made. Callers read empty text as no storage
    // configured; a folder that failed shows up later as a failed write.
    return dir;
}

void StandaloneHost::printAlert(const std::string& message) {
    std::string line = "@alert ";
    // The backslash itself is doubled so that a reader can tell a real line break, written as \n,
    // from a backslash followed by n in the message, written as \\n.
    for (char c : message) {
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\\') line += "\\\\";
        else line += c;
    }
    engine::OutputSink::writeLine(line);
}

// The line is written before the handler runs, and the handler finishes before the host call
// returns.
void StandaloneHost::printHostCall(const char* name) {
    engine::OutputSink::writeLine(std::string("@host ") + name);
    if (config().hostCallHandler) config().hostCallHandler(name);
}

// Empty on the desktop, but it must be a complete type before the constructor and destructor
// below, because the unique_ptr deletes it there.
struct SystemFunctionManager::Host {};

SystemFunctionManager::SystemFunctionManager() : m_host(new Host) {}

SystemFunctionManager::~SystemFunctionManager() = default;

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!g_instance) g_instance = new SystemFunctionManager();
    return g_instance;
}

// Does nothing harmful when no instance exists, since deleting null is allowed. Pointers from an
// earlier getInstance() dangle afterwards; the desktop settings live apart from the instance and
// stay.
void SystemFunctionManager::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

// The host lines carry the name of the Java method that the same call reaches on Android;
// rateUs keeps its own name, as on Android it shares the rating method.
void SystemFunctionManager::sendEmail(const std::string&, const std::string&) {
    StandaloneHost::printHostCall("sendMailByIntent");
}

void SystemFunctionManager::popAlertDialog(const std::string& message) {
    const StandaloneHost::Config& config = StandaloneHost::config();
    // The handler gets the message unchanged; only the printed form is escaped. Headless mode
    // prints even when a handler is set.
    if (!config.headless && config.alertHandler) {
        config.alertHandler(message);
    } else {
        StandaloneHost::printAlert(message);
    }
}

void SystemFunctionManager::makeToast(const std::string&) { StandaloneHost::printHostCall("makeToast"); }

void SystemFunctionManager::showMoreGame() { StandaloneHost::printHostCall("showMoreGame"); }

void SystemFunctionManager::go2MarketDetail(const std::string&) { StandaloneHost::printHostCall("go2MarketDetail"); }

void SystemFunctionManager::rating() { StandaloneHost::printHostCall("rating"); }

void SystemFunctionManager::contactUs() { StandaloneHost::printHostCall("contactUs"); }

void SystemFunctionManager::sendEmailAndAssetPic(const std::string&, const std::string&, const std::string&) {
    StandaloneHost::printHostCall("sendEmailAndAssetPic");
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string&, const std::string&, const std::string&) {
    StandaloneHost::printHostCall("sendEmailAndFilePic");
}

std::string SystemFunctionManager::getSdCardPath() { return StandaloneHost::picturesDir(); }

bool SystemFunctionManager::checkNetworkAvailable() { return true; }

bool SystemFunctionManager::isTabletAvailable() { return false; }

float SystemFunctionManager::densityScale() { return 1.0f; }

void SystemFunctionManager::rateUs() { StandaloneHost::printHostCall("rateUs"); }

void SystemFunctionManager::dismissRateUs() {}

void SystemFunctionManager::doNewsBlast() { StandaloneHost::printHostCall("newsBlast"); }

void SystemFunctionManager::endSession() { StandaloneHost::printHostCall("endSession"); }

void SystemFunctionManager::refreshDCIM(const std::string& path) {
    const StandaloneHost::Config& config = StandaloneHost::config();
    // The handler replaces the log line rather than adding to it.
    if (config.albumCopyHandler) {
        config.albumCopyHandler(path);
        return;
    }
    engine::logDetail("refreshDCIM: %s (the desktop has no picture index to update)", path.c_str());
}

int SystemFunctionManager::getDisplayRotation() { return 0; }

Analytics* Analytics::getInstance() {
    // Held by pointer and not deleted, so no destructor runs at exit and late callers still find
    // it.
    static Analytics* instance = new Analytics();
    return instance;
}

// Prints the same line as SystemFunctionManager::endSession(), so the output does not show which
// of the two was called.
void Analytics::endSession() { StandaloneHost::printHostCall("endSession"); }
