/*
 * Compiles a JSON UI movie source into UiMovieData. Compile parses the text, resets the movie,
 * reads the optional stage and definitions, and compiles the root forced to be a clip. Compiler
 * then walks the object tree: each object takes a slot in the flat movie.nodes list, and each
 * child placement refers to its object's index there. Every field reader falls back to a default
 * and records a fault at that key's line instead of stopping, so one run reports many faults.
 * Compile fails if any fault was added during the run; otherwise ValidateUiMovie has the final
 * say.
 */
#include "UiMovieCompiler.h"

#include "JsonSource.h"

#include <algorithm>
#include <cmath>

using nlohmann::json;
using namespace Platform;

namespace
{

class Compiler
{
public:
    // Keeps references to the file name, movie and error list, so they must outlive the compiler.
    Compiler(const std::string& file, UiMovieData& movie, SourceErrors& errors)
        : m_file(file), m_movie(movie), m_errors(errors)
    {
    }

    void Fail(const json& where, const std::string& message)
    {
        m_errors.push_back({m_file, JsonSource::LineOf(where), message});
    }

    // An absent key gives the fallback silently. A present key of the wrong type records a fault
    // and also gives the fallback.
    float Number(const json& object, const char* key, float fallback)
    {
        if (!object.contains(key))
            return fallback;
        const json& value = object[key];
        if (!value.is_number())
        {
            m_errors.push_back(
                {m_file, JsonSource::LineOf(object, key), std::string(key) + " must be a number"});
            return fallback;
        }
        return value.get<float>();
    }

    uint32_t Frame(const json& object, const char* key, uint32_t fallback)
    {
        const float value = Number(object, key, static_cast<float>(fallback));
        // Frame numbers run from 1 to kUiMaxFrames and must be whole: 2.5 or 0 is reported and
        // replaced by the fallback.
        if (value < 1.0f || value > kUiMaxFrames || value != std::floor(value))
        {
            m_errors.push_back(
                {m_file, JsonSource::LineOf(object, key), std::string(key) + " must be a frame number"});
            return fallback;
        }
        return static_cast<uint32_t>(value);
    }

    bool Flag(const json& object, const char* key, bool fallback)
    {
        if (!object.contains(key))
            return fallback;
        if (!object[key].is_boolean())
        {
            m_errors.push_back(
                {m_file, JsonSource::LineOf(object, key), std::string(key) + " must be true or false"});
            return fallback;
        }
        return object[key].get<bool>();
    }

    std::string Text(const json& object, const char* key, const std::string& fallback)
    {
        if (!object.contains(key))
            return fallback;
        if (!object[key].is_string())
        {
            m_errors.push_back(
                {m_file, JsonSource::LineOf(object, key), std::string(key) + " must be a text"});
            return fallback;
        }
        return object[key].get<std::string>();
    }

    // "#RRGGBB" or "#RRGGBBAA" as 0xAARRGGBB.
    uint32_t Colour(const json& object, const char* key, uint32_t fallback)
    {
        if (!object.contains(key))
            return fallback;
        const json& value = object[key];
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        // Requires "#" followed by 6 or 9... only hex digits, 6 or 8 of them. Non-strings become
        // "" and fail the same check.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped)
        {
            m_errors.push_back({m_file, JsonSource::LineOf(object, key),
                                std::string(key) + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""});
            return fallback;
        }
        // "#FF800080" gives rgb 0xFF8000 and alpha 0x80, so 0x80FF8000. "#FF8000" gets alpha 255,
        // so 0xFFFF8000.
        const uint32_t rgb = static_cast<uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
        const uint32_t alpha =
            text.size() == 9 ? static_cast<uint32_t>(std::stoul(text.substr(7, 2), nullptr, 16)) : 255;
        return (alpha << 24) | rgb;
    }

    void CompileStage(const json& stage)
    {
        // Each stage field defaults to the value in the freshly reset movie.
        m_movie.width = Number(stage, "width", m_movie.width);
        m_movie.height = Number(stage, "height", m_movie.height);
        m_movie.frameRate = Number(stage, "frameRate", m_movie.frameRate);
        m_movie.background = Colour(stage, "background", m_movie.background);
    }

