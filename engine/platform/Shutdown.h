// Shutdown: the one order in which a host ends a run of the engine, for the desktop host and
// the browser's alike.
//
// DOES: flush standard output, free the director (and with it the renderer and its caches),
// stop the sound, write and close the settings, drop the file utilities, then free the
// application and the backend (and with it the GL context), then empty the autorelease pool.
// DOES NOT: undo what a host set up of its own (its bridge, its folders, its page): the host does
// that after this returns.
#pragma once

#include <memory>

namespace engine {

class Application;
class Backend;

/// Ends the run of app on backend, in the order above; both are freed on return. Either may be
/// null (a start that failed half-way).
void shutDown(std::unique_ptr<Application> app, std::unique_ptr<Backend> backend);

}  // namespace engine
