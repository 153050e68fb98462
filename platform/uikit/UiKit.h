#pragma once

#include "platform/uikit/UiFunction.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class GpuDevice;
class UiMovieDef;
class UiMovieView;
class UiRenderer;
class UiTranslator;

struct UiKitSettings
{
    // The data folder: movies under "ui/<folder>/<file>.uimovie", the fonts
    // under "fonts/".
    std::string dataFolder;
};

// The UI kit: loads movie files, holds the functions registered per movie,
// the fonts and the renderer every view draws with. One per process; main
// thread only. Views keep their definition alive, the definition the kit
// reference; the kit outlives them.
class UiKit
{
public:
    explicit UiKit(UiKitSettings settings);
    ~UiKit();
    UiKit(const UiKit&) = delete;
    UiKit& operator=(const UiKit&) = delete;

    // Makes the renderer on the device (shaders, the glyph page) and loads
    // the fonts. False leaves the kit without a renderer: movies still load
    // and run but draw nothing. A second call replaces the renderer.
    bool InitRenderer(GpuDevice* device);
    bool HasRenderer() const { return m_renderer != nullptr; }
    UiRenderer* GetRenderer() const { return m_renderer.get(); }
    // Device loss and reset: the renderer releases its device objects, then
    // makes them again; views go on drawing without being reloaded.
    void OnDeviceLost();
    void OnDeviceReset();

    // Loads the movie of a relative name ("menu\\menu", "loadingScreen/loadingScreen";
    // either separator; one name alone means the folder and file of that name).
    // A missing or damaged file is reported by name on standard error and gives
    // a definition that is not loaded.
    std::shared_ptr<UiMovieDef> LoadMovieDef(std::string_view relativeName);
    // LoadMovieDef, translator set, then a view with its first frame made.
    std::shared_ptr<UiMovieView> LoadMovie(std::string_view relativeName,
                                           std::shared_ptr<UiTranslator> translator = nullptr);

    // Functions of a movie (by its file name, "gameUI"), called by Invoke
    // with the function's path without "_root." ("SetTileProperties",
    // "actionFrame.SetHighlight"). A second registration replaces the first.
    void RegisterFunction(const std::string& movie, const std::string& path, UiFunction function);
    const UiFunction* FindFunction(std::string_view movie, std::string_view path) const;

    // For scripted input in tests: FindClickPoint on each view LoadMovie made
    // or TrackView was given that is still alive, the latest first; views of
    // the movie named skippedMovie (one not shown now) are passed over, and
    // in a view showing the modal clip only its buttons are found.
    bool FindClickPoint(std::string_view pathEnd, float& x, float& y, std::string_view skippedMovie = {},
                        std::string_view modalClip = {});
    // Lets FindClickPoint see a view made from a definition directly.
    void TrackView(const std::shared_ptr<UiMovieView>& view);

    const UiKitSettings& GetSettings() const { return m_settings; }
    // The file a relative movie name is read from.
    std::string GetMoviePath(std::string_view relativeName) const;

private:
    UiKitSettings m_settings;
    std::unique_ptr<UiRenderer> m_renderer;
    std::map<std::string, std::map<std::string, UiFunction, std::less<>>, std::less<>> m_functions;
    std::vector<std::weak_ptr<UiMovieView>> m_views;
};

} // namespace Platform
