/*
 * Plays a movie file through FFmpeg's libraries. OpenMovie builds an AvMovie, and its Open first
 * reads the whole file once to count picture packets, then reopens it and sets up the picture
 * decoder and, where it can, a sound resampler and a stream voice. DecodeFrame uses the clock to
 * work out which frame is due, decodes pictures up to it while dropping those it passes, and
 * copies or converts the last one into the caller's Y, Cb and Cr planes. ReadPicture and
 * ReadPacket share one packet reader: picture packets wait in a queue, while sound packets are
 * decoded at once, turned into 16-bit stereo and handed to the output in blocks. Seek returns to
 * the stream start and decodes forward to just before the target, with the sound muted.
 */
#include "platform/movie/Movie.h"
#include "platform/sound/SoundSystem.h"

// The FFmpeg headers declare C functions, so they need C linkage here or the calls would not link.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

namespace Platform
{

namespace
{

// Movie sound goes to the output as 16-bit stereo at the movie's own rate.
constexpr int kSoundChannels = 2;
// A frame counts as due this close before its time, so that a clock landing
// on the frame time itself is not missed by a rounding step.
constexpr double kDueSlack = 1e-6;
// How far the sound is read ahead of the picture, at most kMaxWaitingPictures
// pictures ahead, and handed to the output in blocks of kSoundChunkFrames.
constexpr double kSoundLeadSeconds = 0.3;
constexpr size_t kMaxWaitingPictures = 64;
// With 2 channels, HandleSoundPacket flushes once 4096 × 2 = 8192 samples are held; at 48000 Hz
// that is about 85 ms of sound.
constexpr size_t kSoundChunkFrames = 4096;

// Gives steady, monotonic seconds from an arbitrary epoch. Only differences matter, because
// IsFrameDue and DecodeFrame compare its readings against m_start, which is taken from the same
// clock.
class SystemMovieClock final : public MovieClock
{
public:
    double GetSeconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// The buffer starts zeroed, so the text stays terminated whatever av_strerror writes into it.
std::string AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Each deleter passes the address of its own copy of the pointer because the FFmpeg free functions
// take a pointer to a pointer. unique_ptr calls them only for non-null pointers.
struct FormatCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleCloser
{
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResampleCloser
{
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleCloser>;
using ResamplePtr = std::unique_ptr<SwrContext, ResampleCloser>;

// avformat_open_input frees its own context when it fails, so raw is wrapped only after success.
// If stream probing then fails, returning null lets FormatPtr close the input.
FormatPtr OpenInput(const std::string& path, std::string& error)
{
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (opened < 0)
    {
        error = AvErrorText(opened);
        return nullptr;
    }
    FormatPtr format(raw);
    const int found = avformat_find_stream_info(format.get(), nullptr);
    if (found < 0)
    {
        error = AvErrorText(found);
        return nullptr;
    }
    return format;
}

// On any of the three failures the returned pointer is null, and a context allocated on the way is
// freed by CodecPtr as it goes out of scope.
CodecPtr OpenDecoder(const AVStream* stream, std::string& error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr)
    {
        error = "no decoder for its codec";
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
    {
        error = "cannot set up its decoder";
        return nullptr;
    }
    const int opened = avcodec_open2(context.get(), codec, nullptr);
    if (opened < 0)
    {
        error = AvErrorText(opened);
        return nullptr;
    }
    return context;
}

// m_frameNumber counts the frames handed out so far. m_frame may hold the next picture in advance,
// which m_pictureWaiting tells. Sound flows alongside: packets are converted into m_samples and
// flushed to m_sound in blocks.
class AvMovie final : public Movie
{
public:
    AvMovie(std::string path, const MovieClock& clock, SoundSystem* sound)
        : m_path(std::move(path)), m_clock(clock), m_sound(sound)
    {
    }
    // The stream voice is closed only if Open managed to open it.
    ~AvMovie() override
    {
        if (m_soundOpen && m_sound != nullptr)
            m_sound->CloseStreamVoice();
    }

    bool Open(std::string& error);

    const MovieInfo& GetInfo() const override { return m_info; }
    bool IsFrameDue() const override;
    MovieFrameResult DecodeFrame(const MoviePlanes& planes) override;
    uint32_t GetFrameNumber() const override { return m_frameNumber; }
    bool Seek(uint32_t frame) override;

private:
    // The next decoded picture into m_frame; false at the end of the stream
    // or when it stops decoding.
    bool ReadPicture();
    // Reads one packet: a picture waits in m_videoPackets, sound is decoded
    // and queued. False at the end of the file.
    bool ReadPacket();
    void ReadSoundAhead();
    void HandleSoundPacket(const AVPacket* packet);
    void FlushSound();
    bool CopyPicture(const MoviePlanes& planes);
    void Fail(const char* what);

    std::string m_path;
    const MovieClock& m_clock;
    SoundSystem* m_sound;
    MovieInfo m_info;

    FormatPtr m_format;
    CodecPtr m_video;
    CodecPtr m_audio;
    // -1 means no stream. When the sound cannot be decoded, m_audioStream is set back to -1, so
    // ReadPacket then drops sound packets.
    int m_videoStream = -1;
    int m_audioStream = -1;
    FramePtr m_frame;
    FramePtr m_soundFrame;
    ScalePtr m_scale;
    ResamplePtr m_resample;
    // Picture packets read while the sound is being read ahead. ReadPicture consumes them before
    // it reads the file again.
    std::deque<PacketPtr> m_videoPackets;
    // Set by ReadPacket when reading fails; only Seek clears it.
    bool m_endOfFile = false;
    // Sound converted but not yet handed to the output, and how much sound
    // (in seconds of the movie) has been converted so far.
    std::vector<int16_t> m_samples;
    double m_soundQueuedSeconds = 0.0;
    // True only once both the resampler and the stream voice are open. Seek clears it for a while
    // so that sound decoded during the seek is thrown away.
    bool m_soundOpen = false;
    bool m_soundDropReported = false;
    // The decoder has been sent the null packet. After that, EAGAIN means it has nothing more to
    // give.
    bool m_videoFlushed = false;
    // Sticky: once set, DecodeFrame, ReadPicture and Seek all report failure.
    bool m_failed = false;

    // m_frame holds the picture of frame m_frameNumber + 1, not yet handed out.
    bool m_pictureWaiting = false;
    uint32_t m_frameNumber = 0;
    // When frame 1 was (or counts as having been) decoded.
    double m_start = 0.0;
};

bool AvMovie::Open(std::string& error)
{
    // A first pass counts the picture packets: the container's own frame
    // count is often missing.
    {
        // The scan context is closed at the end of this block, so the real reading below starts
        // again from the beginning of the file.
        FormatPtr scan = OpenInput(m_path, error);
        if (!scan)
            return false;
        const int video = av_find_best_stream(scan.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video < 0)
        {
            error = "no picture";
            return false;
        }
        PacketPtr packet(av_packet_alloc());
        uint32_t count = 0;
        while (av_read_frame(scan.get(), packet.get()) >= 0)
        {
            if (packet->stream_index == video)
                ++count;
            av_packet_unref(packet.get());
        }
        // The frame count is the number of picture packets seen in the scan.
        m_info.frameCount = count;
    }

    m_format = OpenInput(m_path, error);
    if (!m_format)
        return false;
    m_videoStream = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream < 0)
    {
        error = "no picture";
        return false;
    }
    const AVStream* video = m_format->streams[m_videoStream];
    m_video = OpenDecoder(video, error);
    if (!m_video)
        return false;
    // The average rate is preferred, with r_frame_rate as the fallback; for example 30000/1001
    // gives about 29.97 frames per second.
    AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
    {
        error = "no frame rate";
        return false;
    }
    m_info.framesPerSecond = av_q2d(rate);
    // A negative size from the decoder clamps to 0, which the check below rejects.
    m_info.width = static_cast<uint32_t>(std::max(0, m_video->width));
    m_info.height = static_cast<uint32_t>(std::max(0, m_video->height));
    if (m_info.width == 0 || m_info.height == 0 || m_info.frameCount == 0)
    {
        error = "no frames";
        return false;
    }

    // The video stream is passed as the related stream, so the sound stream chosen belongs with
    // the picture.
    m_audioStream = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, m_videoStream, nullptr, 0);
    if (m_audioStream >= 0)
    {
        std::string soundError;
        m_audio = OpenDecoder(m_format->streams[m_audioStream], soundError);
        if (!m_audio)
        {
            // Sound that cannot be decoded is not fatal: the movie opens without it.
            std::fprintf(stderr, "movie: %s: its sound cannot be decoded (%s); it plays without\n",
                         m_path.c_str(), soundError.c_str());
            m_audioStream = -1;
        }
    }
    m_info.hasSound = m_audioStream >= 0;

