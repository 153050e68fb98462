/*
 * Plays a video through the video player, with a subtitle UI movie on top chosen by language. Open
 * closes any video already open, loads the subtitle movie (a missing one is only logged) and opens
 * the video file. Play starts playback. Update pumps the player, advances the subtitles only while
 * playing and then reads the playing state again. Draw draws the video, then the subtitles sized
 * to the back buffer, and puts back the device state it captured first. Close and the destructor
 * release both the video and the subtitles.
 */
#include "game/ui/SubtitledMovieScreen.h"

#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "game/audio/video/VideoPlayerInterface.h"
#include "game/ui/UiManager.h"
#include "platform/movie/Movie.h"

#include <cstdio>

namespace
{

// UI movie names are written with a backslash between folder and name.
constexpr const char* kMoviePathSeparator = "\\";

} // namespace

SubtitledMovieScreen::SubtitledMovieScreen(VideoPlayerInterface* player, UiManager* ui)
    : m_player(player), m_ui(ui)
{
}

SubtitledMovieScreen::~SubtitledMovieScreen()
{
    if (m_open)
        Close();
    m_subtitles.Release();
}

const char* SubtitledMovieScreen::SubtitleSuffix(int languageId)
{
    static const char* const kSuffixes[] = {"_NL", "_EN", "_FR", "_GE", "_SP"};
    // Language 1 gives "_EN"; -1 or 5 fall outside the table and give no suffix.
    if (languageId < 0 || languageId >= static_cast<int>(sizeof(kSuffixes) / sizeof(kSuffixes[0])))
        return "";
    return kSuffixes[languageId];
}

String SubtitledMovieScreen::SubtitlePath(const char* name, int languageId)
{
    String movie(name);
    movie.Append("_subtitles");
    movie.Append(SubtitleSuffix(languageId));
    String path(movie);
    path.Append(kMoviePathSeparator);
    path.Append(movie);
    return path;
}

void SubtitledMovieScreen::Open(const char* name, int languageId)
{
    // Opening again while open closes the previous video and drops its subtitles first.
    if (m_open)
    {
        m_player->Close();
        m_subtitles.Release();
    }
    const String subtitles = SubtitlePath(name, languageId);
    // With no UI manager there are no subtitles, and that case is logged the same way.
    m_subtitles = m_ui != nullptr ? m_ui->LoadMovie(subtitles.CStr(), false) : SharedPtr<UiMovie>();
    if (!m_subtitles)
        std::fprintf(stderr, "movie: no subtitles %s; the movie plays without\n", subtitles.CStr());
    // The sizes are reset to zero so that Draw sets the subtitles' viewport on the first frame,
    // unless the back buffer is 0x0.
    m_viewportWidth = m_viewportHeight = 0;
    String picture(name);
    picture.Append(Platform::kMovieFileExtension);
    m_player->Open(picture.CStr());
    // Playback doesn't start until Play is called, so the subtitles don't advance before then.
    m_playing = false;
    m_open = true;
}

void SubtitledMovieScreen::Play()
{
    m_player->Play();
    m_playing = true;
}

void SubtitledMovieScreen::Update(float dt)
{
    m_player->Update();
    if (m_playing && m_subtitles)
        m_subtitles->Advance(dt);
    // The state is read after the advance, so once the video stops the subtitles stop advancing
    // from the next frame on.
    m_playing = m_player->IsPlaying();
}

void SubtitledMovieScreen::Close()
{
    m_player->Close();
    m_subtitles.Release();
    m_playing = false;
    m_open = false;
}

void SubtitledMovieScreen::Draw(RenderDevice* device)
{
    // State is captured before anything is drawn and applied again afterwards, so the video and
    // subtitle drawing leave the device's state as it was. With no device, nothing is captured.
    StateSnapshot* snapshot = device != nullptr ? device->CaptureStateSnapshot() : nullptr;
    m_player->Draw();
    if (m_subtitles)
    {
        // The subtitles cover the whole back buffer, whatever its size now.
        RenderTarget* backBuffer = device != nullptr ? device->GetBackBufferTarget() : nullptr;
        if (backBuffer != nullptr &&
            (backBuffer->GetWidth() != m_viewportWidth || backBuffer->GetHeight() != m_viewportHeight))
        {
            m_viewportWidth = backBuffer->GetWidth();
            m_viewportHeight = backBuffer->GetHeight();
            UiViewport viewport;
            viewport.bufferWidth = viewport.width = m_viewportWidth;
            viewport.bufferHeight = viewport.height = m_viewportHeight;
            m_subtitles->SetViewport(viewport);
        }
        m_subtitles->Display();
    }
    if (snapshot != nullptr)
    {
        device->ApplyStateSnapshot(snapshot);
        device->DeleteStateSnapshot(snapshot);
    }
}