    // The definition an entry stands for: its own fields over those of the
    // definition it uses.
    json Resolve(const json& entry)
    {
        // The merge is shallow. For {"use": "b", "fill": "#000000"}, the result is definition b
        // with only fill replaced, and a nested field such as box is replaced whole. An unknown
        // name keeps the entry as written, minus nothing.
        if (!entry.contains("use"))
            return entry;
        const std::string name = Text(entry, "use", "");
        if (!m_definitions.is_object() || !m_definitions.contains(name))
        {
            Fail(entry, "no definition named \"" + name + "\"");
            return entry;
        }
        json merged = m_definitions[name];
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "use")
                merged[it.key()] = it.value();
        return merged;
    }

    // Compiles an object and the objects it places; returns its index.
    uint32_t CompileObject(const json& source, uint32_t depth)
    {
        // The slot is reserved before the children are compiled, so a parent's index is always
        // lower than its children's. It stays reserved even when the limits fail, so the returned
        // index is still valid.
        const uint32_t index = static_cast<uint32_t>(m_movie.nodes.size());
        m_movie.nodes.emplace_back();
        if (depth > kUiMaxDepth || index >= kUiMaxNodes)
        {
            Fail(source, "objects nest too deep or are too many");
            return index;
        }
        const json object = Resolve(source);
        UiNodeDef node;
        // Without an explicit kind, an object with children is a clip and any other object is a
        // shape.
        const std::string kind = Text(object, "kind", object.contains("children") ? "clip" : "shape");
        const char* kinds[] = {"clip", "text", "button", "image", "shape"};
        const auto found = std::find(std::begin(kinds), std::end(kinds), kind);
        if (found == std::end(kinds))
            Fail(object, "unknown kind \"" + kind + "\"");
        else
            node.kind = static_cast<UiObjectKind>(found - std::begin(kinds));

        if (object.contains("box"))
        {
            const json& box = object["box"];
            if (!box.is_array() || box.size() != 4 ||
                !std::all_of(box.begin(), box.end(), [](const json& v) { return v.is_number(); }))
                Fail(object, "box must be [x, y, width, height]");
            else
            {
                node.x = box[0].get<float>();
                node.y = box[1].get<float>();
                node.width = box[2].get<float>();
                node.height = box[3].get<float>();
            }
        }
        const std::string shape = Text(object, "shape", "rectangle");
        if (shape != "rectangle" && shape != "ellipse")
            Fail(object, "shape must be \"rectangle\" or \"ellipse\"");
        node.shape = shape == "ellipse" ? UiShapeKind::Ellipse : UiShapeKind::Rectangle;
        node.fill = Colour(object, "fill", node.fill);
        node.fillBottom = Colour(object, "fillBottom", 0);
        node.border = Colour(object, "border", 0);
        // A border with nonzero alpha, such as "#FF0000", defaults to a width of 1. No border
        // means width 0.
        node.borderWidth = Number(object, "borderWidth", (node.border >> 24) != 0 ? 1.0f : 0.0f);
        node.cornerRadius = Number(object, "corner", 0.0f);
        node.takesMouse = Flag(object, "takesMouse", false);
        node.text = UiUtf8ToUtf16(Text(object, "text", ""));
        node.style.font = Text(object, "font", node.style.font);
        node.style.size = Number(object, "size", node.style.size);
        node.style.bold = Flag(object, "bold", false);
        node.style.wrap = Flag(object, "wrap", false);
        const std::string align = Text(object, "align", "left");
        if (align != "left" && align != "centre" && align != "right")
            Fail(object, "align must be \"left\", \"centre\" or \"right\"");
        node.style.align = align == "centre"  ? UiTextAlign::Centre
                           : align == "right" ? UiTextAlign::Right
                                              : UiTextAlign::Left;
        node.style.colour = Colour(object, "colour", node.style.colour);
        if (object.contains("looks"))
        {
            const json& looks = object["looks"];
            const char* names[] = {"up", "over", "down"};
            for (int i = 0; i < 3; ++i)
            {
                // A look not given repeats the one before it.
                const json& look = looks.contains(names[i]) ? looks[names[i]] : json::object();
                // Each look starts from the one before it: over copies up and down copies over.
                // Giving a fill resets fillBottom to 0, so the earlier gradient doesn't carry
                // over.
                const UiButtonLookDef before = i > 0 ? node.looks[i - 1] : UiButtonLookDef{};
                node.looks[i].fill = Colour(look, "fill", before.fill);
                node.looks[i].fillBottom =
                    Colour(look, "fillBottom", look.contains("fill") ? 0 : before.fillBottom);
                node.looks[i].border = Colour(look, "border", before.border);
                node.looks[i].text = Colour(look, "text", before.text);
            }
        }
        if (object.contains("image"))
            CompileImage(object["image"], node);

        node.frameCount = Frame(object, "frameCount", 1);
        // Clips of more than one frame play by default.
        node.autoPlay = Flag(object, "autoPlay", node.frameCount > 1);
        if (object.contains("labels"))
            for (auto it = object["labels"].begin(); it != object["labels"].end(); ++it)
                if (!JsonSource::IsBookkeepingKey(it.key()))
                    node.labels.emplace_back(it.key(), Frame(object["labels"], it.key().c_str(), 1));
        if (object.contains("actions"))
            for (const json& action : object["actions"])
                CompileAction(action, node);
        std::vector<UiPlacement> placements;
        // frameCount is read before the children, because each placement's shown frames are
        // checked against it.
        if (object.contains("children"))
            for (const json& child : object["children"])
                placements.push_back(CompilePlacement(child, node.frameCount, depth));
        node.placements = std::move(placements);
        m_movie.nodes[index] = std::move(node);
        return index;
    }