    m_frame.reset(av_frame_alloc());
    m_soundFrame.reset(av_frame_alloc());
    if (!m_frame || !m_soundFrame)
    {
        error = "out of memory";
        return false;
    }

    if (m_info.hasSound)
    {
        if (m_sound == nullptr)
        {
            std::fprintf(stderr, "movie: %s: no sound output; its sound is dropped\n", m_path.c_str());
            m_soundDropReported = true;
        }
        else
        {
            SwrContext* raw = nullptr;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            // Converts from the decoder's layout and sample format to interleaved signed 16-bit
            // stereo at the same rate, so the rate is not changed.
            const int made = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, m_audio->sample_rate,
                                                 &m_audio->ch_layout, m_audio->sample_fmt,
                                                 m_audio->sample_rate, 0, nullptr);
            // raw is wrapped before the checks, so any context that was made is freed by reset()
            // when setup fails.
            m_resample.reset(raw);
            if (made < 0 || swr_init(m_resample.get()) < 0)
                m_resample.reset();
            else
                m_soundOpen =
                    m_sound->OpenStreamVoice(m_audio->sample_rate, kSoundChannels) == SoundResult::Ok;
            // Reached when either the resampler or OpenStreamVoice failed; in both cases
            // m_soundOpen stays false and sound packets are dropped.
            if (!m_soundOpen)
            {
                std::fprintf(stderr, "movie: %s: the sound output takes no stream; its sound is dropped\n",
                             m_path.c_str());
                m_soundDropReported = true;
            }
        }
    }

