/*
 * Shared helpers for the menu pages. They find a button's row by name, return buttons to highlight
 * 0, and open the progress, how-to-play and settings pages from a button name. They also show only
 * the first info-bar prompt, and set the help line from a text key. None of them keeps state.
 */
#include "game/frontend/PageButtons.h"

#include <cstring>

#include "Core/WString.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"

namespace
{
constexpr uint32_t kPromptCount = 5;
constexpr uint32_t kPromptShown = 1;
constexpr uint32_t kPromptHidden = 2;
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kPageHowToPlay = 8;
constexpr uint32_t kPageSettings = 9;

struct SubPage
{
    const char* button;
    uint32_t slot;
};

const SubPage kSharedSubPages[] = {
    {"btnMyProgress", kPageMyProgress},
    {"btnHowToPlay", kPageHowToPlay},
    {"btnSettings", kPageSettings},
};
} // namespace

int32_t FindPageButton(const PageButton* table, size_t count, const String& name)
{
    for (size_t row = 0; row < count; ++row)
    {
        // The comparison is exact and case-sensitive, and when names repeat, the first matching
        // row is returned.
        if (std::strcmp(table[row].name, name.CStr()) == 0)
            return static_cast<int32_t>(row);
    }
    return -1;
}

void ResetButtonHighlights(KitMenuManager& menu, const char* const* names, size_t count)
{
    for (size_t row = 0; row < count; ++row)
        menu.SetButtonHighlight(String(names[row]), 0);
}

void ResetButtonHighlights(KitMenuManager& menu, const PageButton* table, size_t count)
{
    for (size_t row = 0; row < count; ++row)
        menu.SetButtonHighlight(String(table[row].name), 0);
}

bool OpenSharedSubPage(KitMenuManager& menu, const String& buttonName)
{
    for (const SubPage& page : kSharedSubPages)
    {
        if (std::strcmp(page.button, buttonName.CStr()) == 0)
        {
            menu.SwitchPage(page.slot);
            return true;
        }
    }
    return false;
}

void ShowBackPromptOnly(UiMovie& movie, bool backShown)
{
    // Prompt 0 gets 1 only when backShown is set. Prompts 1 to 4 always get 2.
    for (uint32_t prompt = 0; prompt < kPromptCount; ++prompt)
        SetInfoBarButton(movie, prompt, prompt == 0 && backShown ? kPromptShown : kPromptHidden);
}

void SetHelpLine(UiMovie& movie, const char* key)
{
    SetInfoText(movie, WidenString(String(key)));
}