    void CompileImage(const json& image, UiNodeDef& node)
    {
        const float width = Number(image, "width", 0.0f), height = Number(image, "height", 0.0f);
        // Fractional sizes pass this check and are cut down to whole pixels below.
        if (width < 1.0f || height < 1.0f || width > kUiMaxImageSide || height > kUiMaxImageSide)
        {
            Fail(image, "an image needs a width and height of 1 to " + std::to_string(kUiMaxImageSide));
            return;
        }
        node.imageWidth = static_cast<uint32_t>(width);
        node.imageHeight = static_cast<uint32_t>(height);
        const uint32_t top = Colour(image, "top", 0xFFFFFFFF), bottom = Colour(image, "bottom", top);
        const bool radial = Flag(image, "radial", false);
        node.pixels.resize(size_t{node.imageWidth} * node.imageHeight * 4);
        for (uint32_t y = 0; y < node.imageHeight; ++y)
            for (uint32_t x = 0; x < node.imageWidth; ++x)
            {
                // Without radial, t runs down the rows by their centres: a height of 2 gives 0.25
                // and 0.75.
                float t = (y + 0.5f) / node.imageHeight;
                if (radial)
                {
                    const float dx = (x + 0.5f) / node.imageWidth * 2 - 1,
                                dy = (y + 0.5f) / node.imageHeight * 2 - 1;
                    t = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                    // For radial, t is the distance from the centre, capped at 1, then eased.
                    t = t * t * (3.0f - 2.0f * t); // no visible rim where the fade ends
                }
                uint8_t* p = &node.pixels[(size_t{y} * node.imageWidth + x) * 4];
                // The shifts take R, G, B and A out of 0xAARRGGBB in RGBA byte order.
                const int shifts[4] = {16, 8, 0, 24}; // R, G, B, A
                for (int c = 0; c < 4; ++c)
                {
                    const float a = static_cast<float>((top >> shifts[c]) & 0xFF);
                    const float b = static_cast<float>((bottom >> shifts[c]) & 0xFF);
                    // Top 0, bottom 255 at t = 0.25 gives 63.75, rounded to 64.
                    p[c] = static_cast<uint8_t>(std::lround(a + (b - a) * t));
                }
            }
    }

    void CompileAction(const json& source, UiNodeDef& node)
    {
        UiFrameAction action;
        action.frame = Frame(source, "frame", 1);
        // The first key present wins, in this order, so gotoAndStop beats gotoAndPlay when both
        // are given.
        if (source.contains("stop"))
            action.kind = UiActionKind::Stop;
        else if (source.contains("play"))
            action.kind = UiActionKind::Play;
        else if (source.contains("gotoAndStop") || source.contains("gotoAndPlay"))
        {
            const bool stop = source.contains("gotoAndStop");
            action.kind = stop ? UiActionKind::GotoAndStop : UiActionKind::GotoAndPlay;
            action.targetFrame = Frame(source, stop ? "gotoAndStop" : "gotoAndPlay", 1);
        }
        else if (source.contains("call"))
        {
            action.kind = UiActionKind::Call;
            action.text = Text(source, "call", "");
        }
        else if (source.contains("command"))
        {
            action.kind = UiActionKind::Command;
            action.text = Text(source, "command", "");
            action.argument = Text(source, "argument", "");
        }
        else
        {
            Fail(source, "an action needs one of stop, play, gotoAndStop, gotoAndPlay, call, command");
            return;
        }
        node.actions.push_back(action);
    }