    // The first picture must decode, or the file is not a movie we can play.
    if (!ReadPicture())
    {
        error = m_failed ? "its picture cannot be decoded" : "no frames";
        return false;
    }
    // The first picture stays in m_frame and is handed out as frame 1 by the first DecodeFrame.
    m_pictureWaiting = true;
    return true;
}

// Only the first failure is printed; later calls just keep the flag set.
void AvMovie::Fail(const char* what)
{
    if (!m_failed)
        std::fprintf(stderr, "movie: %s: %s after frame %u\n", m_path.c_str(), what, m_frameNumber);
    m_failed = true;
}

// Packets from any other stream are freed when packet goes out of scope. Sound packets are decoded
// right away, so the sound buffer can grow while pictures wait.
bool AvMovie::ReadPacket()
{
    if (m_endOfFile)
        return false;
    PacketPtr packet(av_packet_alloc());
    if (!packet || av_read_frame(m_format.get(), packet.get()) < 0)
    {
        // End of file (or a file cut short): the sound still held goes out.
        m_endOfFile = true;
        FlushSound();
        return false;
    }
    if (packet->stream_index == m_videoStream)
        m_videoPackets.push_back(std::move(packet));
    else if (packet->stream_index == m_audioStream)
        HandleSoundPacket(packet.get());
    return true;
}

// Asks the decoder for a frame first and feeds it only on EAGAIN, one queued packet at a time. At
// end of file it drains the decoder until AVERROR_EOF.
bool AvMovie::ReadPicture()
{
    if (m_failed)
        return false;
    for (;;)
    {
        const int received = avcodec_receive_frame(m_video.get(), m_frame.get());
        if (received == 0)
            return true;
        if (received == AVERROR_EOF)
            return false;
        if (received != AVERROR(EAGAIN))
        {
            Fail("the picture stopped decoding");
            return false;
        }
        if (m_videoFlushed)
            return false;
        if (m_videoPackets.empty() && !ReadPacket())
        {
            if (!m_endOfFile)
                continue;
            // Drain what the decoder holds.
            avcodec_send_packet(m_video.get(), nullptr);
            m_videoFlushed = true;
            continue;
        }
        // ReadPacket succeeded but read sound or another stream, so no picture packet is queued
        // yet; read again.
        if (m_videoPackets.empty())
            continue;
        const int sent = avcodec_send_packet(m_video.get(), m_videoPackets.front().get());
        m_videoPackets.pop_front();
        if (sent < 0 && sent != AVERROR(EAGAIN))
        {
            Fail("the picture stopped decoding");
            return false;
        }
    }
}

// Example: at 25 frames per second with frame 50 shown, showing is 2.0 s. Packets are read until
// 2.3 s of sound has been converted, 64 picture packets are waiting, or the file ends.
void AvMovie::ReadSoundAhead()
{
    // The sound runs this far ahead of the picture on show, so the output
    // never runs dry between two frames; the pictures read on the way wait.
    const double showing = m_frameNumber / m_info.framesPerSecond;
    while (m_soundOpen && !m_endOfFile && m_soundQueuedSeconds < showing + kSoundLeadSeconds &&
           m_videoPackets.size() < kMaxWaitingPictures)
        ReadPacket();
}

// A packet the decoder refuses is dropped. Every frame it yields is converted and appended to
// m_samples.
void AvMovie::HandleSoundPacket(const AVPacket* packet)
{
    if (!m_soundOpen || !m_resample)
        return;
    if (avcodec_send_packet(m_audio.get(), packet) < 0)
        return;
    while (avcodec_receive_frame(m_audio.get(), m_soundFrame.get()) == 0)
    {
        // swr_get_out_samples gives an upper bound on the output frames. The buffer grows by that
        // much and then shrinks to what was actually converted; for example, a room of 1024 adds
        // 2048 int16 values.
        const int room = swr_get_out_samples(m_resample.get(), m_soundFrame->nb_samples);
        if (room > 0)
        {
            const size_t held = m_samples.size();
            m_samples.resize(held + static_cast<size_t>(room) * kSoundChannels);
            // Interleaved 16-bit output is a single plane, so one pointer is enough.
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_samples.data() + held)};
            const int converted = swr_convert(m_resample.get(), out, room,
                                              const_cast<const uint8_t**>(m_soundFrame->extended_data),
                                              m_soundFrame->nb_samples);
            m_samples.resize(held + static_cast<size_t>(std::max(0, converted)) * kSoundChannels);
            // For example, 1024 converted frames at 48000 Hz add about 0.0213 s, the figure
            // ReadSoundAhead compares against the picture time.
            m_soundQueuedSeconds += static_cast<double>(std::max(0, converted)) / m_audio->sample_rate;
        }
        av_frame_unref(m_soundFrame.get());
    }
    // Few large buffers rather than many small ones.
    if (m_samples.size() >= kSoundChunkFrames * kSoundChannels)
        FlushSound();
}

