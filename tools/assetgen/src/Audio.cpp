/*
 * Encodes mono float samples into a compressed audio file, cutting them into encoder-sized frames
 * and passing the resulting packets to a container writer. encodeAudio sets everything up in
 * stages guarded by the ok flag, so a failed stage skips the later ones but still reaches the
 * shared cleanup at the end. sendAndWrite moves each frame through the encoder, and a last call
 * with a null frame empties it before the trailer is written.
 */
#include "Audio.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

void report(const char* what, int err) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(err, buf, sizeof buf);
    std::fprintf(stderr, "assetgen: %s: %s\n", what, buf);
}

// Sends one frame (or the flush request when frame is null) and writes every packet it yields.
bool sendAndWrite(AVCodecContext* ctx, AVFormatContext* oc, AVStream* st, AVFrame* frame,
                  AVPacket* pkt) {
    int rc = avcodec_send_frame(ctx, frame);
    if (rc < 0) {
        report("sending audio to the encoder", rc);
        return false;
    }
    for (;;) {
        rc = avcodec_receive_packet(ctx, pkt);
        // EAGAIN means the encoder wants more input and EOF that it is fully drained; both are
        // normal ends.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            report("encoding audio", rc);
            return false;
        }
        // The encoder counts in samples, but writing the header may have changed the stream's time
        // base, so timestamps are converted here.
        av_packet_rescale_ts(pkt, ctx->time_base, st->time_base);
        pkt->stream_index = st->index;
        rc = av_interleaved_write_frame(oc, pkt);
        if (rc < 0) {
            report("writing audio", rc);
            return false;
        }
    }
}

}  // namespace

bool encodeAudio(const std::vector<float>& samples, int rate, AudioFormat format,
                 const std::string& path) {
    const bool mp3 = format == AudioFormat::Mp3;
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are noise in a build log
    const AVCodec* codec = avcodec_find_encoder_by_name(mp3 ? "libmp3lame" : "aac");
    if (!codec) {
        std::fprintf(stderr, "assetgen: FFmpeg has no %s encoder\n", mp3 ? "libmp3lame" : "aac");
        return false;
    }
    AVFormatContext* oc = nullptr;
    int rc = avformat_alloc_output_context2(&oc, nullptr, mp3 ? "mp3" : "ipod", path.c_str());
    if (rc < 0 || !oc) {
        report("making the output container", rc);
        return false;
    }
    oc->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* st = avformat_new_stream(oc, nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    bool ok = st && ctx && frame && pkt;

    if (ok) {
        ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
        ctx->sample_rate = rate;
        av_channel_layout_default(&ctx->ch_layout, 1);
        ctx->bit_rate = mp3 ? 128000 : 96000;
        // One tick is one sample, which lets a frame's pts below be its plain sample position.
        ctx->time_base = AVRational{1, rate};
        ctx->flags |= AV_CODEC_FLAG_BITEXACT;
        // Such containers store the codec's setup data in the file header, so the encoder must be
        // told before it is opened.
        if (oc->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        rc = avcodec_open2(ctx, codec, nullptr);
        if (rc < 0) {
            report("opening the audio encoder", rc);
            ok = false;
        }
    }
    if (ok) {
        avcodec_parameters_from_context(st->codecpar, ctx);
        st->time_base = ctx->time_base;
        rc = avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) {
            report("opening the audio file", rc);
            ok = false;
        }
    }
    // The trailer may only be written after a successful header, so this is tracked apart from ok.
    bool headerWritten = false;
    if (ok) {
        rc = avformat_write_header(oc, nullptr);
        ok = headerWritten = rc >= 0;
        if (!ok) report("writing the audio header", rc);
    }
    if (ok) {
        // A frame size of 0 means the encoder takes any length.
        const int frameSize = ctx->frame_size > 0 ? ctx->frame_size : 1024;
        const bool smallLast = codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
        const size_t n = samples.size();
        for (size_t pos = 0; ok && pos < n; pos += frameSize) {
            const size_t left = n - pos;
            // With 2500 samples and frames of 1152, the third frame starts at 2304 with 196 left:
            // it is sent as 196 samples if the encoder allows a short last frame, otherwise as
            // 1152 with 956 zeros.
            frame->nb_samples = (left < static_cast<size_t>(frameSize) && smallLast)
                                    ? static_cast<int>(left) : frameSize;
            frame->format = ctx->sample_fmt;
            frame->sample_rate = rate;
            av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
            rc = av_frame_get_buffer(frame, 0);
            if (rc < 0) {
                report("allocating an audio frame", rc);
                ok = false;
                break;
            }
            float* out = reinterpret_cast<float*>(frame->data[0]);
            for (int i = 0; i < frame->nb_samples; ++i) {
                const size_t k = pos + i;
                out[i] = k < n ? std::clamp(samples[k], -1.0f, 1.0f) : 0.0f;
            }
            frame->pts = static_cast<int64_t>(pos);
            ok = sendAndWrite(ctx, oc, st, frame, pkt);
            // Drops this frame's buffer and clears its fields, which is why each pass sets them
            // again.
            av_frame_unref(frame);
        }
        if (ok) ok = sendAndWrite(ctx, oc, st, nullptr, pkt);
    }
    if (headerWritten) {
        rc = av_write_trailer(oc);
        if (rc < 0) {
            report("finishing the audio file", rc);
            ok = false;
        }
    }
    // Closed after the trailer, and separately, because freeing the context does not close the
    // file. The free calls below accept null pointers, so a partial setup is fine.
    if (oc->pb) avio_closep(&oc->pb);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    avformat_free_context(oc);
    return ok;
}

}  // namespace assetgen
