/*
 * Parses JSON while counting lines, so that each object in the result carries its own line as
 * "@line" and the lines of its keys as "@lines". TrackingIterator feeds the parser one character
 * at a time and updates a shared LineTracker as it goes. The parse callback reads that tracker on
 * each event and keeps a stack of ObjectFrame, one per open object, so nested objects each get
 * their own lines. A parse error's byte offset is turned back into a line by counting newlines.
 * The two LineOf overloads read the stored lines back and return 0 when none is known.
 */
#include "JsonSource.h"

#include <cctype>
#include <iterator>
#include <vector>

namespace
{

// Follows the parser through the text: the line of the last character that
// was not white space is where the token just read ends.
struct LineTracker
{
    // The line of the next character the parser will read.
    size_t line = 1;
    // The line of the last non-space character the parser has read, which the callback takes as
    // the line of the token it is handling.
    size_t tokenLine = 1;
};

// Wraps a plain char pointer. Copies share one tracker through the pointer, so the begin copy that
// the parser advances updates the same counts the callback reads.
class TrackingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* position, LineTracker* tracker) : m_position(position), m_tracker(tracker) {}

    reference operator*() const { return *m_position; }
    TrackingIterator& operator++()
    {
        // The character being stepped past is examined. For "{\n\"a\"", reading '{' sets tokenLine
        // 1, the newline raises line to 2, and reading '"' sets tokenLine 2.
        const char c = *m_position;
        if (c == '\n')
            ++m_tracker->line;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            m_tracker->tokenLine = m_tracker->line;
        ++m_position;
        return *this;
    }
    TrackingIterator operator++(int)
    {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    // Only positions are compared; the tracker takes no part in reaching the end.
    bool operator==(const TrackingIterator& other) const { return m_position == other.m_position; }
    bool operator!=(const TrackingIterator& other) const { return m_position != other.m_position; }

private:
    const char* m_position;
    LineTracker* m_tracker;
};

// One open object: the line of its '{' and the key-to-line map being filled for it.
struct ObjectFrame
{
    size_t line;
    // Kept as a JSON object so that it can be moved whole into "@lines".
    nlohmann::json keyLines = nlohmann::json::object();
};

size_t LineAtByte(const std::string& text, size_t byte)
{
    size_t line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i)
    {
        if (text[i] == '\n')
            ++line;
    }
    return line;
}

} // namespace

bool JsonSource::Parse(const std::string& file, const std::string& text, nlohmann::json& out,
                       SourceErrors& errors)
{
    LineTracker tracker;
    std::vector<ObjectFrame> frames;
    // The depth argument is ignored, because the frame stack already pairs each end with its
    // start.
    auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed)
    {
        switch (event)
        {
        case nlohmann::json::parse_event_t::object_start:
            // At object_start the '{' is the last non-space character read, so tokenLine is its
            // line.
            frames.push_back({tracker.tokenLine});
            break;
        case nlohmann::json::parse_event_t::key:
            if (!frames.empty())
                frames.back().keyLines[parsed.get<std::string>()] = tracker.tokenLine;
            break;
        case nlohmann::json::parse_event_t::object_end:
            if (!frames.empty())
            {
                // Because the callback always returns true, the objects it changes here stay in
                // the result. A source key named "@line" or "@lines" is overwritten.
                parsed["@line"] = frames.back().line;
                parsed["@lines"] = std::move(frames.back().keyLines);
                frames.pop_back();
            }
            break;
        default:
            break;
        }
        return true;
    };

    try
    {
        const char* begin = text.data();
        // The last two arguments make nlohmann throw on errors and accept comments.
        out = nlohmann::json::parse(TrackingIterator(begin, &tracker),
                                    TrackingIterator(begin + text.size(), &tracker), callback, true, true);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        std::string what = error.what();
        // Keep the parser's own explanation, without its "[json.exception...]" prefix.
        const size_t explanation = what.find("] ");
        if (explanation != std::string::npos)
            what = what.substr(explanation + 2);
        errors.push_back(
            {file, LineAtByte(text, error.byte > 0 ? error.byte - 1 : 0), "not valid JSON: " + what});
        return false;
    }
    return true;
}

// Only objects produced by Parse carry "@line"; anything else yields 0.
size_t JsonSource::LineOf(const nlohmann::json& object)
{
    if (!object.is_object())
        return 0;
    auto line = object.find("@line");
    return line != object.end() && line->is_number_unsigned() ? line->get<size_t>() : 0;
}

size_t JsonSource::LineOf(const nlohmann::json& object, const std::string& key)
{
    if (object.is_object())
    {
        auto lines = object.find("@lines");
        // Falls back to the object's own line when "@lines" is absent or has no entry for the key.
        if (lines != object.end() && lines->contains(key))
            return (*lines)[key].get<size_t>();
    }
    return LineOf(object);
}
