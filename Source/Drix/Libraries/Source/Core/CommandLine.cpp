/*
 * Keeps the parsed options in a function-local static list, which the query functions only read.
 * Parse rebuilds it in two passes: it first splits the text into name=value options, then merges
 * each '+' name with the option after it.
 */
#include "Core/CommandLine.h"

#include "Core/Vector.h"

namespace
{

struct Option
{
    String name;
    String value;
};

Vector<Option>& GetOptions()
{
    static Vector<Option> options;
    return options;
}

const Option* FindOption(const char* name)
{
    for (const Option& option : GetOptions())
    {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

} // namespace

void CommandLine::Parse(const char* text)
{
    Vector<Option>& options = GetOptions();
    // The list is cleared before the null check, so null or empty text leaves no options.
    options = Vector<Option>();
    if (text == nullptr || *text == 0)
        return;

    String blanked = String::WithCapacity(TextLength(text));
    for (const char* c = text; *c; ++c)
        blanked.PushBack(*c == '-' ? ' ' : *c);
    Vector<String> tokens;
    String::Split(blanked, tokens, String(" "));

    const String& whitespace = GetWhitespaceSet();
    Vector<Option> parsed;
    for (const String& token : tokens)
    {
        // Empty tokens are skipped and add no option; a token without '=' gets an empty value.
        if (token.IsEmpty())
            continue;
        Vector<String> parts;
        String::Split(token, parts, String("="));
        Option option;
        if (parts.Size() > 0)
            option.name = String::Trim(parts[0], whitespace);
        if (parts.Size() > 1)
            option.value = String::Trim(parts[1], whitespace);
        parsed.PushBack(option);
    }

    // A '+' name takes the next option's name as its value and consumes it.
    for (size_t i = 0; i < parsed.Size(); ++i)
    {
        const String& name = parsed[i].name;
        if (name.IsEmpty() || name[0] != '+')
        {
            options.PushBack(parsed[i]);
            continue;
        }
        Option option;
        option.name = String(name.CStr() + 1);
        // A '+' name at the end keeps an empty value. Otherwise the next option's name becomes the
        // value and ++i skips that option, so "+connect_lobby", "77" gives connect_lobby = 77.
        if (i + 1 < parsed.Size())
            option.value = parsed[++i].name;
        options.PushBack(option);
    }
}

bool CommandLine::Has(const char* name)
{
    return FindOption(name) != nullptr;
}

const String* CommandLine::GetValue(const char* name)
{
    const Option* option = FindOption(name);
    return option ? &option->value : nullptr;
}

size_t CommandLine::GetOptionCount()
{
    return GetOptions().Size();
}

const String& CommandLine::GetName(size_t index)
{
    return GetOptions()[index].name;
}
