// The editor window's checking of its program against an exercise: choosing the exercise,
// compiling as a run does, the cases run on a thread of their own with the editor read-only,
// and their results on the watch panel's "Comprobación" page and in the status bar.
#include <wx/filename.h>

#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "console/output_display.h"
#include "debugger/check_view.h"
#include "exec/check_run.h"
#include "exec/compmgr.h"
#include "exercise/exercise_choice.h"
#include "exercise/exercise_reader.h"
#include "exercise/file_bytes.h"
#include "ui/ids.h"
#include "ui/questions.h"

namespace {

wxString from_latin1(const std::string& s) {
    return wxString(s.data(), wxConvISO8859_1, s.size());
}

}  // namespace

bool ChildFrame::comprobando() const {
    return check_run && check_run->running();
}

wxString ChildFrame::exercise_file() const {
    if (!chosen_exercise.empty()) return chosen_exercise;
    if (name.empty()) return {};
    // Chosen for this program in an earlier session.
    const wxString kept(chosen_exercise_of(std::string(name.fn_str())));
    if (!kept.empty() && wxFileName::FileExists(kept)) return kept;
    wxFileName beside(name);
    beside.SetExt("zqt");
    return beside.FileExists() ? beside.GetFullPath() : wxString();
}

bool ChildFrame::elegir_ejercicio() {
    const wxString dir = name.empty() ? wxString() : wxFileName(name).GetPath();
    const wxString path =
        choose_file(this, L"Elegir ejercicio", dir, L"Ejercicios (*.zqt)|*.zqt|Todos (*)|*", false);
    if (path.empty()) return false;
    chosen_exercise = path;
    // Kept in the folder's settings when it can be written; this window keeps it anyway.
    if (!name.empty()) keep_chosen_exercise(std::string(name.fn_str()), std::string(path.fn_str()));
    return true;
}

void ChildFrame::comprobar() {
    // One program at a time in the whole environment: a checking shares the machine's
    // process-wide state (its memory budget, random's seed) with a run.
    const OutputDisplay* screen = parent->execution_window();
    if (comprobando() || programa_en_ejecucion() || (screen && screen->executing_window())) {
        tell(this, "Mensaje", L"Ya hay un programa en ejecución");
        return;
    }
    if (is_blank()) return;
    if (exercise_file().empty() && !elegir_ejercicio()) return;
    const wxString exercise_path = exercise_file();
    Exercise ex;
    ExerciseError error;
    if (!load_exercise(std::string(exercise_path.fn_str()), &ex, &error)) {
        tell(this, "Error",
             from_latin1(exercise_error_text(
                 std::string(wxFileName(exercise_path).GetFullName().mb_str(wxConvISO8859_1)),
                 error)));
        return;
    }
    // Compiled as a run compiles it: saved first, the first error in the error dialog.
    if (!comp->compilar(false) || comp->LastError()) return;
    std::string source, read_error;
    if (!read_file_bytes(std::string(name.fn_str()), &source, &read_error)) {
        tell(this, "Error", from_latin1(read_error));
        return;
    }
    CheckView& page = parent->check_page();
    // Through the main window: the page may outlive this window.
    page.start(ex, [main = parent, file = name](int line) {
        if (ChildFrame* editor = main->open_editor(file))
            editor->show_error_at(std::max(line - 1, 0), 1);
    });
    text->SetReadOnly(true);
    parent->DisableExec();
    parent->tool_bar()->EnableTool(ID_TERMINAR, true);
    UpdateToolBar();
    show_notice(L"Comprobando...");
    if (!check_run) check_run = std::make_unique<CheckRun>();
    const std::size_t cases = ex.cases.size();
    auto passed = std::make_shared<std::size_t>(0);
    check_run->start(
        GetEventHandler(), ex, std::string(wxFileName(name).GetFullName().mb_str(wxConvISO8859_1)),
        std::move(source),
        [this, passed](std::size_t i, const CaseResult& r) {
            *passed += r.verdict == Verdict::correcto;
            if (CheckView* page = parent->check_page_if_any()) page->add_result(i, r);
        },
        [this, passed, cases](bool completed) {
            text->SetReadOnly(false);
            parent->exec_finished();
            parent->EnableExec();
            UpdateToolBar();
            show_notice(completed ? wxString::Format(L"%zu de %zu casos correctos", *passed, cases)
                                  : wxString(L"Comprobación interrumpida por el usuario"));
        });
}
