/*
 * Keeps a movie's name and read data, which views share; frame counts come from the root clip, and
 * each view made holds the definition through a shared pointer.
 */
#include "platform/uikit/UiMovieDef.h"

#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiViewState.h"

namespace Platform
{

UiMovieDef::UiMovieDef(UiKit& kit, std::string name, std::shared_ptr<const UiMovieData> data)
    : m_kit(kit), m_name(std::move(name)), m_data(std::move(data))
{
}

UiMovieDef::~UiMovieDef() = default;

uint32_t UiMovieDef::GetFrameCount() const
{
    return m_data ? m_data->nodes[0].frameCount : 0;
}

uint32_t UiMovieDef::GetLoadedFrameCount() const
{
    // A movie file is read whole before its definition exists.
    return GetFrameCount();
}

std::shared_ptr<UiMovieView> UiMovieDef::CreateView()
{
    // shared_from_this needs the definition to be owned by a shared_ptr already.
    return std::make_shared<UiViewState>(shared_from_this());
}

} // namespace Platform
