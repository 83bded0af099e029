// FfmpegLibrary: FFmpeg's decoding functions, loaded when the first sound is decoded.
//
// DOES: open libavutil, libswresample, libavcodec and libavformat of the major versions the
// build's headers name (so the layouts the decoder relies on match) the first time a sound is
// decoded, once for the process and from any thread, and hand out the functions the decoder
// calls. A program that never decodes a sound never loads FFmpeg and the hundred-odd libraries
// it pulls in, which is most of what starting the game would otherwise cost. A library or
// function that is missing is logged once and every later decode fails cleanly.
// DOES NOT: decode (AudioDecoder does), or unload: the libraries stay until the process ends.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace engine {

/// The FFmpeg functions the decoder uses, each typed as its header declares it.
struct FfmpegLibrary {
    /// The loaded library, or null (logged the first time) when it cannot be loaded.
    static const FfmpegLibrary* get();

    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_log_get_level) av_log_get_level = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_copy) av_channel_layout_copy = nullptr;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_set_matrix) swr_set_matrix = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_convert) swr_convert = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
};

}  // namespace engine
