/*
 * Provides the fixture's steps. SetUp installs a fresh scripted questioner, removes the settings
 * file, blanks some options and makes a temporary folder; start launches the main window through
 * the application and waits until it shows an active editor; the helpers drive windows with
 * synthesized events. TearDown force-closes any main window still open, with every question
 * answered No, and deletes the folder. main_ref is a weak reference that empties when the window
 * is destroyed, which is how main_gone and the waits tell that a close has finished.
 */
#include "shell_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <wx/sysopt.h>
#include <wx/utils.h>

bool wait_until(const std::function<bool()>& cond, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // Polls the condition, letting pending events run and sleeping 2 ms between tries; past the
    // deadline it gives false.
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

void click(wxDialog& d, int id) {
    wxWindow* b = d.FindWindow(id);
    // A failed ASSERT returns from click, so no event is sent for a missing button.
    ASSERT_TRUE(b) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

std::string ShellTest::home() {
    return wxGetHomeDir().ToStdString();
}

void ShellTest::SetUp() {
    auto scripted = std::make_unique<ScriptedQuestioner>();
    q = scripted.get();
    set_questioner(std::move(scripted));
    // Each test starts from default settings; a test that needs a file writes it after SetUp.
    std::remove((home() + "/zqe2.ini").c_str());
    // The settings table outlives each start, as it outlives nothing in a real run.
    for (const char* key :
         {"ZOOM", "MAINWIN_MAX", "MAINWIN_WIDTH", "MAINWIN_HEIGHT", "MAINWIN_X", "MAINWIN_Y",
          "PRINTERCOMMAND", "EXECWIN_X", "EXECWIN_Y", "EXECWIN_LOCATED"})
        wxSystemOptions::SetOption(key, "");
    // mkdtemp replaces the XXXXXX and creates the folder, leaving its path in tmpl.
    char tmpl[] = "/tmp/zqe-gui-files-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = tmpl;
}

void ShellTest::TearDown() {
    if (main_ref) {
        q->answers.clear();  // every further question is answered No: nothing is saved
        main_ref->Close(true);
        EXPECT_TRUE(wait_until([&] { return main_gone(); }));
    }
    // chmod restores write permission first, so files a test made read-only can still be removed.
    std::system(("chmod -R u+w " + dir + " && rm -rf " + dir).c_str());
}

ParentFrame* ShellTest::start(const std::vector<wxString>& args) {
    main = wxGetApp().arrancar(args);
    main_ref = main;
    // Waits for the window to be shown and for an active child, which may come after arrancar
    // returns.
    EXPECT_TRUE(wait_until([&] { return main->IsShown() && active() != nullptr; }));
    return main;
}

bool ShellTest::close_main() {
    // A cancelled close is vetoed before Close returns.
    return main->Close(false) && wait_until([&] { return main_gone(); });
}

std::vector<ChildFrame*> ShellTest::editors() const {
    std::vector<ChildFrame*> out;
    // Children being deleted are skipped, since a closed child can remain among the children until
    // it is destroyed.
    for (wxWindow* w : main->GetClientWindow()->GetChildren())
        if (auto* c = dynamic_cast<ChildFrame*>(w); c && !c->IsBeingDeleted()) out.push_back(c);
    return out;
}

void ShellTest::command(wxWindow* w, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(w);
    // The event is processed synchronously, so its handler has run when command returns.
    w->GetEventHandler()->ProcessEvent(event);
}

std::string ShellTest::write_file(const std::string& name, const std::string& bytes) const {
    const std::string path = dir + "/" + name;
    // Written in binary, so the bytes reach the file unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ShellTest::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ShellTest::key_in(const wxString& keys) const {
    mytext* text = active()->editor();
    for (const wxUniChar c : keys) {
        // Enter goes through the control's newline command instead of a char event; other
        // characters go as char events, with the key code set only for ASCII and WXK_NONE beyond
        // it.
        if (c == '\n') {
            text->CmdKeyExecute(wxSTC_CMD_NEWLINE);
            continue;
        }
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c;
        key.m_keyCode = c.GetValue() < 128 ? static_cast<int>(c.GetValue()) : WXK_NONE;
        key.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(key);
    }
}
