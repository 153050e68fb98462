#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/String.h"

class KitMenuManager;
class UiMovie;

// One button a page drives: its instance name in the menu movie and the key
// of its help line.
struct PageButton
{
    const char* name;
    const char* helpKey;
};

// The row of the name in the table by exact comparison, or -1.
int32_t FindPageButton(const PageButton* table, size_t count, const String& name);

// Shows every named button in its plain frame ("NotSetNotHighlighted"), in
// table order.
void ResetButtonHighlights(KitMenuManager& menu, const char* const* names, size_t count);
void ResetButtonHighlights(KitMenuManager& menu, const PageButton* table, size_t count);

// The sub-pages the main menu and the pause page both offer: my progress,
// how to play and settings. Opens the page of one of their buttons and says
// whether the name was one of them.
bool OpenSharedSubPage(KitMenuManager& menu, const String& buttonName);

// The info bar's five prompts: Circle (the back prompt) shown or hidden,
// the other four hidden.
void ShowBackPromptOnly(UiMovie& movie, bool backShown);

// The help line shows the key's text; "$" empties it.
void SetHelpLine(UiMovie& movie, const char* key);