    UiPlacementState State(const json& source, const UiPlacementState& fallback)
    {
        UiPlacementState state;
        state.x = Number(source, "x", fallback.x);
        state.y = Number(source, "y", fallback.y);
        // -1 marks "scale" as absent; a negative scale is treated the same. scaleX and scaleY each
        // override it.
        const float scale = Number(source, "scale", -1.0f);
        state.scaleX = Number(source, "scaleX", scale >= 0.0f ? scale : fallback.scaleX);
        state.scaleY = Number(source, "scaleY", scale >= 0.0f ? scale : fallback.scaleY);
        state.alpha = Number(source, "alpha", fallback.alpha);
        return state;
    }

    UiPlacement CompilePlacement(const json& source, uint32_t frameCount, uint32_t depth)
    {
        UiPlacement placement;
        placement.name = Text(source, "name", "");
        // By default a placement is shown on every frame of its parent clip.
        placement.firstFrame = 1;
        placement.lastFrame = frameCount;
        if (source.contains("show"))
        {
            const json& show = source["show"];
            if (!show.is_array() || show.size() != 2 || !show[0].is_number_unsigned() ||
                !show[1].is_number_unsigned())
                Fail(source, "show must be [first frame, last frame]");
            else
            {
                placement.firstFrame = show[0].get<uint32_t>();
                placement.lastFrame = show[1].get<uint32_t>();
            }
        }
        // This check also runs when "show" was malformed; the range is then the full clip and
        // passes.
        if (placement.firstFrame < 1 || placement.firstFrame > placement.lastFrame ||
            placement.lastFrame > frameCount)
            Fail(source, "the frames shown must lie within the clip's " + std::to_string(frameCount));
        placement.visible = Flag(source, "visible", true);
        placement.start = State(source, UiPlacementState{});
        // Without a tween the end state equals the start. A tween's missing fields keep the start
        // values.
        placement.end = placement.start;
        if (source.contains("tween"))
        {
            placement.tween = true;
            placement.end = State(source["tween"], placement.start);
        }
        // The placement's JSON also serves as the child object's source, so placement keys and
        // object keys share one object.
        placement.node = CompileObject(source, depth + 1);
        return placement;
    }

    void SetDefinitions(const json& definitions) { m_definitions = definitions; }

private:
    const std::string& m_file;
    UiMovieData& m_movie;
    SourceErrors& m_errors;
    json m_definitions;
};

} // namespace

bool UiMovieCompiler::Compile(const std::string& file, const std::string& text, UiMovieData& movie,
                              SourceErrors& errors)
{
    // Faults are counted from here, so errors already in the list don't fail this movie.
    const size_t before = errors.size();
    json source;
    if (!JsonSource::Parse(file, text, source, errors))
        return false;
    // The movie is reset only after a successful parse, so a parse failure leaves the previous
    // movie untouched.
    movie = UiMovieData();
    Compiler compiler(file, movie, errors);
    if (!source.is_object() || !source.contains("root"))
    {
        errors.push_back({file, 1, "a movie needs a \"root\" clip"});
        return false;
    }
    if (source.contains("stage"))
        compiler.CompileStage(source["stage"]);
    if (source.contains("definitions"))
        compiler.SetDefinitions(source["definitions"]);
    json root = source["root"];
    // The root is always a clip, whatever its source says.
    root["kind"] = "clip";
    compiler.CompileObject(root, 0);
    // A movie with any compile fault skips validation, so ValidateUiMovie only sees movies that
    // compiled cleanly.
    if (errors.size() != before)
        return false;
    std::string problem;
    if (!ValidateUiMovie(movie, problem))
    {
        errors.push_back({file, 0, problem});
        return false;
    }
    return true;
}
