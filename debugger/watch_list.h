// The watch panel ("Visor de Expresiones"), docked along the bottom of the main window: its
// tool bar, the list of expressions with their values (re-evaluated at every pause, changed
// values standing out) and, on a second page, the desk-check table of the run.
#pragma once

#include <map>
#include <vector>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

class CallsView;
class DebugSource;
class DeskView;
class VariablesView;
class TableMgr;
class VisualList;
class WListText;
class ZQExec;
struct ParkedProgram;

class WatchList : public wxPanel {
  public:
    // source: where the paused program is found at each refresh.
    WatchList(wxWindow* parent, int id, DebugSource* source);

    void insert(const wxString& expr, const wxString& result);
    // At the end, for the expressions restored from the settings.
    void append(const wxString& expr);
    void SetItem(long row, const wxString& expr);
    void DeleteItem(long row);
    void set_exec_env(ZQExec* exec, TableMgr* tables);

    void OnInsert();
    void OnDelete();
    void OnDeleteAll();
    void editar_expresion(int row);
    void edit_selected();
    // Posts the refresh request; the evaluation happens when the GUI thread handles it.
    void Update() override;
    // GUI thread, at a debugger stop with the worker parked: the refresh at once, and the
    // pause's row of the desk-check table.
    void pausa();
    void UpdateMsg(wxCommandEvent& event);

    // The panel spans the main window's client width at its bottom, height pixels high.
    void init_win(int height);
    // The tool bar, the page tabs and five lines of the list.
    int preferred_height() const;

    std::vector<wxString> expressions() const;
    int count() const { return n_expresiones; }
    // Debugger stops refreshed so far.
    unsigned pauses() const { return pause_count; }
    WListText* model() const { return text_list; }
    VisualList* visual() const { return list; }
    DeskView* desk() const { return desk_view; }
    wxNotebook* pages() const { return notebook; }
    VariablesView* variables() const { return variables_view; }
    CallsView* calls() const { return calls_view; }
    // Where the execution window's screen goes when it is docked, left of the pages.
    wxWindow* lugar_consola() const { return console_place; }
    // The top border, which the user drags.
    wxWindow* borde() const { return line; }
    void mostrar_consola(bool show);
    // The active call the panel's pages read, 0 the paused one.
    int llamada() const { return selected_call; }
    // The user chose a call: the pages and the expressions read in it from now on.
    void elegir_llamada(int call);

  private:
    void build_tool_bar();
    // The "Variables" and "Llamadas" pages.
    void add_pause_pages();
    // The pages that show the paused program, at a pause or at the end of the run.
    void show_pause(const ParkedProgram& p, bool at_pause);
    void refill();
    // Results at this pause compared with the previous one, the desk-check row.
    void note_values(const ParkedProgram& p, bool at_pause);

    WListText* text_list;
    VisualList* list;
    int n_expresiones = 0;
    wxToolBar* tool_bar = nullptr;
    wxStaticText* caption = nullptr;
    wxWindow* line;
    wxNotebook* notebook;
    DeskView* desk_view;
    DebugSource* source;
    bool pause_pending = false;
    unsigned run = 0;
    unsigned pause_count = 0;
    // Each expression's result at the previous pause and at this one, of the same run.
    std::map<wxString, wxString> previous, current;
    std::vector<bool> changed;
    VariablesView* variables_view = nullptr;
    CallsView* calls_view = nullptr;
    int selected_call = 0;
    wxPanel* console_place = nullptr;
};
