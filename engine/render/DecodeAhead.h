// DecodeAhead: one picture decoded on a helper thread before it is needed.
//
// DOES: run a decode into an Image on a thread of its own, started at once, so that it overlaps
// work the caller's thread does meanwhile (the driver's start-up, say); hand the picture to the
// thread that takes it, waiting for the helper if it is still at work. The helper's log lines
// are held, not written: a taker whose decode failed does it again on its own thread, where the
// lines are logged and observed as usual.
// DOES NOT: upload (GL belongs to the context's thread), cancel (a decode nobody takes is waited
// for when the DecodeAhead goes), or run without threads (the browser build never makes one).
#pragma once

#include <functional>
#include <thread>

#include "engine/render/Image.h"

namespace engine {

/// A decode under way on a helper thread; owned by whoever started it.
class DecodeAhead {
public:
    /// Decodes into the image it is given; true when a picture came out.
    using Decode = std::function<bool(Image& into)>;

    /// Starts decode on a new thread.
    explicit DecodeAhead(Decode decode);
    /// Waits for the helper thread.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    /// Waits for the decode; the picture (owned by this object, to be used before it goes), or
    /// null when the decode failed.
    Image* take();

private:
    void wait();

    Image _image;
    bool _ok = false;
    std::thread _worker;
};

}  // namespace engine
