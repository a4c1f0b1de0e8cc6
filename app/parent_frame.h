// The main window: menus, tool bar, status bar, the table of open files, the recent files,
// fonts and zoom, and the count of editor windows (at least one always exists).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/mdi.h>
#include <wx/statline.h>
#include <wx/toolbar.h>

#include "app/frame.h"
#include "app/recent_files.h"
#include "console/console_host.h"
#include "debugger/debug_source.h"
#include "exec/environment_host.h"

class CheckView;
class ChildFrame;
class OutputDisplay;
class WatchList;
class wxHtmlHelpController;
class Redir_win;
class PrefWin;
class ZoomWin;

class ParentFrame : public Frame,
                    public wxMDIParentFrame,
                    public ConsoleHost,
                    public EnvironmentHost,
                    public DebugSource {
  public:
    ParentFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size);
    // Takes the help window with it.
    ~ParentFrame() override;

    int get_newest_file_index() const { return recent.get_newest_file_index(); }
    wxString get_recent_file_name(int i) const { return recent.get_recent_file_name(i); }

    void nuevo();
    void NewChild();
    void DeadChild();
    void NotifyOpen(const wxString& name, ChildFrame* editor);
    void NotifyClose(const wxString& name);
    bool isOpen(const wxString& name) const;
    ChildFrame* open_editor(const wxString& name) const;
    ChildFrame* GetCurrentChild() const;
    void activate_children();
    bool CloseChildren();
    void SetZoom(int z);
    int zoom() const { return zoom_level; }
    void SetTextFont(const wxFont& font);
    const wxFont& text_font() const { return text_font_; }
    // Offers the font to the execution window; false, and nothing kept, when it refuses it.
    bool SetOutputFont(const wxFont& font);
    const wxFont& output_font() const { return output_font_; }
    void init_win();
    void ajustar_editores();
    void maximizar_editores();
    int editor_count() const { return child_count; }
    bool is_closing() const { return closing; }
    wxToolBar* tool_bar() const { return toolbar; }
    wxMenuBar* main_menu_bar() const { return menu_bar; }
    const RecentFiles& recent_files() const { return recent; }
    // The one execution window, created hidden with the main window.
    OutputDisplay* execution_window() const { return output_display; }
    // Checks or unchecks "V&entana de ejecución" in the menus and on the tool bar.
    void enable_ver_outscreen(bool shown) override;
    // The run commands, enabled while no program executes.
    void EnableExec() override;
    void DisableExec() override;
    // The run has ended or been stopped: "Terminar" off, "Ejecutar" on.
    void exec_finished();

    // The watch panel, null until first shown.
    WatchList* watch_panel() const { return watch; }
    bool watch_shown() const;
    // GUI thread, at a debugger stop while the worker is parked: the panel's refresh.
    void watch_at_pause();
    // The panel's "Comprobación" page, created on first use; shows the panel at that page.
    CheckView& check_page();
    CheckView* check_page_if_any() const { return check_view; }
    // The program of the executing editor window, for the panel.
    ParkedProgram parked_program() override;
    void mostrar_llamada(int line) override;
    // The call the panel's pages read, 0 the paused one.
    int llamada_elegida() const;

    // The help book, opened at its contents or, given an index entry (a compile error's topic
    // key, "ejecucion.N" for a run-time error), at that entry's page.
    void ShowHelp(const wxString& entry = {});
    wxHtmlHelpController* help_controller() const { return help.get(); }
    // Printing: the settings of the last job and of the page set-up, kept for the whole run.
    wxPrintData& print_data() { return print_settings; }
    const wxPageSetupDialogData& page_setup_data() const { return page_settings; }

    // The execution environment: redirection names and arguments for every editor window.
    Redir_win* environment_dialog() const { return redir_win; }
    const wxString& input_filename() const { return input_file_name; }
    const wxString& output_filename() const { return output_file_name; }
    void set_input_filename(const wxString& name) override;
    void set_output_filename(const wxString& name) override;
    ProgramEditor* current_program() override;

    bool abrir(const wxString& path);
    bool DoOpen(const wxString& path);
    bool DoOpen(const wxString& path, const wxString& name, const wxString& directory);

    void LoadDefaultSettings();
    void LoadSettings();
    void SaveSettings();

  private:
    bool TryBefore(wxEvent& event) override;
    void nuevo_cmd(wxCommandEvent&) { nuevo(); }
    void cerrar(wxCommandEvent& event);
    void exit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void sendevent(wxCommandEvent& event);
    void on_zoom_in(wxCommandEvent&) { SetZoom(zoom_level + 1); }
    void on_zoom_out(wxCommandEvent&) { SetZoom(zoom_level - 1); }
    void openfile(wxCommandEvent& event);
    void setDirectory(wxCommandEvent& event);
    void open_recent_file(wxCommandEvent& event);
    // "nuevo", "nuevo 2" ...: the first label that no open window without a file carries.
    wxString untitled_label() const;
    void crear_tool_bar();
    void prepare_printing_and_help();
    void crear_dialogos();
    void colocar_ventana();
    void bind_events();
    // The watch expressions to keep in the settings file: the panel's once it exists.
    std::vector<wxString> expresiones_vigilancia() const;

    // Commands whose windows belong to the preferences, printing, help, watch-panel,
    // execution-window and execution-environment parts; they attach their work here.
    void on_preferences(wxCommandEvent& event);
    void on_set_zoom(wxCommandEvent& event);
    void page_setup(wxCommandEvent& event);
    void printer_setup(wxCommandEvent& event);
    void ayuda(wxCommandEvent& event);
    void on_credits(wxCommandEvent& event);
    void acercaDe(wxCommandEvent& event);
    void ver_wlist(wxCommandEvent& event);
    // "Ver > Consola en la ventana principal": the execution window's screen below the
    // editors, beside the debugger's pages, or back in its own window.
    void consola_acoplada(wxCommandEvent& event);
    void acoplar_consola(bool on);
    // The panel's border dragged (ID_WLIST_HEIGHT): the height is kept in the settings.
    void altura_visor(wxCommandEvent& event);
    void showOutscreen(wxCommandEvent& event);
    void wlist_command(wxCommandEvent& event);
    // The panel, created hidden on first use with the saved expressions.
    WatchList& panel();
    void OnKill(wxCommandEvent& event);
    void on_exec_env(wxCommandEvent& event);
    void start_exec(wxCommandEvent& event);
    void start_deb(wxCommandEvent& event);
    void end_exec(wxCommandEvent& event);
    // Stops every program still running and waits for its thread: no worker outlives the
    // windows it uses.
    void detener_programas();
    // Sends ID_UPDATE_CONTROLS to the active editor window at once.
    void update_active_controls();

    wxFont text_font_;
    wxFont output_font_;
    bool text_font_read = false;
    bool output_font_read = false;
    int zoom_level = 1;
    std::vector<wxString> watch_expressions;
    WatchList* watch = nullptr;
    CheckView* check_view = nullptr;
    int watch_height = 0;
    RecentFiles recent;
    wxString printer_command;
    wxPrintData print_settings;
    wxPageSetupDialogData page_settings;
    std::unique_ptr<wxHtmlHelpController> help;
    bool help_not_loaded = true;
    bool closing = false;
    bool forwarding = false;
    wxStaticLine* separator_line = nullptr;
    int next_window_number = 1;
    int child_count = 0;
    wxToolBar* toolbar = nullptr;
    OutputDisplay* output_display = nullptr;
    Redir_win* redir_win = nullptr;
    wxString input_file_name, output_file_name;
    PrefWin* pref_win = nullptr;
    ZoomWin* zoom_win = nullptr;
    // Keyed by the canonical path, so one file reached by two spellings is one entry.
    std::unordered_map<std::string, ChildFrame*> open_files;
};

// Canonical absolute form of a file name, the key of the open-files table.
std::string canonical_name(const wxString& name);
wxString int2string(int n);
