// An editor window: one source file in one editor control, its file commands and questions,
// its edit and view commands, the close protocol, and the menus and tools kept in step.
#pragma once

#include <memory>
#include <wx/fdrepdlg.h>
#include <wx/mdi.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>

#include "app/frame.h"
#include "debugger/debug_source.h"
#include "exec/program_editor.h"

class CheckRun;
class CompMgr;
class ErrorDisplay;
class ExprWin;
class ExecMgr;
class ParentFrame;
class TextSearch;
class mytext;

class ChildFrame : public Frame, public wxMDIChildFrame, public ProgramEditor, public DebugSource {
  public:
    ChildFrame(ParentFrame* main, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size);
    ~ChildFrame() override;

    int get_newest_file_index() const;
    wxString get_recent_file_name(int i) const;

    mytext* editor() const { return text; }
    // The find or replace dialog while one is open.
    wxFindReplaceDialog* find_replace_dialog() const { return find_dialog; }
    ParentFrame* main_window() const { return parent; }
    wxMenuBar* menus() const { return menu_bar; }

    // The file's path, or for a window without a file its label ("nuevo", "nuevo 2" ...): how
    // the window is named to the user.
    wxString display_name() const { return name.empty() ? untitled_label : name; }
    // The tool bar and the status bar are shared by every editor window: only the window
    // activated last writes them.
    bool is_current() const { return current_child == this; }
    // True once the window has told the main window of its end.
    bool closed() const { return end_notified; }

    bool abrir(const wxString& path);
    bool guardar();
    bool guardar_como();
    bool cerrar();
    void salir_sin_verificar();
    void actualizar_guardar();
    void UpdateToolBar();
    void update_checkable_items();
    void show_cur_pos(int line, int column);
    // The window's name where the user sees it: the file's name on its tab (the path as the
    // tab's tool tip, "nuevo 2" for a window without a file) and, while it is the active
    // window, the path in the main window's title and status bar.
    void show_name();
    // A passing message in the status bar's file-name field, until the next change of the text.
    void show_notice(const wxString& text);
    void clear_notice();
    void update_recent_files_menu();
    void aplicar_fuente(const wxFont& f);

    // Whether a program started from this window is running or paused; the execution manager
    // answers.
    bool programa_en_ejecucion() const;
    // The user's stop of this window's program ("Ejecución interrumpida por usuario").
    void terminar();
    // Stops this window's program and runs events until its thread has ended: a closing
    // window never blocks the GUI thread, and every wait of the worker gets released.
    void terminar_y_esperar();

    ErrorDisplay* error_display() const { return errors; }
    CompMgr* comp_manager() const { return comp.get(); }
    ExecMgr* exec_manager() const { return exec_mgr.get(); }
    // Stops this window's run, if it has one.
    void DoKill();
    // Posts the removal of the current-line marker.
    void HideLastLine();
    void UpdateExecUI();
    // In the menus of this window: "&Terminar" enabled, the run and step commands disabled.
    void iniciar_depuracion();

    // Checks the program against its exercise (F9): the one chosen for this window or, by
    // default, the one with the program's name and ".zqt" beside it.
    void comprobar();
    // Asks for the exercise this window's program is checked against.
    bool elegir_ejercicio();
    bool comprobando() const;
    // The exercise the program would be checked against; empty when there is none.
    wxString exercise_file() const;

    // The window as its compile and run machinery sees it.
    wxWindow* window() override { return this; }
    wxString file_name() const override;
    bool is_blank() const override;
    bool is_modified() const override;
    bool save() override;
    int line_count() const override;
    wxString line_text(int line) const override;
    int caret_line() const override;
    std::set<unsigned> breakpoint_lines() const override;
    void set_read_only(bool on) override;
    void show_error_at(int line, int column) override;
    void hide_error_line() override;
    void hide_exec_line() override;
    void focus_text() override;
    void show_help(const wxString& entry) override;
    void fin_ejecucion() override;
    void parameters(const wxString& text) override;
    void ShowCurrentLine() override;
    void deb_end() override;
    WaitSlot& gui_waits() override { return gui_slot; }

    // This window's program as the debugger's windows see it.
    ParkedProgram parked_program() override;
    void mostrar_llamada(int line) override;
    // The expression window, null until first opened.
    ExprWin* expression_window() const { return expr_window; }

    static ChildFrame* current_child;

  private:
    void bind_events();
    // The execution environment of the main window becomes this window's: its argument
    // string (already reported when malformed) and its redirection names.
    void tomar_ambiente();
    void tomar_argumentos(const wxString& text, bool report);
    void verificar(wxCloseEvent& event);
    void evt2parent(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void NotifyShortCut(wxKeyEvent& event);
    void NotifyChange(wxStyledTextEvent& event);
    void modify_attempt(wxStyledTextEvent& event);
    void indent_guides();
    void line_number();
    void sync_view_option(const wxString& key, int item, void (ChildFrame::*show)(bool));
    void show_guides(bool show);
    void show_numbers(bool show);
    void toggle_view_option(const wxString& key, int item, bool shown,
                            void (ChildFrame::*show)(bool));
    void close_now();

    // Commands carried out by the compile, run, debug, find, print and error-display parts;
    // their objects attach to the window here.
    void compilar();
    void ejecutar();
    void trace_into();
    void step_over();
    void run_to_cursor();
    void break_point();
    void expr_win();
    void ver_ultimo_error();
    void buscar();
    void find_next();
    void reemplazar();
    void goto_line();
    // Shows a new find or replace dialog over the window, in place of one still open.
    void abrir_dialogo_busqueda(const wxString& title, int style);
    // The dialog is a window of its own: it must not outlive the editor it searches.
    void cerrar_dialogo_busqueda();
    // After a dialog's action: the dialog goes, the commands follow the search.
    void fin_de_busqueda();
    void print();
    void show_error(wxCommandEvent& event);
    void OnAsk(wxCommandEvent& event);
    void HideLastLineMsg(wxCommandEvent& event);
    void msg_deb_end(wxCommandEvent& event);
    void OnExecEnd(wxCommandEvent& event);
    void create_exec_parts();
    // The text changed: this window's object file no longer matches it.
    void marcar_modificado();
    void step_command(int mode);
    // The stepping commands come back after a debugger stop or the end of a run.
    void fin_depuracion();

    ParentFrame* parent;
    mytext* text;
    // The worker's wait for this window to show its line or announce its stop; declared
    // before the execution manager, whose worker has ended before either goes.
    WaitSlot gui_slot;
    ErrorDisplay* errors = nullptr;
    std::unique_ptr<CompMgr> comp;
    std::unique_ptr<ExecMgr> exec_mgr;
    ExprWin* expr_window = nullptr;
    bool debugging = false;
    wxFont font;
    wxFindReplaceData find_data{wxFR_DOWN};
    wxFindReplaceDialog* find_dialog = nullptr;
    std::unique_ptr<TextSearch> search;
    bool check_on_close = true;
    bool save_asked = false;
    bool end_notified = false;
    bool notice_shown = false;
    // The title given at creation, which names the window while it has no file.
    const wxString untitled_label;
    // The program-argument string, at most 4096 bytes.
    std::string argumentos;
    std::unique_ptr<CheckRun> check_run;
    wxString chosen_exercise;
};
