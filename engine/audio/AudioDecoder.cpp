#include "engine/audio/AudioDecoder.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <mutex>
#include <unordered_map>

#include "engine/audio/FfmpegLibrary.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// FFmpeg as loaded by the first decode; only called once decodeFile has found it there.
const FfmpegLibrary& av() { return *FfmpegLibrary::get(); }

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av().av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg talks on stderr at "info" level by default; our own line says what went wrong, so
// only its fatal messages are let through (unless someone chose a level already).
void quietFfmpegOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (av().av_log_get_level() == AV_LOG_INFO) av().av_log_set_level(AV_LOG_FATAL);
    });
}

// Owns the FFmpeg objects of one decode, so every exit path frees them.
struct DecodeState {
    // Each pointer stays null until its step in Decoder::run succeeds. The FFmpeg free functions
    // accept a pointer to null, so a decode that stops halfway needs no special clean-up.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~DecodeState() {
        av().av_frame_free(&frame);
        av().av_packet_free(&packet);
        av().swr_free(&resampler);
        av().avcodec_free_context(&codec);
        av().avformat_close_input(&format);
    }
};

// Sample rates a sound may have: a damaged header's rate of millions would have the resampler
// build its filter for seconds before it refuses.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 768000;

class Decoder {
public:
    explicit Decoder(const std::string& path) : _path(path) {}

