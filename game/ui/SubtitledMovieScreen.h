#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/ui/MovieScreen.h"

class UiManager;
class UiMovie;
class VideoPlayerInterface;

// The movie screen: the picture and sound from the video player, the
// subtitles from a UI movie in the player's language drawn over it. The
// subtitle movie's own timeline carries the timing: it advances by the same
// frame times as the picture, only while the picture plays.
//
// Files, for a movie name n and language index L: the picture n plus the
// movie file extension (the player finds it in its folder), the subtitles the
// UI movie s<separator>s with s = n + "_subtitles" + SubtitleSuffix(L). A
// subtitle movie that cannot be loaded leaves the picture playing without.
class SubtitledMovieScreen final : public MovieScreen
{
public:
    // Neither is owned; both outlive the screen.
    SubtitledMovieScreen(VideoPlayerInterface* player, UiManager* ui);
    ~SubtitledMovieScreen() override;

    // The subtitle suffix of a language index: 0 "_NL", 1 "_EN", 2 "_FR",
    // 3 "_GE", 4 "_SP"; any other index has none ("").
    static const char* SubtitleSuffix(int languageId);
    // The UI movie path of the subtitles of a movie.
    static String SubtitlePath(const char* name, int languageId);

    void Open(const char* name, int languageId) override;
    void Play() override;
    void Update(float dt) override;
    bool IsPlaying() const override { return m_playing; }
    void Close() override;
    void Draw(RenderDevice* device) override;

    bool IsOpen() const { return m_open; }
    bool HasSubtitles() const { return static_cast<bool>(m_subtitles); }

private:
    VideoPlayerInterface* m_player;
    UiManager* m_ui;
    SharedPtr<UiMovie> m_subtitles;
    bool m_playing = false;
    bool m_open = false;
    // The back-buffer size the subtitles were last fitted to.
    uint32_t m_viewportWidth = 0;
    uint32_t m_viewportHeight = 0;
};