// QueueStreamSamples is given a count of frames (stereo pairs), not int16 values. The buffer is
// cleared even when sound is closed, so it never keeps growing.
void AvMovie::FlushSound()
{
    if (m_soundOpen && !m_samples.empty())
        m_sound->QueueStreamSamples(m_samples.data(), m_samples.size() / kSoundChannels);
    m_samples.clear();
}

// Frame n + 1 is due at m_start + n / fps. For example, at 25 fps with 3 frames shown, frame 4 is
// due 0.12 s after m_start.
bool AvMovie::IsFrameDue() const
{
    if (m_frameNumber == 0)
        return true;
    return m_clock.GetSeconds() + kDueSlack >= m_start + m_frameNumber / m_info.framesPerSecond;
}

// The first call sets m_start. due = floor(elapsed × fps) + 1, capped at frameCount and raised to
// at least the next frame. For example, at 25 fps with 0.5 s elapsed and 5 frames shown, due is
// 13: frames 6 to 12 are decoded and dropped, and 13 is copied.
MovieFrameResult AvMovie::DecodeFrame(const MoviePlanes& planes)
{
    if (m_failed)
        return MovieFrameResult::Failed;
    const double now = m_clock.GetSeconds();
    if (m_frameNumber == 0)
        m_start = now;
    // The frame whose time has come, at least the next one, at most the last.
    const double elapsed = std::max(0.0, now - m_start + kDueSlack);
    uint32_t due = static_cast<uint32_t>(
        std::min<double>(std::floor(elapsed * m_info.framesPerSecond) + 1.0, m_info.frameCount));
    due = std::max(due, m_frameNumber + 1);
    while (m_frameNumber < due)
    {
        if (!m_pictureWaiting && !ReadPicture())
        {
            if (!m_failed)
                Fail("the stream ended early");
            return MovieFrameResult::Failed;
        }
        m_pictureWaiting = false;
        ++m_frameNumber;
        if (m_frameNumber < due)
            av_frame_unref(m_frame.get());
    }
    const bool copied = CopyPicture(planes);
    av_frame_unref(m_frame.get());
    // Sound is read ahead after the copy, with m_frameNumber already advanced, so its target is
    // measured from the frame just handed out.
    ReadSoundAhead();
    if (!copied)
    {
        Fail("a picture could not be converted");
        return MovieFrameResult::Failed;
    }
    return MovieFrameResult::Decoded;
}

