#pragma once

#include "Core/String.h"
#include "Core/WString.h"

#include <cstdint>

// The texts the player sees when the game must stop: eleven labels, each in
// English, French, German and Spanish (language ids 1 to 4). They live in the
// program, so they can be shown before any content is loaded or when loading
// fails. Built once at start-up and never changed.
class FatalErrorTable
{
public:
    static constexpr int kLabelCount = 11;
    static constexpr int kLanguageCount = 4;

    static constexpr int kLabelOutOfSystemMemory = 0;
    static constexpr int kLabelOutOfVideoMemory = 1;
    static constexpr int kLabelUnableToLoadContent = 2;
    static constexpr int kLabelUnableToInitialiseRenderer = 3;
    static constexpr int kLabelUnableToStartGame = 4;
    static constexpr int kLabelVideoResources = 5;
    static constexpr int kLabelCriticalRenderError = 6;
    static constexpr int kLabelUnableToResetDevice = 7;
    static constexpr int kLabelUnableToInitialiseStore = 8;
    static constexpr int kLabelUnknownError = 9;
    static constexpr int kLabelNeedLogon = 10;

    // Fills the keys and every language's texts.
    void Build();

    // The label's key ("Label_UnknownError", ...); empty for an index out of range.
    const String& GetLabelKey(int label) const;
    // The label's text in language 1 to 4; any other language id gives the
    // English text, an unknown label the unknown-error text.
    const WString& GetText(int languageId, int label) const;

private:
    String m_keys[kLabelCount];
    WString m_texts[kLanguageCount][kLabelCount];
};
