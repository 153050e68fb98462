#pragma once

#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"

// One placeholder of a looked-up text: the label whose text in the language
// is the token to search for, and the value put in place of each occurrence.
struct TextReplacement
{
    TextReplacement() = default;
    TextReplacement(const String& label, const WString& replacement)
        : placeholderLabel(label), value(replacement)
    {
    }

    String placeholderLabel;
    WString value;
};

using TextReplacements = Vector<TextReplacement>;

// The one empty replacement list of callers that have no placeholders.
const TextReplacements& NoTextReplacements();
