/*
 * Generates a sine tone sample by sample, compresses it with an FFmpeg encoder chosen by name and
 * muxes the result into a file. Each block of samples goes into one reused frame, through the
 * encoder, and out as packets that are retimed and written before the next block is sent. A null
 * frame then empties the encoder, and only after that is the trailer written. All FFmpeg objects
 * belong to one local owner, so every early return releases them. Errors travel as text, with an
 * empty string meaning success.
 */
#include "tests/engine/ToneFileWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>

namespace mediatest {

namespace {

std::string avError(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// Owns the FFmpeg objects of one run. They start null and the free calls accept null, so leaving
// halfway through set-up is fine. The stream has no free of its own because it belongs to the
// format context.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    ~Writer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // The I/O handle is reached through the format context, so it has to be closed before that
        // context is freed.
        if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Writes out every packet the encoder has ready. EAGAIN (it wants more input) and EOF (it is
    // fully flushed) are the normal ends, so both return the empty string.
    std::string drain() {
        for (;;) {
            int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return "";
            if (rc < 0) return avError("receive packet", rc);
            // The encoder counts time in samples, but writing the header may have given the stream
            // another time base. With 1/90000, for example, sample 44100 becomes 90000.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the loop can
            // receive into it again.
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) return avError("write packet", rc);
        }
    }
};

bool supports(const AVCodec* codec, AVSampleFormat fmt) {
    // The list ends with AV_SAMPLE_FMT_NONE. An encoder without a list supports nothing here, and
    // the caller then falls back to interleaved 16-bit.
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (*f == fmt) return true;
    }
    return false;
}

}  // namespace

std::string writeToneFile(const std::string& path, const char* encoderName, const Tone& tone) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder) return std::string("no encoder ") + encoderName;
    Writer w;
    int rc = avformat_alloc_output_context2(&w.format, nullptr, nullptr, path.c_str());
    if (rc < 0 || !w.format) return avError("output format", rc);
    w.codec = avcodec_alloc_context3(encoder);
    AVSampleFormat fmt = supports(encoder, AV_SAMPLE_FMT_FLTP) ? AV_SAMPLE_FMT_FLTP
                         : supports(encoder, AV_SAMPLE_FMT_S16P) ? AV_SAMPLE_FMT_S16P
                                                                 : AV_SAMPLE_FMT_S16;
    w.codec->sample_fmt = fmt;
    w.codec->sample_rate = tone.sampleRate;
    av_channel_layout_default(&w.codec->ch_layout, tone.channels);
    w.codec->bit_rate = 128000;
    w.codec->time_base = AVRational{1, tone.sampleRate};
    // Containers such as MP4 keep the codec set-up in their header instead of in the packets. The
    // encoder must know this before it is opened.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(w.codec, encoder, nullptr)) < 0) return avError("open encoder", rc);

    w.stream = avformat_new_stream(w.format, nullptr);
    w.stream->time_base = w.codec->time_base;
    // Copied after opening, because the encoder fills in its extra data only then, and the header
    // needs it.
    if ((rc = avcodec_parameters_from_context(w.stream->codecpar, w.codec)) < 0) return avError("parameters", rc);
    if ((rc = avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return avError("open file", rc);
    if ((rc = avformat_write_header(w.format, nullptr)) < 0) return avError("write header", rc);

    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    // Zero means that the encoder takes blocks of any length. Otherwise only the last block may be
    // shorter: 44100 samples in blocks of 1024 give 43 full ones and one of 68.
    const int frameSize = w.codec->frame_size > 0 ? w.codec->frame_size : 1024;
    const long total = std::lround(tone.seconds * tone.sampleRate);
    for (long start = 0; start < total; start += frameSize) {
        int n = static_cast<int>(std::min<long>(frameSize, total - start));
        // Drops the previous block's buffer, which the encoder may still reference, and resets the
        // fields. Format, sample count and layout must therefore be set again before a new buffer
        // is requested.
        av_frame_unref(w.frame);
        w.frame->nb_samples = n;
        w.frame->format = fmt;
        w.frame->sample_rate = tone.sampleRate;
        av_channel_layout_copy(&w.frame->ch_layout, &w.codec->ch_layout);
        if ((rc = av_frame_get_buffer(w.frame, 0)) < 0) return avError("frame buffer", rc);
        for (int i = 0; i < n; ++i) {
            // Time comes from the position in the whole tone, not in the block, so the wave runs
            // on without a jump between blocks.
            double t = static_cast<double>(start + i) / tone.sampleRate;
            double v = tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * t);
            for (int c = 0; c < tone.channels; ++c) {
                if (fmt == AV_SAMPLE_FMT_FLTP) {
                    reinterpret_cast<float*>(w.frame->data[c])[i] = static_cast<float>(v);
                } else if (fmt == AV_SAMPLE_FMT_S16P) {
                    reinterpret_cast<int16_t*>(w.frame->data[c])[i] = static_cast<int16_t>(v * 32767);
                } else {
                    // Interleaved samples share one plane: in stereo, sample 3 of channel 1 lands
                    // at index 7. The planar formats above use one plane per channel. An amplitude
                    // of 0.5 peaks at 16383, as the cast cuts off the fraction.
                    reinterpret_cast<int16_t*>(w.frame->data[0])[i * tone.channels + c] = static_cast<int16_t>(v * 32767);
                }
            }
        }
        // The codec's time base is one sample, so the start index is already the timestamp.
        w.frame->pts = start;
        if ((rc = avcodec_send_frame(w.codec, w.frame)) < 0) return avError("send frame", rc);
        std::string error = w.drain();
        if (!error.empty()) return error;
    }
    // Encoders hold samples back; without this flush and the drain after it, the end of the tone
    // would be missing.
    if ((rc = avcodec_send_frame(w.codec, nullptr)) < 0) return avError("flush", rc);
    std::string error = w.drain();
    if (!error.empty()) return error;
    if ((rc = av_write_trailer(w.format)) < 0) return avError("trailer", rc);
    return "";
}

}  // namespace mediatest
