/*
 * Implements MovieEncoder on libavformat and libavcodec. Open builds a WebM output with a libvpx
 * picture stream and, when the sample rate is above 0, a libvorbis stereo stream, then opens the
 * file and writes its header. WriteFrame copies the caller's I420 planes into one reused picture.
 * WriteSound buffers interleaved samples per channel until a whole encoder block is ready. Both
 * hand their frames to Encode, which drains every packet into the interleaving writer. Finish
 * flushes the encoders, writes the trailer and releases everything through Close, which the
 * destructor also calls.
 */
#include "platform/movie/MovieEncoder.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform
{

namespace
{

// Owns every libav object it holds and frees them only in Close. m_nextPicture and m_nextSample
// become the pts values in the codecs' time bases, 1/fps for pictures and 1/sampleRate for sound.
class AvMovieEncoder final : public MovieEncoder
{
public:
    // Close frees whatever Open managed to create, so an encoder left half set up by a failed Open
    // is cleaned up when CreateMovieEncoder drops it.
    ~AvMovieEncoder() override { Close(); }

    bool Open(const std::string& path, const MovieEncodeSettings& settings, std::string& error);
    bool WriteFrame(const MoviePlanes& planes) override;
    bool WriteSound(const float* samples, size_t frames) override;
    bool Finish() override;

private:
    bool OpenVideo(std::string& error);
    bool OpenAudio(std::string& error);
    // Sends a frame (null: flush) and writes every packet that comes out.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    bool EncodeSoundBlock(int samples);
    void Close();

    MovieEncodeSettings m_settings;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_sound = nullptr;
    AVPacket* m_packet = nullptr;
    // Pictures written so far, which is the next picture's pts in the 1/fps time base: at 25 fps
    // the 26th picture gets pts 25, one second in.
    int64_t m_nextPicture = 0;
    // Samples per channel already sent to the sound encoder, which is the next block's pts in the
    // 1/sampleRate time base.
    int64_t m_nextSample = 0;
    std::vector<float> m_pending[2]; // sound not yet a whole encoder block, per channel
    // Set only once the header is written; the write methods and Finish refuse to run until then,
    // because no packet may be written before the header.
    bool m_headerWritten = false;
    bool m_finished = false;
};

// Order matters: the streams are added and their encoders opened before the file is opened and the
// header written, since the header is built from each stream's codec parameters.
bool AvMovieEncoder::Open(const std::string& path, const MovieEncodeSettings& settings, std::string& error)
{
    m_settings = settings;
    // A zero or negative rate would make the 1/fps time base meaningless.
    if (settings.width == 0 || settings.height == 0 || settings.framesPerSecond <= 0)
    {
        error = "bad size or rate";
        return false;
    }
    // The container is chosen by name rather than from the path's extension, so any path gets a
    // WebM file.
    if (avformat_alloc_output_context2(&m_format, nullptr, "webm", path.c_str()) < 0 || m_format == nullptr)
    {
        error = "cannot make a WebM file";
        return false;
    }
    // Sound is optional; with sampleRate 0, m_audio stays null, and WriteSound and Finish check
    // for that.
    if (!OpenVideo(error) || (settings.sampleRate > 0 && !OpenAudio(error)))
        return false;
    m_packet = av_packet_alloc();
    // avio_open fills m_format->pb, which Close closes again whichever way the encoder ends.
    if (avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
    {
        error = "cannot write " + path;
        return false;
    }
    if (avformat_write_header(m_format, nullptr) < 0)
    {
        error = "cannot write the file header";
        return false;
    }
    m_headerWritten = true;
    return true;
}

bool AvMovieEncoder::OpenVideo(std::string& error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libvpx");
    if (codec == nullptr)
    {
        error = "no VP8 encoder";
        return false;
    }
    m_videoStream = avformat_new_stream(m_format, nullptr);
    m_video = avcodec_alloc_context3(codec);
    if (m_videoStream == nullptr || m_video == nullptr)
    {
        error = "out of memory";
        return false;
    }
    m_video->width = static_cast<int>(m_settings.width);
    m_video->height = static_cast<int>(m_settings.height);
    // YUV420P matches the MoviePlanes layout that WriteFrame copies: a full-size Y plane and
    // half-size chroma planes, rounded up.
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    m_video->time_base = AVRational{1, m_settings.framesPerSecond};
    m_video->framerate = AVRational{m_settings.framesPerSecond, 1};
    m_video->bit_rate = m_settings.videoBitRate;
    // Allows at most two seconds between key frames, for example 50 frames at 25 fps.
    m_video->gop_size = m_settings.framesPerSecond * 2;
    m_video->qmin = 0;
    m_video->qmax = 40;
    // These are libvpx private options: the "good" deadline with cpu-used 4 trades some quality
    // for encoding speed.
    av_opt_set(m_video->priv_data, "deadline", "good", 0);
    av_opt_set(m_video->priv_data, "cpu-used", "4", 0);
    // When the muxer wants global headers, the encoder must put its headers in extradata, so that
    // avcodec_parameters_from_context can copy them to the stream.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_video, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(m_videoStream->codecpar, m_video) < 0)
    {
        error = "cannot open the VP8 encoder";
        return false;
    }
    // The stream time base set here is only a request, because the muxer may choose its own while
    // writing the header; Encode rescales every packet for that reason.
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    // One picture with its own buffers is reused for every frame. av_frame_get_buffer pads each
    // line, so linesize can exceed the width.
    m_picture = av_frame_alloc();
    if (m_picture == nullptr)
        return false;
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = m_video->width;
    m_picture->height = m_video->height;
    if (av_frame_get_buffer(m_picture, 0) < 0)
    {
        error = "out of memory";
        return false;
    }
    return true;
}

bool AvMovieEncoder::OpenAudio(std::string& error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (codec == nullptr)
    {
        error = "no Vorbis encoder";
        return false;
    }
    m_audioStream = avformat_new_stream(m_format, nullptr);
    m_audio = avcodec_alloc_context3(codec);
    if (m_audioStream == nullptr || m_audio == nullptr)
    {
        error = "out of memory";
        return false;
    }
    // Vorbis takes planar floats, one buffer per channel, which is why WriteSound splits its
    // interleaved input into m_pending[0] and m_pending[1].
    m_audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_audio->sample_rate = m_settings.sampleRate;
    m_audio->bit_rate = m_settings.soundBitRate;
    // The layout is always stereo, matching the two-channel split in WriteSound and
    // EncodeSoundBlock.
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&m_audio->ch_layout, &stereo);
    m_audio->time_base = AVRational{1, m_settings.sampleRate};
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_audio, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(m_audioStream->codecpar, m_audio) < 0)
    {
        error = "cannot open the Vorbis encoder";
        return false;
    }
    m_audioStream->time_base = m_audio->time_base;
    // The frame gets no buffers here; EncodeSoundBlock allocates them for each block, because the
    // last block may be shorter than the rest.
    m_sound = av_frame_alloc();
    return m_sound != nullptr;
}

bool AvMovieEncoder::Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    for (;;)
    {
        // One frame can yield no packets or several. EAGAIN (the encoder wants more input) and EOF
        // (a flush is done) are both normal ends of the drain.
        const int received = avcodec_receive_packet(codec, m_packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        // For example, if the stream ended up with 1/1000, a picture at pts 25 in 1/25 is written
        // at 1000.
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // The writer takes the packet's data and resets it, so m_packet can be reused by the next
        // receive.
        if (av_interleaved_write_frame(m_format, m_packet) < 0)
            return false;
    }
}

bool AvMovieEncoder::WriteFrame(const MoviePlanes& planes)
{
    // The encoder may still hold a reference to the last picture's buffers; av_frame_make_writable
    // gives the frame fresh buffers in that case.
    if (!m_headerWritten || m_finished || av_frame_make_writable(m_picture) < 0)
        return false;
    // A 101x75 movie has 51x38 Cb and Cr planes.
    const uint32_t widths[3] = {m_settings.width, ChromaWidth(m_settings.width),
                                ChromaWidth(m_settings.width)};
    const uint32_t heights[3] = {m_settings.height, ChromaHeight(m_settings.height),
                                 ChromaHeight(m_settings.height)};
    // Copies row by row because the caller's pitch and the frame's linesize can differ; only the
    // visible width of each row is copied.
    for (int plane = 0; plane < 3; ++plane)
        for (uint32_t row = 0; row < heights[plane]; ++row)
            std::memcpy(m_picture->data[plane] + static_cast<ptrdiff_t>(row) * m_picture->linesize[plane],
                        planes.data[plane] + static_cast<size_t>(row) * planes.pitch[plane], widths[plane]);
    m_picture->pts = m_nextPicture++;
    return Encode(m_video, m_videoStream, m_picture);
}

// Moves the first `samples` values of each channel into a newly allocated frame and encodes it.
// Both pending vectors always grow together, so the callers check only channel 0.
bool AvMovieEncoder::EncodeSoundBlock(int samples)
{
    m_sound->nb_samples = samples;
    m_sound->format = m_audio->sample_fmt;
    m_sound->sample_rate = m_audio->sample_rate;
    // Format, rate and layout must be set before av_frame_get_buffer, which sizes the planes from
    // them.
    av_channel_layout_copy(&m_sound->ch_layout, &m_audio->ch_layout);
    if (av_frame_get_buffer(m_sound, 0) < 0)
        return false;
    for (int channel = 0; channel < 2; ++channel)
    {
        std::memcpy(m_sound->data[channel], m_pending[channel].data(),
                    sizeof(float) * static_cast<size_t>(samples));
        // Erasing from the front shifts the rest down, so what remains becomes the start of the
        // next block.
        m_pending[channel].erase(m_pending[channel].begin(), m_pending[channel].begin() + samples);
    }
    m_sound->pts = m_nextSample;
    m_nextSample += samples;
    const bool ok = Encode(m_audio, m_audioStream, m_sound);
    // Drops this frame's buffers so the next call can allocate for a different length.
    av_frame_unref(m_sound);
    return ok;
}

// frames counts stereo pairs: samples holds 2 * frames floats, alternating left and right.
bool AvMovieEncoder::WriteSound(const float* samples, size_t frames)
{
    if (!m_headerWritten || m_finished || m_audio == nullptr)
        return false;
    for (size_t i = 0; i < frames; ++i)
    {
        m_pending[0].push_back(samples[i * 2]);
        m_pending[1].push_back(samples[i * 2 + 1]);
    }
    // Uses the block length the encoder asks for, or 1024 when it reports none. With 1024 and 2500
    // pending, two blocks are encoded and 452 samples wait.
    const int block = m_audio->frame_size > 0 ? m_audio->frame_size : 1024;
    while (m_pending[0].size() >= static_cast<size_t>(block))
        if (!EncodeSoundBlock(block))
            return false;
    return true;
}

// m_finished is set first, so writes are refused even if a flush fails. Each step still runs after
// an earlier failure, and ok keeps any failure.
bool AvMovieEncoder::Finish()
{
    if (!m_headerWritten || m_finished)
        return false;
    m_finished = true;
    bool ok = Encode(m_video, m_videoStream, nullptr);
    if (m_audio != nullptr)
    {
        // The leftover partial block goes out as a shorter final frame before the sound flush.
        if (!m_pending[0].empty())
            ok = EncodeSoundBlock(static_cast<int>(m_pending[0].size())) && ok;
        // A null frame puts the encoder into draining mode; Encode then writes the delayed packets
        // until EOF.
        ok = Encode(m_audio, m_audioStream, nullptr) && ok;
    }
    ok = av_write_trailer(m_format) == 0 && ok;
    Close();
    return ok;
}

// The free functions null the pointers they are given, and m_format is nulled by hand, so a second
// Close, as the destructor makes after Finish, does nothing.
void AvMovieEncoder::Close()
{
    av_frame_free(&m_picture);
    av_frame_free(&m_sound);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    if (m_format != nullptr)
    {
        // pb is null when Open failed before avio_open. It must be closed here because
        // avformat_free_context leaves it open.
        if (m_format->pb != nullptr)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
}

} // namespace

std::unique_ptr<MovieEncoder> CreateMovieEncoder(const std::string& path, const MovieEncodeSettings& settings,
                                                 std::string& error)
{
    // Sets libav's log level for the whole process, not just this encoder.
    av_log_set_level(AV_LOG_ERROR);
    auto encoder = std::make_unique<AvMovieEncoder>();
    if (!encoder->Open(path, settings, error))
        return nullptr;
    return encoder;
}

} // namespace Platform
