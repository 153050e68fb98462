#include "game/ui/modes/WorldModeView.h"

#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"

void WorldModeView::UpdateCameraControl(uint32_t mask)
{
    WorldView* view = m_context.GetWorldView();
    if (view != nullptr)
        view->UpdateCameraControl(mask);
}
