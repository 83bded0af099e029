/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers, once per process.
 * The outcome is all or nothing: get() returns the table only if every library opened and the
 * loader reports itself complete, and otherwise null.
 */
#include "engine/audio/FfmpegLibrary.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

// Two steps are needed because # does not expand its argument: with a major version of 59, the
// outer macro yields "59", while the inner one alone would yield the macro's name.
#define ENGINE_STRINGIFY2(x) #x
#define ENGINE_STRINGIFY(x) ENGINE_STRINGIFY2(x)

// The sonames of the versions the headers describe; a different major version could lay its
// structures out differently, so no other is tried.
const char* const kLibraries[] = {
    "libavutil.so." ENGINE_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." ENGINE_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libavcodec.so." ENGINE_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." ENGINE_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

// One name serves as both the table member and the symbol looked up, so the two must match
// exactly.
#define ENGINE_FFMPEG_FIND(name) loader.find(lib.name, #name)

bool load(FfmpegLibrary& lib) {
    SharedLibrary loader("AudioDecoder");
    for (const char* name : kLibraries) {
        if (!loader.open(name)) {
            log("AudioDecoder: without FFmpeg every sound stays silent");
            return false;
        }
    }
    // Single look-ups are not checked here; complete() judges them together at the end. A function
    // added to the table needs a line here too, or its pointer stays null.
    ENGINE_FFMPEG_FIND(av_strerror);
    ENGINE_FFMPEG_FIND(av_log_get_level);
    ENGINE_FFMPEG_FIND(av_log_set_level);
    ENGINE_FFMPEG_FIND(av_dict_set);
    ENGINE_FFMPEG_FIND(av_dict_free);
    ENGINE_FFMPEG_FIND(av_frame_alloc);
    ENGINE_FFMPEG_FIND(av_frame_free);
    ENGINE_FFMPEG_FIND(av_frame_unref);
    ENGINE_FFMPEG_FIND(av_channel_layout_default);
    ENGINE_FFMPEG_FIND(av_channel_layout_copy);
    ENGINE_FFMPEG_FIND(av_channel_layout_uninit);
    ENGINE_FFMPEG_FIND(swr_alloc_set_opts2);
    ENGINE_FFMPEG_FIND(swr_set_matrix);
    ENGINE_FFMPEG_FIND(swr_init);
    ENGINE_FFMPEG_FIND(swr_get_out_samples);
    ENGINE_FFMPEG_FIND(swr_convert);
    ENGINE_FFMPEG_FIND(swr_free);
    ENGINE_FFMPEG_FIND(av_packet_alloc);
    ENGINE_FFMPEG_FIND(av_packet_free);
    ENGINE_FFMPEG_FIND(av_packet_unref);
    ENGINE_FFMPEG_FIND(avcodec_alloc_context3);
    ENGINE_FFMPEG_FIND(avcodec_free_context);
    ENGINE_FFMPEG_FIND(avcodec_parameters_to_context);
    ENGINE_FFMPEG_FIND(avcodec_open2);
    ENGINE_FFMPEG_FIND(avcodec_send_packet);
    ENGINE_FFMPEG_FIND(avcodec_receive_frame);
    ENGINE_FFMPEG_FIND(avformat_open_input);
    ENGINE_FFMPEG_FIND(avformat_find_stream_info);
    ENGINE_FFMPEG_FIND(av_find_best_stream);
    ENGINE_FFMPEG_FIND(av_read_frame);
    ENGINE_FFMPEG_FIND(avformat_close_input);
    if (loader.complete()) return true;
    log("AudioDecoder: without FFmpeg every sound stays silent");
    return false;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::get() {
    static FfmpegLibrary lib;
    static bool loaded = false;
    static std::once_flag once;
    // Threads arriving during the first load wait for it to finish. A failure is remembered and
    // not tried again.
    std::call_once(once, [] { loaded = load(lib); });
    return loaded ? &lib : nullptr;
}

}  // namespace engine
