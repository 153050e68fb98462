#pragma once

// The front end over a real render device: the root package's texts, the UI
// manager, the menu movie and the front end's pages for a fake host, in the
// language the test's function answers. A test sets the host's services
// before SetUp (or in its own SetUp after this one).

#include "FrontEndBed.h"
#include "MenuGlBed.h"
#include "RootPackageBed.h"

#include "game/frontend/FrontEndPages.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/KitUiManager.h"

#include "fakes/FakeInputController.h"

#include <memory>

class FrontEndGlTest : public MenuGlTest
{
protected:
    explicit FrontEndGlTest(CurrentLanguageFunction language = [] { return 1; }) : m_language(language) {}

    void SetUp() override
    {
        m_package.reset(new RootPackageBed());
        ASSERT_TRUE(m_package->Load());
        MenuGlTest::SetUp();
        if (m_device == nullptr)
            return;
        m_ui.reset(new KitUiManager(m_device, String(VANTORR_DATA_DIR), m_language));
        ASSERT_TRUE(m_ui->Init(m_device));
        m_ui->LoadTextTables(m_package->Group());
        m_menu.reset(new KitMenuManager(*m_ui, m_input, m_device));
        m_pages = SharedPtr<FrontEndPages>(new FrontEndPages(*m_menu, m_host));
        m_menu->SetPageFactory(WeakPtr<MenuPageFactory>(m_pages));
        m_menu->LoadMovie();
        ASSERT_TRUE(m_menu->GetMovie()->IsLoaded());
        m_menu->CreatePages();
        m_menu->Activate();
    }

    void TearDown() override
    {
        m_menu.reset();
        m_pages = SharedPtr<FrontEndPages>();
        m_ui.reset();
        MenuGlTest::TearDown();
        m_package.reset();
    }

    CurrentLanguageFunction m_language;
    std::unique_ptr<RootPackageBed> m_package;
    std::unique_ptr<KitUiManager> m_ui;
    FakeInputController m_input;
    std::unique_ptr<KitMenuManager> m_menu;
    FakeFrontEndHost m_host;
    SharedPtr<FrontEndPages> m_pages;
};
