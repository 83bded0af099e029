// AudioEngine: the game's sound effects and its one background music track.
//
// DOES: play effects (once or looping, pitch, pan, gain) under ids, and one music track
// (play from the start, pause, resume, stop); find sounds through FileUtils and decode them
// once through AudioDecoder's cache; send everything to the backend chosen at start-up (an
// SDL device, or the headless one that prints "@audio …" lines); hold all output while the
// window has no focus. A missing or undecodable file is logged and plays nothing.
// DOES NOT: stream from disk, mix several music tracks, or fade.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The shared audio engine. Main thread only.
class AudioEngine {
public:
    /// Where the sound goes.
    enum class Backend {
        Device,    ///< the platform's sound device: SDL's default device, Web Audio in the browser
        Sdl = Device,  ///< the desktop's name for Device
        Headless,  ///< no device; each call printed as an "@audio …" line on standard output
    };
    /// The id that playEffect returns when nothing plays.
    static constexpr int kInvalidId = -1;

    /// Makes the shared engine with the given backend, replacing (and silencing) any earlier
    /// one. False when the backend cannot make sound (logged); the engine then still accepts
    /// every call and stays silent.
    static bool initialise(Backend backend);
    /// The shared engine; made headless (with a log line) when initialise was never called.
    static AudioEngine* getInstance();
    /// Stops all sound and deletes the shared engine (the decoded-sound cache stays).
    static void end();

    /// Plays the sound at path (relative to the assets, or absolute) and returns its id, or
    /// kInvalidId when the file is missing or undecodable (logged).
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    /// Ends the effect with this id; unknown or ended ids are ignored.
    void stopEffect(int id);
    /// Ends every effect.
    void stopAllEffects();
    /// Decodes the sound now, so that its first play starts without delay. False when missing
    /// or undecodable (logged).
    bool preloadEffect(const std::string& path);
    /// Drops the decoded sound from the cache.
    void unloadEffect(const std::string& path);

    /// Plays the sound at path as the background music from its beginning, replacing any
    /// music; with a missing or undecodable file (logged) there is no music afterwards.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    /// Decodes the music now (see preloadEffect).
    bool preloadBackgroundMusic(const std::string& path) { return preloadEffect(path); }
    /// Holds the music where it is; nothing when none plays.
    void pauseBackgroundMusic();
    /// Continues held music; nothing when none is held.
    void resumeBackgroundMusic();
    /// Ends the music.
    void stopBackgroundMusic();
    /// True while music plays (false when paused, stopped, ended or never started).
    bool isBackgroundMusicPlaying() const;

    /// Holds all sound where it is while held is true (the window lost the focus) and lets it
    /// go on afterwards; what the game paused, stopped or started meanwhile is kept as the game
    /// left it. The desktop's SDL device is paused; other backends ignore it.
    void setOutputHeld(bool held);
    /// True while the output is held.
    bool isOutputHeld() const { return _held; }

    /// The backend the engine was made with.
    Backend backend() const { return _kind; }

private:
    AudioEngine(Backend kind, std::unique_ptr<AudioBackend> backend);

    Backend _kind;
    std::unique_ptr<AudioBackend> _backend;
    int _nextId = 1;
    bool _held = false;
};

}  // namespace engine