// When any plane pointer is null the caller wants no pixels, and this counts as success, so frames
// still advance with the clock. Otherwise a 4:2:0 picture at the movie's size is copied row by
// row, since the two sides' pitches may differ.
bool AvMovie::CopyPicture(const MoviePlanes& planes)
{
    if (planes.data[0] == nullptr || planes.data[1] == nullptr || planes.data[2] == nullptr)
        return true;
    const AVFrame* frame = m_frame.get();
    const uint32_t width = m_info.width;
    const uint32_t height = m_info.height;
    if (frame->format == AV_PIX_FMT_YUV420P && static_cast<uint32_t>(frame->width) == width &&
        static_cast<uint32_t>(frame->height) == height)
    {
        const uint32_t widths[3] = {width, ChromaWidth(width), ChromaWidth(width)};
        const uint32_t heights[3] = {height, ChromaHeight(height), ChromaHeight(height)};
        // Our planes are Y, Cb, Cr; the decoder's are Y, U (Cb), V (Cr).
        for (int plane = 0; plane < 3; ++plane)
            for (uint32_t row = 0; row < heights[plane]; ++row)
                std::memcpy(planes.data[plane] + static_cast<size_t>(row) * planes.pitch[plane],
                            frame->data[plane] + static_cast<ptrdiff_t>(row) * frame->linesize[plane],
                            widths[plane]);
        return true;
    }
    // Other layouts and sizes are converted to I420 at the movie's size.
    m_scale.reset(sws_getCachedContext(m_scale.release(), frame->width, frame->height,
                                       static_cast<AVPixelFormat>(frame->format), static_cast<int>(width),
                                       static_cast<int>(height), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr));
    if (!m_scale)
        return false;
    // sws_scale takes up to four planes; only three are used for I420.
    uint8_t* const destination[4] = {planes.data[0], planes.data[1], planes.data[2], nullptr};
    const int pitches[4] = {static_cast<int>(planes.pitch[0]), static_cast<int>(planes.pitch[1]),
                            static_cast<int>(planes.pitch[2]), 0};
    // sws_scale returns the height of the output it wrote, so a positive value means the picture
    // was written.
    return sws_scale(m_scale.get(), frame->data, frame->linesize, 0, frame->height, destination, pitches) > 0;
}

// Valid targets run from 1 to frameCount. Example: Seek(10) goes back to the stream start, decodes
// and drops 9 pictures, and leaves m_frameNumber at 9, so the next DecodeFrame produces frame 10.
bool AvMovie::Seek(uint32_t frame)
{
    if (m_failed || frame == 0 || frame > m_info.frameCount)
        return false;
    const AVStream* stream = m_format->streams[m_videoStream];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (av_seek_frame(m_format.get(), m_videoStream, start, AVSEEK_FLAG_BACKWARD) < 0)
    {
        Fail("the stream could not be positioned");
        return false;
    }
    avcodec_flush_buffers(m_video.get());
    if (m_audio)
        avcodec_flush_buffers(m_audio.get());
    m_videoFlushed = false;
    m_endOfFile = false;
    m_videoPackets.clear();
    m_samples.clear();
    m_pictureWaiting = false;
    av_frame_unref(m_frame.get());
    // From the start, decode up to the frame before the target: a picture
    // depends on those before it. The sound of the frames passed is not
    // played.
    const bool sound = m_soundOpen;
    m_soundOpen = false;
    m_frameNumber = 0;
    bool ok = true;
    // Muting m_soundOpen makes HandleSoundPacket ignore the sound read while decoding forward.
    while (m_frameNumber + 1 < frame && (ok = ReadPicture()))
    {
        av_frame_unref(m_frame.get());
        ++m_frameNumber;
    }
    m_soundOpen = sound;
    // Sound time restarts at the position reached, so ReadSoundAhead measures its lead from there.
    m_soundQueuedSeconds = m_frameNumber / m_info.framesPerSecond;
    if (!ok)
    {
        Fail("the stream could not be positioned");
        return false;
    }
    // The target frame is due now.
    m_start = m_clock.GetSeconds() - m_frameNumber / m_info.framesPerSecond;
    if (m_frameNumber == 0)
        m_start = m_clock.GetSeconds();
    return true;
}

} // namespace

// The static is built once and shared by every movie opened without its own clock.
const MovieClock& GetSystemMovieClock()
{
    static const SystemMovieClock clock;
    return clock;
}

// Sets FFmpeg's global log level to errors only. On failure it returns null with error filled in.
// The movie keeps a reference to the clock, so a caller's clock must outlive the movie.
std::unique_ptr<Movie> OpenMovie(const std::string& path, const MovieClock* clock, SoundSystem* sound,
                                 std::string& error)
{
    av_log_set_level(AV_LOG_ERROR);
    auto movie = std::make_unique<AvMovie>(path, clock != nullptr ? *clock : GetSystemMovieClock(), sound);
    if (!movie->Open(error))
        return nullptr;
    return movie;
}

} // namespace Platform
