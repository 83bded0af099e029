#include "engine/render/DecodeAhead.h"

#include "engine/base/Log.h"

namespace engine {

DecodeAhead::DecodeAhead(Decode decode) {
    _worker = std::thread([this, decode = std::move(decode)] {
        // Dropped with the thread: a failure is decoded and logged again by the taker.
        LogHold hold;
        _ok = decode(_image);
    });
}

DecodeAhead::~DecodeAhead() { wait(); }

void DecodeAhead::wait() {
    if (_worker.joinable()) _worker.join();
}

Image* DecodeAhead::take() {
    wait();  // the join orders the helper's writes before the reads that follow
    return _ok ? &_image : nullptr;
}

}  // namespace engine
