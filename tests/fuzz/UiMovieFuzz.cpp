// The UI kit's movie reader over arbitrary bytes, and a movie it accepts run
// through its frames, jumps, mouse and hit tests.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "platform/uikit/UiKit.h"
#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiMovieView.h"
#include "platform/uikit/UiObject.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto movie = std::make_shared<UiMovieData>();
    std::string error;
    // A rejected read must give an error message and leave the movie with no nodes, so a partial
    // read is never kept.
    if (!ReadUiMovie(data, size, *movie, error))
    {
        FuzzCheck(!error.empty() && movie->nodes.empty());
        return 0;
    }
    // What was read writes back to the same bytes.
    const std::vector<uint8_t> written = WriteUiMovie(*movie);
    // Accepted bytes must survive a round trip exactly: same length and same content as the input.
    FuzzCheck(written.size() == size && std::equal(written.begin(), written.end(), data));

    UiKit kit(UiKitSettings{});
    auto def = std::make_shared<UiMovieDef>(kit, "fuzz", movie);
    std::shared_ptr<UiMovieView> view = def->CreateView();
    // A view built from any accepted movie must load.
    FuzzCheck(view->IsLoaded());
    UiViewport viewport;
    viewport.bufferWidth = viewport.width = 320;
    viewport.bufferHeight = viewport.height = 200;
    view->SetViewport(viewport);
    // Every label of the first node must be reachable, and the frame it lands on stays within 1 to
    // the frame count.
    for (const auto& label : movie->nodes[0].labels)
    {
        FuzzCheck(view->GotoLabeledFrame(label.first));
        FuzzCheck(view->GetCurrentFrame() >= 1 && view->GetCurrentFrame() <= view->GetFrameCount());
    }
    view->Invoke("_root.gotoAndPlay", UiValue(1));
    for (int step = 0; step < 4; ++step)
    {
        // Positions spread over the 320 x 200 viewport: step 1 gives (97, 53), step 2 (194, 106),
        // step 3 (291, 159).
        const float x = static_cast<float>(step * 97 % 320), y = static_cast<float>(step * 53 % 200);
        view->HandleMouseEvent({UiMouseEventKind::Move, x, y, 0, 0});
        // Presses and releases alternate: steps 0 and 2 press, steps 1 and 3 release.
        view->HandleMouseEvent({step % 2 == 0 ? UiMouseEventKind::Down : UiMouseEventKind::Up, x, y, 0, 0});
        view->HitTest(x, y, UiHitTestKind::ButtonEvents);
        // One frame's worth of time at the movie's own rate, so each step moves one frame.
        view->Advance(1.0f / movie->frameRate, 1);
        FuzzCheck(view->GetCurrentFrame() >= 1 && view->GetCurrentFrame() <= view->GetFrameCount());
    }
    view->RetranslateTexts();
    return 0;
}
