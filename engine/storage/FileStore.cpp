#include "engine/storage/FileStore.h"

namespace engine {

// The desktop's writes return once the file is synced, and every file can be read at once.
void FileStore::whenKept(std::function<void(bool kept)> done) {
    if (done) done(true);
}

bool FileStore::isWaiting() { return false; }

void FileStore::bringIntoReach(const std::vector<std::string>&, std::function<void()> done) {
    if (done) done();
}

void FileStore::letGo(const std::vector<std::string>&) {}

}  // namespace engine
