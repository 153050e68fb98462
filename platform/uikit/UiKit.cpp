/*
 * Loads UI movies from the data folder and keeps the kit-wide state they use: the renderer, weak
 * references to the views it made, and C++ functions registered per movie. Names pass through
 * NormaliseName before they become paths under "<dataFolder>/ui", and a movie that fails to read
 * or parse still yields a definition, with no data, after a message on standard error.
 * FindClickPoint searches the tracked views newest first.
 */
#include "platform/uikit/UiKit.h"

#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiMovieView.h"
#include "platform/uikit/UiRenderer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Platform
{
namespace
{

// Movie files are small; a larger file is refused before it is read.
constexpr std::streamoff kMaxMovieFileBytes = 64 << 20;

// "menu\\menu" and "menu/menu" name the same file; "menu" alone names it too.
std::string NormaliseName(std::string_view relativeName)
{
    // Example: "\\menu" becomes "/menu", loses its leading slash, and as a bare name doubles to
    // "menu/menu".
    std::string name(relativeName);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    while (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    if (name.find('/') == std::string::npos)
        name = name + "/" + name;
    return name;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    // Opening at the end lets tellg give the size without reading.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
    {
        error = "the file cannot be opened";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxMovieFileBytes)
    {
        error = "the file's size is out of range";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    // An empty file skips the read and yields no bytes, leaving ReadUiMovie to judge it.
    if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), size))
    {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

} // namespace

UiKit::UiKit(UiKitSettings settings) : m_settings(std::move(settings)) {}

UiKit::~UiKit() = default;

bool UiKit::InitRenderer(GpuDevice* device)
{
    // The old renderer is destroyed before the new one is made; on failure m_renderer stays empty.
    m_renderer.reset();
    std::string error;
    m_renderer = UiRenderer::Create(device, m_settings.dataFolder + "/fonts", error);
    if (!m_renderer)
    {
        std::fprintf(stderr, "UI kit: no renderer (%s); movies will draw nothing\n", error.c_str());
        return false;
    }
    return true;
}

void UiKit::OnDeviceLost()
{
    if (m_renderer)
        m_renderer->ReleaseDeviceObjects();
}

void UiKit::OnDeviceReset()
{
    if (m_renderer && !m_renderer->RestoreDeviceObjects())
        std::fprintf(stderr, "UI kit: the renderer could not be restored after a device reset\n");
}

std::string UiKit::GetMoviePath(std::string_view relativeName) const
{
    return m_settings.dataFolder + "/ui/" + NormaliseName(relativeName) + ".uimovie";
}

std::shared_ptr<UiMovieDef> UiKit::LoadMovieDef(std::string_view relativeName)
{
    const std::string normalised = NormaliseName(relativeName);
    // The name is the part after the last '/': "menu\\menu" gives "menu".
    const std::string name = normalised.substr(normalised.rfind('/') + 1);
    const std::string path = GetMoviePath(relativeName);
    std::vector<uint8_t> bytes;
    std::string error;
    auto data = std::make_shared<UiMovieData>();
    if (!ReadFile(path, bytes, error) || !ReadUiMovie(bytes.data(), bytes.size(), *data, error))
    {
        std::fprintf(stderr, "UI kit: movie \"%s\" (%s) not loaded: %s\n", std::string(relativeName).c_str(),
                     path.c_str(), error.c_str());
        // A failed load still returns a definition, holding null data.
        data.reset();
    }
    return std::make_shared<UiMovieDef>(*this, name, std::move(data));
}

std::shared_ptr<UiMovieView> UiKit::LoadMovie(std::string_view relativeName,
                                              std::shared_ptr<UiTranslator> translator)
{
    std::shared_ptr<UiMovieDef> def = LoadMovieDef(relativeName);
    def->SetTranslator(std::move(translator));
    std::shared_ptr<UiMovieView> view = def->CreateView();
    TrackView(view);
    return view;
}

void UiKit::TrackView(const std::shared_ptr<UiMovieView>& view)
{
    // Destroyed views are pruned on each add, so m_views does not fill with dead entries, and the
    // kit keeps no view alive.
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(),
                                 [](const std::weak_ptr<UiMovieView>& each) { return each.expired(); }),
                  m_views.end());
    m_views.push_back(view);
}

bool UiKit::FindClickPoint(std::string_view pathEnd, float& x, float& y, std::string_view skippedMovie,
                           std::string_view modalClip)
{
    // Newest views first, so a view loaded later wins; expired views and the movie named
    // skippedMovie are passed over.
    for (auto each = m_views.rbegin(); each != m_views.rend(); ++each)
    {
        const std::shared_ptr<UiMovieView> view = each->lock();
        if (!view || (!skippedMovie.empty() && view->GetMovieName() == skippedMovie))
            continue;
        if (view->FindClickPoint(pathEnd, x, y, modalClip))
            return true;
    }
    return false;
}

void UiKit::RegisterFunction(const std::string& movie, const std::string& path, UiFunction function)
{
    // "_root.menu.show" and "menu.show" register the same key, replacing any earlier function
    // under it.
    std::string key = path.substr(0, 6) == "_root." ? path.substr(6) : path;
    m_functions[movie][key] = std::move(function);
}

const UiFunction* UiKit::FindFunction(std::string_view movie, std::string_view path) const
{
    const auto functions = m_functions.find(movie);
    if (functions == m_functions.end())
        return nullptr;
    // path is looked up as given; a "_root." prefix is not stripped here.
    const auto found = functions->second.find(path);
    return found != functions->second.end() ? &found->second : nullptr;
}

} // namespace Platform