    std::shared_ptr<AudioBuffer> run(std::string& error) {
        // Only plain files: FFmpeg would otherwise read "scheme:" names, and playlists inside
        // a file, as network or other URLs.
        AVDictionary* options = nullptr;
        av().av_dict_set(&options, "protocol_whitelist", "file", 0);
        int rc = av().avformat_open_input(&_s.format, _path.c_str(), nullptr, &options);
        av().av_dict_free(&options);
        if (rc < 0) return fail(error, errorText(rc));
        rc = av().avformat_find_stream_info(_s.format, nullptr);
        if (rc < 0) return fail(error, errorText(rc));
        const AVCodec* codec = nullptr;
        _stream = av().av_find_best_stream(_s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (_stream < 0) return fail(error, _stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its audio" : "no audio in it");
        _s.codec = av().avcodec_alloc_context3(codec);
        if (!_s.codec) return fail(error, "out of memory");
        AVStream* stream = _s.format->streams[_stream];
        rc = av().avcodec_parameters_to_context(_s.codec, stream->codecpar);
        if (rc < 0) return fail(error, errorText(rc));
        _s.codec->pkt_timebase = stream->time_base;
        rc = av().avcodec_open2(_s.codec, codec, nullptr);
        if (rc < 0) return fail(error, errorText(rc));
        _s.packet = av().av_packet_alloc();
        _s.frame = av().av_frame_alloc();
        if (!_s.packet || !_s.frame) return fail(error, "out of memory");

        _out = std::make_shared<AudioBuffer>();
        while (!_full && _formatError.empty() && (rc = av().av_read_frame(_s.format, _s.packet)) >= 0) {
            if (_s.packet->stream_index == _stream) {
                if (av().avcodec_send_packet(_s.codec, _s.packet) < 0) ++_damaged;  // skip it, go on
                else receiveFrames();
            }
            av().av_packet_unref(_s.packet);
        }
        if (rc < 0 && rc != AVERROR_EOF) ++_damaged;  // a read error ends the file early
        if (!_full && _formatError.empty() && av().avcodec_send_packet(_s.codec, nullptr) >= 0) receiveFrames();
        drainResampler();

        if (!_formatError.empty()) return fail(error, _formatError);
        if (_out->frameCount() == 0) return fail(error, _damaged ? "every packet is damaged" : "no sound in it");
        if (_damaged) log("AudioDecoder: %s: skipped %d damaged parts", _path.c_str(), _damaged);
        if (_full) log("AudioDecoder: %s is longer than %.0f s; cut there", _path.c_str(), AudioDecoder::kMaxSeconds);
        return _out;
    }

private:
    std::shared_ptr<AudioBuffer> fail(std::string& error, const std::string& why) {
        error = why;
        return nullptr;
    }

    // Takes frames until the codec asks for more input (EAGAIN) or is drained (EOF); one packet
    // may give none or several. Emptying the codec here lets it accept the next packet.
    void receiveFrames() {
        for (;;) {
            int rc = av().avcodec_receive_frame(_s.codec, _s.frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                ++_damaged;
                return;
            }
            convert(_s.frame);
            av().av_frame_unref(_s.frame);
            if (_full || !_formatError.empty()) return;
        }
    }

    // The resampler is made from the first frame, whose format is the one that counts (the
    // stream's parameters are not always known before decoding starts).
    bool makeResampler(const AVFrame* frame) {
        AVChannelLayout in;
        // Without a known channel order, FFmpeg's default layout for the count is used: 2 channels
        // become stereo, and a count of 0 is treated as mono.
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels == 0) {
            av().av_channel_layout_default(&in, frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels : 1);
        } else if (av().av_channel_layout_copy(&in, &frame->ch_layout) < 0) {
            return false;
        }
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        int rc = av().swr_alloc_set_opts2(&_s.resampler, &out, AV_SAMPLE_FMT_S16, AudioBuffer::kSampleRate, &in,
                                     static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        // Read before the uninit below, which resets the layout. The resampler holds its own copy
        // of it by then.
        int inChannels = in.nb_channels;
        av().av_channel_layout_uninit(&in);
        if (rc < 0 || !_s.resampler) return false;
        if (inChannels == 1) {
            // Mono goes to both sides at full level (FFmpeg's default would lower it by 3 dB).
            const double both[2] = {1.0, 1.0};
            // The matrix has to be set before swr_init, which would otherwise build the default
            // one.
            if (av().swr_set_matrix(_s.resampler, both, 1) < 0) return false;
        }
        // These are the frame's own values, not the substitutes chosen above, so that convert
        // compares later frames like for like.
        _inFormat = frame->format;
        _inRate = frame->sample_rate;
        _inChannels = frame->ch_layout.nb_channels;
        return av().swr_init(_s.resampler) >= 0;
    }

    void convert(const AVFrame* frame) {
        if (!_s.resampler) {
            if (frame->sample_rate < kLowestRate || frame->sample_rate > kHighestRate) {
                _formatError = "unsupported sample rate " + std::to_string(frame->sample_rate);
                return;
            }
            if (!makeResampler(frame)) {
                // A resampler that did not initialise must never convert: FFmpeg aborts the
                // process on one whose rates it refused.
                av().swr_free(&_s.resampler);
                _formatError = "unsupported sample format";
                return;
            }
        } else if (frame->format != _inFormat || frame->sample_rate != _inRate ||
                   frame->ch_layout.nb_channels != _inChannels) {
            ++_damaged;  // a mid-stream format change: such parts are dropped
            return;
        }
        append(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    }

    // Grows the output by the most the resampler could give, converts straight into the new space,
    // then trims to what was made. With room for 2400 frames and 2304 made, the vector grows by
    // 4800 values and is cut back to 4608 new ones. A failed conversion adds nothing.
    void append(const uint8_t** in, int inFrames) {
        int room = av().swr_get_out_samples(_s.resampler, inFrames);
        if (room <= 0) return;
        size_t old = _out->samples.size();
        _out->samples.resize(old + static_cast<size_t>(room) * AudioBuffer::kChannels);
        // Taken after the resize, which may move the storage. Packed 16-bit output has a single
        // plane, so one pointer is enough.
        uint8_t* dest = reinterpret_cast<uint8_t*>(_out->samples.data() + old);
        int made = av().swr_convert(_s.resampler, &dest, room, in, inFrames);
        _out->samples.resize(old + static_cast<size_t>(made > 0 ? made : 0) * AudioBuffer::kChannels);
        // 600 s * 44100 * 2 channels gives 52,920,000 values, about 106 MB. The check follows each
        // conversion, so the excess to cut off is at most one conversion's output.
        size_t limit = static_cast<size_t>(AudioDecoder::kMaxSeconds * AudioBuffer::kSampleRate) * AudioBuffer::kChannels;
        if (_out->samples.size() >= limit) {
            _out->samples.resize(limit);
            _full = true;
        }
    }

    void drainResampler() {
        // Null input flushes the samples the resampler holds for its filter; without this the end
        // of the sound would be lost.
        if (_s.resampler && !_full) append(nullptr, 0);
        // Growing frame by frame can leave spare capacity, which a cached sound would hold for as
        // long as it lives.
        _out->samples.shrink_to_fit();
    }

    std::string _path;
    DecodeState _s;
    int _stream = -1;
    int _inFormat = -1, _inRate = 0, _inChannels = 0;
    int _damaged = 0;
    bool _full = false;
    std::string _formatError;
    std::shared_ptr<AudioBuffer> _out;
};

// The mutex guards sounds, whose keys are the full paths returned by cacheKey.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const AudioBuffer>> sounds;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string cacheKey(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

std::shared_ptr<const AudioBuffer> AudioDecoder::decodeFile(const std::string& path) {
    // Must come first: av() dereferences the same pointer without checking it.
    if (!FfmpegLibrary::get()) {
        log("AudioDecoder: cannot decode %s: FFmpeg is not available", path.c_str());
        return nullptr;
    }
    quietFfmpegOnce();
    std::string error;
    std::shared_ptr<const AudioBuffer> sound = Decoder(path).run(error);
    if (!sound) log("AudioDecoder: cannot decode %s: %s", path.c_str(), error.c_str());
    return sound;
}

std::shared_ptr<const AudioBuffer> AudioDecoder::load(const std::string& path) {
    std::string full = cacheKey(path);
    if (full.empty()) {
        log("AudioDecoder: no such sound file: %s", path.c_str());
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(cache().mutex);
        auto it = cache().sounds.find(full);
        if (it != cache().sounds.end()) return it->second;
    }
    // Decoded outside the lock: a long file must not hold up look-ups of others.
    std::shared_ptr<const AudioBuffer> sound = decodeFile(full);
    if (!sound) return nullptr;
    std::lock_guard<std::mutex> lock(cache().mutex);
    // If another caller stored this path during the decode, emplace keeps that entry and this
    // result is dropped, so both callers share one buffer.
    auto inserted = cache().sounds.emplace(full, sound);
    return inserted.first->second;
}

bool AudioDecoder::isCached(const std::string& path) {
    std::string full = cacheKey(path);
    std::lock_guard<std::mutex> lock(cache().mutex);
    // An empty key means the file was not found; load never stores one.
    return !full.empty() && cache().sounds.count(full) != 0;
}

void AudioDecoder::uncache(const std::string& path) {
    std::string full = cacheKey(path);
    std::lock_guard<std::mutex> lock(cache().mutex);
    cache().sounds.erase(full);
}

void AudioDecoder::purgeCache() {
    std::lock_guard<std::mutex> lock(cache().mutex);
    // A load that is still decoding can add its sound after this.
    cache().sounds.clear();
}

}  // namespace engine
