/*
 * Turns movie data into bytes and back: WriteUiMovie lays out a header and each node in a fixed
 * little-endian order through Writer, and ReadUiMovie walks the same order through Reader, then
 * runs ValidateUiMovie on the result. Reader keeps the first error and makes each later read fail,
 * so ReadNode reads straight on and the caller checks once. ValidateUiMovie relies on placements
 * pointing only forward, which lets it sum instances and nesting depth in one backward pass. Texts
 * are UTF-16 in memory and UTF-8 in the file, converted by the two functions at the end.
 */
#include "platform/uikit/UiMovieData.h"

#include <cmath>
#include <cstring>

namespace Platform
{
namespace
{

// Every file starts with these four bytes, then kVersion; the reader refuses any other value of
// either.
constexpr char kMagic[4] = {'U', 'I', 'M', 'V'};
constexpr uint32_t kVersion = 1;

// Appends fields to a growing byte buffer with no checks; the order of the calls is the file
// format.
class Writer
{
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    // Little-endian: 0x11223344 is stored as 44 33 22 11.
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Stores the float's bit pattern, so the reader restores it exactly.
    void F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // A 32-bit byte length followed by the bytes, with no terminator.
    void Text(std::string_view text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    // Raw bytes with no length of their own; the reader knows their size from fields written
    // before them.
    void Bytes(const std::vector<uint8_t>& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Reads little-endian fields; the first read past the end, or a count past
// its limit, makes every later read fail.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Only the first reason is kept, with the offset where it was found, so the message points at
    // where reading first went wrong.
    void Fail(const std::string& why)
    {
        if (m_error.empty())
            m_error = why + " at byte " + std::to_string(m_offset);
    }
    // m_offset never passes m_size, since Take only advances within what remains.
    size_t Remaining() const { return m_size - m_offset; }

    // After a failure it copies nothing and leaves out as it was, which is why the callers zero
    // their outputs first.
    bool Take(void* out, size_t bytes)
    {
        if (!Ok() || bytes > Remaining())
        {
            Fail("the file ends early");
            return false;
        }
        std::memcpy(out, m_data + m_offset, bytes);
        m_offset += bytes;
        return true;
    }
    uint8_t U8()
    {
        uint8_t v = 0;
        Take(&v, 1);
        return v;
    }
    // Only 0 and 1 are accepted, so a flag byte of 2 fails rather than reading as true.
    bool Bool()
    {
        const uint8_t v = U8();
        if (v > 1)
            Fail("a flag is neither 0 nor 1");
        return v == 1;
    }
    uint32_t U32()
    {
        uint8_t b[4] = {};
        if (!Take(b, 4))
            return 0;
        // The top byte is widened before its shift so the value does not go through a signed int's
        // sign bit.
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    // The bits are read as an integer and copied into the float; NaN and infinities fail and give
    // 0.
    float F32()
    {
        const uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, 4);
        if (!std::isfinite(v))
        {
            Fail("a number is not finite");
            return 0.0f;
        }
        return v;
    }
    // A count of items each at least minBytes long, checked against the limit
    // and against the bytes left.
    uint32_t Count(uint32_t limit, size_t minBytes, const char* what)
    {
        const uint32_t n = U32();
        if (!Ok())
            return 0;
        // Dividing the bytes left by minBytes, rather than multiplying the count, cannot overflow;
        // a short file then cannot claim a count that makes the caller allocate far more than the
        // file holds. Example: 40 bytes left and minBytes 17 allow at most 2 actions.
        if (n > limit || (minBytes > 0 && n > Remaining() / minBytes))
        {
            Fail(std::string("too many ") + what);
            return 0;
        }
        return n;
    }
    std::string Text()
    {
        // Each text byte takes one file byte, so a length past the bytes left fails before the
        // string is allocated.
        const uint32_t n = Count(kUiMaxTextBytes, 1, "text bytes");
        std::string text(n, '\0');
        if (n > 0)
            Take(text.data(), n);
        // A failed read gives an empty string rather than a partly filled one.
        return Ok() ? text : std::string();
    }
    // Accepts the byte values 0 up to last; a larger byte fails and gives the enumerator of value
    // 0.
    template <typename Enum> Enum EnumValue(Enum last, const char* what)
    {
        const uint8_t v = U8();
        if (v > static_cast<uint8_t>(last))
        {
            Fail(std::string("an unknown ") + what);
            return Enum{};
        }
        return static_cast<Enum>(v);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
    std::string m_error;
};

// Five floats in the order ReadState reads them back.
void WriteState(Writer& w, const UiPlacementState& s)
{
    w.F32(s.x);
    w.F32(s.y);
    w.F32(s.scaleX);
    w.F32(s.scaleY);
    w.F32(s.alpha);
}

UiPlacementState ReadState(Reader& r)
{
    UiPlacementState s;
    s.x = r.F32();
    s.y = r.F32();
    s.scaleX = r.F32();
    s.scaleY = r.F32();
    s.alpha = r.F32();
    return s;
}

// The field order here and in ReadNode is the file format; a field added to one must be added at
// the same place in the other. Image pixels follow their width and height with no length of their
// own.
void WriteNode(Writer& w, const UiNodeDef& n)
{
    w.U8(static_cast<uint8_t>(n.kind));
    w.F32(n.x);
    w.F32(n.y);
    w.F32(n.width);
    w.F32(n.height);
    w.U8(static_cast<uint8_t>(n.shape));
    w.U32(n.fill);
    w.U32(n.fillBottom);
    w.U32(n.border);
    w.F32(n.borderWidth);
    w.F32(n.cornerRadius);
    w.U8(n.takesMouse ? 1 : 0);
    w.Text(UiUtf16ToUtf8(n.text));
    w.Text(n.style.font);
    w.F32(n.style.size);
    w.U8(n.style.bold ? 1 : 0);
    w.U8(n.style.wrap ? 1 : 0);
    w.U8(static_cast<uint8_t>(n.style.align));
    w.U32(n.style.colour);
    for (const UiButtonLookDef& look : n.looks)
    {
        w.U32(look.fill);
        w.U32(look.fillBottom);
        w.U32(look.border);
        w.U32(look.text);
    }
    w.U32(n.imageWidth);
    w.U32(n.imageHeight);
    w.Bytes(n.pixels);
    w.U32(n.frameCount);
    w.U8(n.autoPlay ? 1 : 0);
    w.U32(static_cast<uint32_t>(n.labels.size()));
    for (const auto& [label, frame] : n.labels)
    {
        w.Text(label);
        w.U32(frame);
    }
    w.U32(static_cast<uint32_t>(n.placements.size()));
    for (const UiPlacement& p : n.placements)
    {
        w.U32(p.node);
        w.Text(p.name);
        w.U32(p.firstFrame);
        w.U32(p.lastFrame);
        w.U8(p.visible ? 1 : 0);
        w.U8(p.tween ? 1 : 0);
        WriteState(w, p.start);
        WriteState(w, p.end);
    }
    w.U32(static_cast<uint32_t>(n.actions.size()));
    for (const UiFrameAction& a : n.actions)
    {
        w.U32(a.frame);
        w.U8(static_cast<uint8_t>(a.kind));
        w.U32(a.targetFrame);
        w.Text(a.text);
        w.Text(a.argument);
    }
}

// Reads straight through even after a failure; each read then gives a zero or empty value and the
// caller looks at the reader once the node is done, while the loops stop at the first failure.
void ReadNode(Reader& r, UiNodeDef& n)
{
    n.kind = r.EnumValue(UiObjectKind::Shape, "object kind");
    n.x = r.F32();
    n.y = r.F32();
    n.width = r.F32();
    n.height = r.F32();
    n.shape = r.EnumValue(UiShapeKind::Ellipse, "shape kind");
    n.fill = r.U32();
    n.fillBottom = r.U32();
    n.border = r.U32();
    n.borderWidth = r.F32();
    n.cornerRadius = r.F32();
    n.takesMouse = r.Bool();
    const std::string text = r.Text();
    n.text = UiUtf8ToUtf16(text);
    // Invalid UTF-8 becomes U+FFFD in the conversion, so a round trip that does not give back the
    // same bytes means the text was not UTF-8; a lone 0xC0 comes back as EF BF BD.
    if (UiUtf16ToUtf8(n.text) != text)
        r.Fail("a text is not UTF-8");
    n.style.font = r.Text();
    n.style.size = r.F32();
    n.style.bold = r.Bool();
    n.style.wrap = r.Bool();
    n.style.align = r.EnumValue(UiTextAlign::Right, "text alignment");
    n.style.colour = r.U32();
    for (UiButtonLookDef& look : n.looks)
    {
        look.fill = r.U32();
        look.fillBottom = r.U32();
        look.border = r.U32();
        look.text = r.U32();
    }
    n.imageWidth = r.U32();
    n.imageHeight = r.U32();
    // The side limits keep the product below 1024 × 1024 × 4 bytes, 4 MiB, so it cannot overflow.
    if (n.imageWidth > kUiMaxImageSide || n.imageHeight > kUiMaxImageSide)
        r.Fail("an image is too large");
    // After a failure the size is taken as 0, so widths read after the failure are never used.
    const size_t pixelBytes = r.Ok() ? size_t{n.imageWidth} * n.imageHeight * 4 : 0;
    // Checked before resizing, so a declared image larger than the rest of the file allocates
    // nothing.
    if (pixelBytes > r.Remaining())
        r.Fail("the file ends early");
    else if (pixelBytes > 0)
    {
        n.pixels.resize(pixelBytes);
        r.Take(n.pixels.data(), pixelBytes);
    }
    n.frameCount = r.U32();
    n.autoPlay = r.Bool();
    // A label takes at least a text length and a frame number, so 5 bytes is a lower bound for the
    // count check.
    const uint32_t labels = r.Count(kUiMaxLabels, 5, "labels");
    for (uint32_t i = 0; i < labels && r.Ok(); ++i)
    {
        std::string label = r.Text();
        const uint32_t frame = r.U32();
        n.labels.emplace_back(std::move(label), frame);
    }
    // A placement with an empty name takes 58 bytes, so 55 never refuses a count the file can
    // hold.
    const uint32_t placements = r.Count(kUiMaxPlacements, 55, "placements");
    for (uint32_t i = 0; i < placements && r.Ok(); ++i)
    {
        UiPlacement p;
        p.node = r.U32();
        p.name = r.Text();
        p.firstFrame = r.U32();
        p.lastFrame = r.U32();
        p.visible = r.Bool();
        p.tween = r.Bool();
        p.start = ReadState(r);
        p.end = ReadState(r);
        n.placements.push_back(std::move(p));
    }
    // An action with two empty texts takes exactly 17 bytes: frame, kind, target and two text
    // lengths.
    const uint32_t actions = r.Count(kUiMaxActions, 17, "frame actions");
    for (uint32_t i = 0; i < actions && r.Ok(); ++i)
    {
        UiFrameAction a;
        a.frame = r.U32();
        a.kind = r.EnumValue(UiActionKind::Command, "frame action");
        a.targetFrame = r.U32();
        a.text = r.Text();
        a.argument = r.Text();
        n.actions.push_back(std::move(a));
    }
}

} // namespace

// Checks what the byte-level reading cannot: ranges, references between nodes and timeline frames;
// error gets the first problem, prefixed with the node index for node problems.
bool ValidateUiMovie(const UiMovieData& movie, std::string& error)
{
    auto fail = [&](const std::string& why)
    {
        error = why;
        return false;
    };
    // Written as a negation so that a NaN size or rate also fails.
    if (!(movie.width > 0.0f && movie.width <= 8192.0f && movie.height > 0.0f && movie.height <= 8192.0f))
        return fail("the stage size is out of range");
    if (!(movie.frameRate >= 1.0f && movie.frameRate <= 240.0f))
        return fail("the frame rate is out of range");
    if (movie.nodes.empty() || movie.nodes.size() > kUiMaxNodes)
        return fail("the object count is out of range");
    // Node 0 is the root the movie plays, so it must be a clip to have a timeline.
    if (movie.nodes[0].kind != UiObjectKind::Clip)
        return fail("the root is not a clip");
    // Instances and depth of each definition, from the last one up: a clip
    // only places definitions after it, so theirs are known.
    std::vector<uint64_t> instances(movie.nodes.size(), 1);
    std::vector<uint32_t> depth(movie.nodes.size(), 1);
    // Counts down with an unsigned index: the test sees index before the decrement, so the body
    // runs for size-1 down to 0 and the loop ends without wrapping.
    for (size_t index = movie.nodes.size(); index-- > 0;)
    {
        const UiNodeDef& n = movie.nodes[index];
        const std::string where = "object " + std::to_string(index) + ": ";
        // Every node's text size is checked, including nodes that show no text, so the default
        // must stay in range.
        if (n.style.size < 1.0f || n.style.size > 512.0f)
            return fail(where + "text size out of range");
        if (n.width < 0.0f || n.height < 0.0f || n.borderWidth < 0.0f || n.cornerRadius < 0.0f)
            return fail(where + "negative size");
        if (n.pixels.size() != size_t{n.imageWidth} * n.imageHeight * 4)
            return fail(where + "image size and pixels differ");
        if (n.frameCount < 1 || n.frameCount > kUiMaxFrames)
            return fail(where + "frame count out of range");
        // Any node that is not a clip must keep a single frame and have no placements or actions.
        if (n.kind != UiObjectKind::Clip &&
            (n.frameCount != 1 || !n.placements.empty() || !n.actions.empty()))
            return fail(where + "only clips have timelines");
        for (const auto& label : n.labels)
            if (label.second < 1 || label.second > n.frameCount)
                return fail(where + "label " + label.first + " is past the timeline");
        for (const UiPlacement& p : n.placements)
        {
            // A placement must point to a later node; this rules out a clip placing itself or an
            // ancestor and makes the backward pass possible.
            if (p.node <= index || p.node >= movie.nodes.size())
                return fail(where + "a placement names an object that is not after it");
            if (p.firstFrame < 1 || p.firstFrame > p.lastFrame || p.lastFrame > n.frameCount)
                return fail(where + "a placement's frames are past the timeline");
            // Example: node 2 a shape (1), node 1 a clip placing node 2 twice gives 1 + 1 + 1 = 3
            // instances and depth 2; the root placing node 1 once gives 4 and depth 3. The sum is
            // 64-bit and checked after each placement.
            instances[index] += instances[p.node];
            depth[index] = std::max(depth[index], depth[p.node] + 1);
            if (instances[index] > kUiMaxInstances)
                return fail(where + "too many objects");
            if (depth[index] > kUiMaxDepth)
                return fail(where + "clips nest too deep");
        }
        for (const UiFrameAction& a : n.actions)
        {
            if (a.frame < 1 || a.frame > n.frameCount)
                return fail(where + "a frame action is past the timeline");
            // Only jumps use targetFrame; for other kinds it is not checked.
            const bool jumps = a.kind == UiActionKind::GotoAndPlay || a.kind == UiActionKind::GotoAndStop;
            if (jumps && (a.targetFrame < 1 || a.targetFrame > n.frameCount))
                return fail(where + "a jump leaves the timeline");
        }
    }
    return true;
}

bool ReadUiMovie(const uint8_t* data, size_t size, UiMovieData& movie, std::string& error)
{
    // The output is reset first and again on every failure, so a caller never sees a partly read
    // movie.
    movie = UiMovieData();
    Reader r(data, size);
    char magic[4] = {};
    r.Take(magic, 4);
    // Compared only when four bytes were there to read.
    if (r.Ok() && std::memcmp(magic, kMagic, 4) != 0)
        r.Fail("not a movie file");
    const uint32_t version = r.U32();
    if (r.Ok() && version != kVersion)
        r.Fail("unknown version " + std::to_string(version));
    movie.width = r.F32();
    movie.height = r.F32();
    movie.frameRate = r.F32();
    movie.background = r.U32();
    // Each object takes more than 100 bytes.
    const uint32_t nodes = r.Count(kUiMaxNodes, 100, "objects");
    // The size is already bounded by kUiMaxNodes and by the bytes left over 100, so a short file
    // cannot make this allocation large.
    movie.nodes.resize(nodes);
    for (uint32_t i = 0; i < nodes && r.Ok(); ++i)
        ReadNode(r, movie.nodes[i]);
    // The file must end right after the last node; extra bytes are an error.
    if (r.Ok() && r.Remaining() != 0)
        r.Fail("bytes follow the last object");
    if (!r.Ok())
    {
        error = r.Error();
        movie = UiMovieData();
        return false;
    }
    // Byte-level reading can succeed on a movie whose contents break the structural rules, so
    // validation runs on every read.
    if (!ValidateUiMovie(movie, error))
    {
        movie = UiMovieData();
        return false;
    }
    return true;
}

// Writes without validating: a movie past the limits or with bad references is written, but
// ReadUiMovie refuses it. Texts are stored as UTF-8.
std::vector<uint8_t> WriteUiMovie(const UiMovieData& movie)
{
    Writer w;
    for (char c : kMagic)
        w.U8(static_cast<uint8_t>(c));
    w.U32(kVersion);
    w.F32(movie.width);
    w.F32(movie.height);
    w.F32(movie.frameRate);
    w.U32(movie.background);
    w.U32(static_cast<uint32_t>(movie.nodes.size()));
    for (const UiNodeDef& n : movie.nodes)
        WriteNode(w, n);
    return w.Take();
}

// Decodes one sequence at a time; anything that is not a complete, shortest-form sequence for a
// code point up to U+10FFFF outside the surrogates gives U+FFFD and consumes only its first byte,
// so the bytes after it are read again on their own.
std::u16string UiUtf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (c < 0x80)
            code = c;
        else if ((c >> 5) == 6 || (c >> 4) == 14 || (c >> 3) == 30)
        {
            // The lead byte's top bits give the length: 110xxxxx 2, 1110xxxx 3, 11110xxx 4; the
            // mask then keeps the payload bits, 0x1F, 0x0F or 0x07.
            length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            uint32_t value = c & (0x3F >> (length - 1));
            // The bounds test comes first, so a sequence cut off by the end of the text is never
            // read past.
            bool valid = i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k)
            {
                const uint8_t next = static_cast<uint8_t>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // The smallest code point each length may carry; below it the sequence is overlong.
            // Example: C0 80 decodes to 0 but needs at least 0x80, so it gives U+FFFD, and 80 then
            // gives another.
            const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= least[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                code = value;
            else
                length = 1;
        }
        i += length;
        // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600 after the
        // subtraction, so D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(code));
    }
    return out;
}

// A high surrogate joined to a following low one gives one code point; any other surrogate becomes
// U+FFFD, and each code point is then written in its shortest UTF-8 form.
std::string UiUtf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // One byte per UTF-16 unit is a lower bound; longer forms grow the string.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, written below as F0 9F
            // 98 80.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80)
            out.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace Platform
