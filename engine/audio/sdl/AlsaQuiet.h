// AlsaQuiet: keeps ALSA's own error lines off standard error while SDL looks for a device.
//
// DOES: while an instance lives, give the ALSA library (when the machine has it) a handler
// that drops its messages, so a machine without a sound card shows the audio engine's one
// clear line instead of the library's configuration errors; put ALSA's default handler back
// when it goes, so the errors of a device that did open are seen as before.
// DOES NOT: link ALSA (it is loaded by name, as SDL loads it) or change which device is used.
#pragma once

namespace engine {

/// Scoped silence of the ALSA library's error handler (no-op where ALSA is absent).
class AlsaQuiet {
public:
    AlsaQuiet();
    ~AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

private:
    void* _library = nullptr;
    void* _setHandler = nullptr;
};

}  // namespace engine
