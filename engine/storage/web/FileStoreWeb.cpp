// The browser's keeping of the writable folder: its files live in IndexedDB, one record a file
// (engine/platform/web/engine-web.js, engineStore). A write lands in the page's file system at
// once; whenKept asks the store to commit every change in one transaction and answers when the
// transaction is complete (or refused). Files of earlier visits stay in IndexedDB until a
// caller brings them into reach.
#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

#include "engine/storage/FileStore.h"

namespace engine {

namespace {

// The callbacks waiting for the store, by the number the page answers with.
std::map<int, std::function<void(bool)>>& waitingForKept() {
    static std::map<int, std::function<void(bool)>> waiting;
    return waiting;
}
std::map<int, std::function<void()>>& waitingForReach() {
    static std::map<int, std::function<void()>> waiting;
    return waiting;
}
int nextTicket() {
    static int ticket = 0;
    return ++ticket;
}

EM_JS(void, engine_store_when_kept, (int ticket), { Module["engineStore"].whenKept(ticket); });
// Paths separated by newlines.
EM_JS(void, engine_store_bring, (int ticket, const char* paths), {
    Module["engineStore"].bring(ticket, UTF8ToString(paths).split("\n").filter(function(p) { return p; }));
});
EM_JS(void, engine_store_let_go, (const char* paths), {
    Module["engineStore"].letGo(UTF8ToString(paths).split("\n").filter(function(p) { return p; }));
});

std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& p : paths) text += p + "\n";
    return text;
}

}  // namespace

void FileStore::whenKept(std::function<void(bool kept)> done) {
    const int ticket = nextTicket();
    waitingForKept()[ticket] = std::move(done);
    engine_store_when_kept(ticket);
}

bool FileStore::isWaiting() { return !waitingForKept().empty() || !waitingForReach().empty(); }

void FileStore::bringIntoReach(const std::vector<std::string>& fullPaths, std::function<void()> done) {
    const int ticket = nextTicket();
    waitingForReach()[ticket] = std::move(done);
    engine_store_bring(ticket, joined(fullPaths).c_str());
}

void FileStore::letGo(const std::vector<std::string>& fullPaths) { engine_store_let_go(joined(fullPaths).c_str()); }

}  // namespace engine

// The page's answers.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_store_kept(int ticket, int kept) {
    auto& waiting = engine::waitingForKept();
    auto it = waiting.find(ticket);
    if (it == waiting.end()) return;
    std::function<void(bool)> done = std::move(it->second);
    waiting.erase(it);
    if (done) done(kept != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_store_in_reach(int ticket) {
    auto& waiting = engine::waitingForReach();
    auto it = waiting.find(ticket);
    if (it == waiting.end()) return;
    std::function<void()> done = std::move(it->second);
    waiting.erase(it);
    if (done) done();
}
