/*
 * Stands in for a UI movie in tests. Each call that acts on the movie, setting variables or
 * arrays, invoking, or sending mouse events, appends a text line to calls, and SetVariable and
 * Invoke also append their typed values to records. Values set through SetVariable go into
 * variables, so GetVariable reads them back. Invoke's result comes from results, keyed by path.
 * Commands are held in queuedCommands until Advance hands them to the command handler, so a test
 * controls when button commands arrive.
 */
#pragma once

#include "Core/SharedPtr.h"
#include "game/ui/UiCommandHandler.h"
#include "game/ui/UiMovie.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A movie view that records what it is told: calls as text ("set
// _root.a._visible=false", "_root.SetViewPort(0, 0, 800, 600)", "mouse down
// 10,20") and, beside them, each call's typed values. Variables set are read
// back; Invoke answers with the result a test put in results. Commands queued
// with QueueCommand reach the command handler at the next Advance, as a
// kit's button commands do.
class RecordingUiMovie final : public UiMovie
{
public:
    // path is the variable or function path. values holds the one value set, or the invoke
    // arguments in order.
    struct Record
    {
        std::string path;
        std::vector<UiMovieValue> values;
    };

    // Numbers print with %g, so 0.5 gives "0.5" and 800 gives "800". Wide strings keep ASCII units
    // and turn every other unit into '?'. The final return covers a type value outside the switch.
    static std::string Describe(const UiMovieValue& value)
    {
        switch (value.GetType())
        {
        case UiMovieValueType::Undefined:
            return "undefined";
        case UiMovieValueType::Boolean:
            return value.GetBool() ? "true" : "false";
        case UiMovieValueType::Number:
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%g", value.GetNumber());
            return text;
        }
        case UiMovieValueType::String:
            return value.GetString().CStr();
        case UiMovieValueType::WideString:
        {
            std::string text;
            for (const char16_t* unit = value.GetWideString().CStr(); *unit != 0; ++unit)
                text.push_back(*unit < 128 ? static_cast<char>(*unit) : '?');
            return text;
        }
        }
        return "";
    }

    bool IsLoaded() const override { return loaded; }
    // The queue is swapped out before any callback runs. A command queued from inside a handler
    // callback therefore waits for the next Advance instead of running in this one. With no
    // handler set, the commands are dropped.
    void Advance(float seconds) override
    {
        advancedSeconds += seconds;
        std::vector<std::pair<std::string, std::string>> pending;
        pending.swap(queuedCommands);
        for (const auto& [command, argument] : pending)
        {
            if (handler)
                handler->Callback(*this, command.c_str(), argument.c_str());
        }
    }
    void Display() override { ++displays; }
    void SetViewport(const UiViewport& value) override { viewport = value; }
    UiViewport GetViewport() const override { return viewport; }
    void SetBackgroundAlpha(float alpha) override { backgroundAlpha = alpha; }

    // The set type is ignored, and every set succeeds. A later set of the same path replaces the
    // stored value but adds a new calls line and record.
    bool SetVariable(const char* path, const UiMovieValue& value, UiSetType) override
    {
        calls.push_back(std::string("set ") + path + "=" + Describe(value));
        records.push_back(Record{path, {value}});
        variables[path] = value;
        return true;
    }
    // An unknown path yields a default-constructed value and false.
    bool GetVariable(const char* path, UiMovieValue& value) const override
    {
        const auto found = variables.find(path);
        value = found != variables.end() ? found->second : UiMovieValue();
        return found != variables.end();
    }
    // Arrays go only into calls, as "array <path>=1,2,3". They are not kept in variables or
    // records, so GetVariable cannot read them back.
    bool SetVariableArray(const char* path, const int32_t* values, uint32_t count) override
    {
        std::string text = std::string("array ") + path + "=";
        for (uint32_t i = 0; i < count; ++i)
            text += (i > 0 ? "," : "") + std::to_string(values[i]);
        calls.push_back(text);
        return true;
    }
    // Each float is widened to double and described like a number value, so 0.25f prints as
    // "0.25".
    bool SetVariableArray(const char* path, const float* values, uint32_t count) override
    {
        std::string text = std::string("array ") + path + "=";
        for (uint32_t i = 0; i < count; ++i)
            text += (i > 0 ? "," : "") + Describe(UiMovieValue(static_cast<double>(values[i])));
        calls.push_back(text);
        return true;
    }
    UiFrameRect GetVisibleFrameRect() const override { return frameRect; }
    // Logged as "<path>(<arg>, <arg>)". The answer for a path not in results is a default value. A
    // null result pointer only skips writing it, and the call still succeeds.
    bool Invoke(const char* path, const UiMovieValue* arguments, uint32_t count,
                UiMovieValue* result) override
    {
        std::string text = std::string(path) + "(";
        Record record{path, {}};
        for (uint32_t i = 0; i < count; ++i)
        {
            text += (i > 0 ? ", " : "") + Describe(arguments[i]);
            record.values.push_back(arguments[i]);
        }
        calls.push_back(text + ")");
        records.push_back(std::move(record));
        const auto found = results.find(path);
        if (result != nullptr)
            *result = found != results.end() ? found->second : UiMovieValue();
        return true;
    }

    // The kind's integer value indexes the name table, so kind 2 logs "mouse down <x>,<y>". Slot 0
    // is empty.
    void HandleMouseEvent(UiMouseEventKind kind, float x, float y) override
    {
        const char* names[] = {"", "move", "down", "up"};
        char text[64];
        std::snprintf(text, sizeof(text), "mouse %s %g,%g", names[static_cast<int>(kind)], x, y);
        calls.push_back(text);
    }
    // Ignores the point and kind, and answers whatever the test put in hit.
    bool HitTest(float, float, UiHitTestKind) const override { return hit; }
    void SetCommandHandler(const SharedPtr<UiCommandHandler>& value) override { handler = value; }
    SharedPtr<UiCommandHandler> GetCommandHandler() const override { return handler; }

    void QueueCommand(const std::string& command, const std::string& argument)
    {
        queuedCommands.emplace_back(command, argument);
    }

    std::vector<std::string> calls;
    std::vector<Record> records;
    std::map<std::string, UiMovieValue> variables;
    std::map<std::string, UiMovieValue> results;
    std::vector<std::pair<std::string, std::string>> queuedCommands;
    SharedPtr<UiCommandHandler> handler;
    UiViewport viewport;
    // Starts as a 1280 by 720 frame at the origin. Tests may overwrite it.
    UiFrameRect frameRect{0.0f, 0.0f, 1280.0f, 720.0f};
    float advancedSeconds = 0.0f;
    float backgroundAlpha = 1.0f;
    int displays = 0;
    bool loaded = true;
    bool hit = false;
};
