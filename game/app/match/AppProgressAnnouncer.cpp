/*
 * Resolves progress text keys through the interface's language tables and hands finished notices
 * to the world view's global notification queue.
 */
#include "game/app/match/AppProgressAnnouncer.h"

#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiManager.h"
#include "game/worldview/view/WorldNotifications.h"

WString AppProgressAnnouncer::LookupText(const String& key)
{
    const LanguageTextTables* tables = m_ui != nullptr ? m_ui->GetTextTables() : nullptr;
    if (tables == nullptr)
        return WidenString(key);
    // The lookup uses the current language with no placeholder replacements.
    return ::LookupText(*tables, key, NoTextReplacements(), kLanguageCurrent);
}

void AppProgressAnnouncer::QueueNotification(const WString& text)
{
    ::QueueNotification(text);
}
