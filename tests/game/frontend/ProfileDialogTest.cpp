// The profile's saving indicator and popups on the menu's large dialog.

#include "FrontEndBed.h"

#include "game/progress/MenuProfileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
} // namespace

// Saving shows the busy indicator without buttons; a popup shows its own
// buttons, a popup without a left button only the right one.
TEST(MenuProfileDialog, SavingIsBusyAndPopupsCarryTheirOwnButtons)
{
    FrontEndBed bed;
    MenuProfileDialog dialog(bed.menu);

    dialog.ShowSaving();
    std::vector<std::string> calls = bed.TakeCalls();
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.txt.text=Label_Saving"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.busyIndicator._visible=true"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnLeft._visible=false"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnRight._visible=false"));

    dialog.ShowPopup("Label_HddErrorReading", "Label_DisableSaving", "Label_TryAgain");
    calls = bed.TakeCalls();
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.txt.text=Label_HddErrorReading"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnLeft.txt.text=Label_DisableSaving"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnRight.txt.text=Label_TryAgain"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.busyIndicator._visible=false"));

    dialog.ShowPopup("Label_SteamCouldUnavailable", nullptr, "Button_Continue");
    calls = bed.TakeCalls();
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnLeft._visible=false"));
    EXPECT_TRUE(Has(calls, "set frmLargeCustomDialog.btnRight.txt.text=Button_Continue"));

    dialog.Hide();
    EXPECT_TRUE(Has(bed.TakeCalls(), "set frmLargeCustomDialog._visible=false"));
}
