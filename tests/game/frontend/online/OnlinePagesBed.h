#pragma once

// The front end over a recording menu movie with the root package's level
// tables, a recording queue session and the online pages' helpers.

#include "FrontEndBed.h"
#include "RootPackageBed.h"

#include "game/ui/input/InputAction.h"

#include "fakes/RecordingGameRoomSession.h"

#include <algorithm>
#include <string>
#include <vector>

struct OnlinePagesBed : FrontEndBed
{
    // The pages made, the front end on and the main menu entered.
    bool StartAtMainMenu()
    {
        if (!package.Load())
            return false;
        host.session = &session;
        Start();
        menu.SwitchPage(kPageMainMenu);
        TakeSounds();
        TakeCalls();
        return true;
    }

    void Release(const char* name) { Button("ButtonReleased", name); }
    void Escape() { Frame({InputAction::Back}); }

    std::string Variable(const std::string& path) const
    {
        const auto found = movie->variables.find(path);
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }
    // The frame a clip was last sent to.
    std::string ClipFrame(const std::string& path) const
    {
        std::string last = "<none>";
        for (const auto& record : movie->records)
            if (record.path == path + ".gotoAndStop" && !record.values.empty())
                last = RecordingUiMovie::Describe(record.values[0]);
        return last;
    }
    bool DialogShown() const { return Variable("frmLargeCustomDialog._visible") == "true"; }
    std::string DialogText() const { return Variable("frmLargeCustomDialog.txt.text"); }
    static bool Has(const std::vector<std::string>& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    RootPackageBed package;
    RecordingGameRoomSession session;
};
