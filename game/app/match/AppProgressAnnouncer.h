#pragma once

#include "game/progress/ProgressAnnouncer.h"

class UiManager;

// The trackers' texts from the interface's language tables, and their
// notifications on the world view's queue. Until the interface is given (or
// without its tables) each key is its own text, so a notice is never blank.
class AppProgressAnnouncer final : public ProgressAnnouncer
{
public:
    // ui must outlive this announcer, or be replaced by null first.
    void SetUiManager(const UiManager* ui) { m_ui = ui; }

    WString LookupText(const String& key) override;
    void QueueNotification(const WString& text) override;

private:
    const UiManager* m_ui = nullptr;
};
