/*
 * Compiles an editor window's saved source with a fresh symbol table and compile-time machine,
 * writes the object file beside it, and then tells the window to refresh its controls. Each
 * compile replaces the shared table and records the parser's error, if there is one. On success it
 * sets the compiled flag that the run side reads.
 */
#include "exec/compmgr.h"

#include <wx/event.h>
#include <wx/window.h>

#include "exec/error_display.h"
#include "exec/exec_ids.h"
#include "exec/program_editor.h"
#include "exec/zqparser_wx.h"
#include "lang/zqx_disk.h"
#include "ui/ids.h"
#include "ui/questions.h"
#include "util/filenames.h"

CompiledTable::CompiledTable() {
    // The compile-time machine gets a stack of ZQE_CELLS cells, where the table keeps its constant
    // pool.
    machine.createStack(ZQE_CELLS);
}

std::string object_name(const char* source) {
    char out[FN_MAXPATH];
    // When change_extension fails the result is empty; for example, "a.txt" becomes "a.zqx".
    return change_extension(out, source, ".zqx", 1) ? out : "";
}

CompMgr::CompMgr(ErrorDisplay* errors, ProgramEditor* editor) : errors(errors), editor(editor) {}

bool CompMgr::compilar(bool report) {
    if (editor->is_blank()) return false;
    // Unsaved changes are saved first, and a failed save compiles nothing.
    if (editor->is_modified() && !editor->save()) return false;
    last_error.reset();
    auto fresh = std::make_shared<CompiledTable>();
    // The previous table stays alive for as long as a loaded program still refers to it.
    table = fresh;
    ZQParser_WX parser(errors, editor, &fresh->machine, &fresh->table, 1);
    if (parser.reopenSource()) parser.parse();
    if (parser.getError()) {
        show_error();
        last_error = errors->getLastError();
    } else {
        if (!create_zqx(editor->file_name().fn_str(), &fresh->machine)) {
            tell(editor->window(), "Error",
                 "No se puede escribir en el directorio de trabajo,verifique si tiene los "
                 "permisos necesarios");
            // A write failure returns false even though the parser ran, and the controls are not
            // told to update.
            return false;
        }
        compiled = true;
        if (report) tell(editor->window(), "Mensaje", L"Compilación exitosa");
    }
    wxCommandEvent update(wxEVT_COMMAND_ENTER, ID_UPDATE_CONTROLS);
    editor->window()->GetEventHandler()->ProcessEvent(update);
    return true;
}

bool CompMgr::create_zqx(const char* source, ZQExec* exec) {
    const std::string object = object_name(source);
    // No file is written for an empty name or for a name equal to the source.
    if (object.empty() || !check_fname(object.c_str(), source)) return false;
    if (write_object_file(exec, object) != ar_NONE) return false;
    compiled_file = object;
    return true;
}

int CompMgr::check_fname(const char* object, const char* source) {
    // The comparison is exact: a source that already ends in ".zqx" maps to itself and is refused.
    if (std::string(object) != source) return 1;
    tell(editor->window(), L"Atención", "Nombres de archivo de entrada y salida son iguales");
    return 0;
}

void CompMgr::show_error() {
    // The event is queued rather than processed, so the dialog opens after compilar has returned.
    auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_SHOW_ERROR);
    event->SetInt(ERROR_MODE_COMPILE);
    editor->window()->GetEventHandler()->QueueEvent(event);
}
