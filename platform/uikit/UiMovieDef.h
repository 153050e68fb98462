#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{

class UiKit;
class UiMovieView;
class UiTranslator;
struct UiMovieData;

// A loaded movie file: its frames and objects, shared by the views made of
// it, and the translator its views' texts pass through.
class UiMovieDef : public std::enable_shared_from_this<UiMovieDef>
{
public:
    UiMovieDef(UiKit& kit, std::string name, std::shared_ptr<const UiMovieData> data);
    ~UiMovieDef();

    const std::string& GetName() const { return m_name; }
    // False when the file was missing or damaged: views of it are empty.
    bool IsLoaded() const { return m_data != nullptr; }
    // Frames of the root timeline, and those loaded so far (all of them once
    // the file is in; 0 for a definition that failed to load).
    uint32_t GetFrameCount() const;
    uint32_t GetLoadedFrameCount() const;

    // The translator of the definition's views; null shows texts as written.
    void SetTranslator(std::shared_ptr<UiTranslator> translator) { m_translator = std::move(translator); }
    const std::shared_ptr<UiTranslator>& GetTranslator() const { return m_translator; }

    // A new view with its first frame made (an empty view when not loaded).
    std::shared_ptr<UiMovieView> CreateView();

    const UiMovieData* GetData() const { return m_data.get(); }
    const std::shared_ptr<const UiMovieData>& GetSharedData() const { return m_data; }
    UiKit& GetKit() const { return m_kit; }

private:
    UiKit& m_kit;
    std::string m_name;
    std::shared_ptr<const UiMovieData> m_data;
    std::shared_ptr<UiTranslator> m_translator;
};

} // namespace Platform
