/*
 * Drives the runs of an editor window's program. On the GUI thread, llamarInterprete compiles when
 * needed, hands the breakpoints, table, arguments and redirection names to the machine, and then
 * starts or resumes a ThreadMgr worker. On the worker, llamarThread loads the object file on a
 * fresh start, redirects the channels, marks breakpoints and executes until the machine stops or
 * pauses. programReset tears a program down, while stop, ask/answer and the ID_THREAD_END event
 * coordinate the two threads.
 */
#include "exec/exec_mgr.h"

#include <cassert>
#include <wx/evtloop.h>

#include "console/console_ids.h"
#include "console/definput_wx.h"
#include "console/output_display.h"
#include "compiler/load_names.h"
#include "exec/exec_ids.h"
#include "exec/program_editor.h"
#include "exec/run_modes.h"
#include "exec/thread_mgr.h"
#include "exec/wx_zqexec.h"
#include "lang/zqx_disk.h"
#include "ui/questions.h"
#include "util/filenames.h"

namespace {

// How the execution window takes part in a run of this mode.
RunKind run_kind(int mode) {
    // The two step modes are stepped and run-to-cursor is a debug run; every other mode, MODE_RUN
    // included, is a plain run.
    if (mode == MODE_STEP_OVER || mode == MODE_TRACE_INTO) return RunKind::step;
    return mode == MODE_RUN_TO_CURSOR ? RunKind::debug : RunKind::run;
}

wxString trimmed(const std::string& s) {
    // Both ends are trimmed, so a name made only of spaces counts as empty in redirigir.
    return wxString(s.c_str(), wxConvISO8859_1).Trim(true).Trim(false);
}

}  // namespace

ExecMgr::ExecMgr(OutputDisplay* output, ProgramEditor* editor, CompMgr* comp, ErrorDisplay* errors)
    : machine(std::make_unique<WX_ZQExec>(output, errors, editor)),
      output(output),
      editor(editor),
      comp(comp) {
    wxWindow* frame = editor->window();
    // The worker's end event is handled here on the GUI thread, where the worker is joined and
    // dropped.
    frame->Bind(
        wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { thread_ended(); }, ID_THREAD_END);
    frame->Bind(
        wxEVT_COMMAND_ENTER,
        [frame](wxCommandEvent& event) { tell(frame, "Error", event.GetString()); },
        ID_RUN_ERROR_MSG);
}

ExecMgr::~ExecMgr() {
    // The editor window waits for its run's end before it goes.
    assert(!thread);
}

void ExecMgr::llamarInterprete(int mode) {
    if (editor->is_blank()) {
        editor->set_read_only(false);
        return;
    }
    // A worker that is executing has nothing to be given; only a parked one is resumed.
    if (thread && !thread->is_parked()) return;
    if (mode == MODE_RUN || mode == MODE_RUN_TO_CURSOR) editor->hide_exec_line();
    std::set<unsigned> breakpoint_lines = editor->breakpoint_lines();
    // Breakpoints and debug modes need a symbol table; without one the compiled flag is cleared to
    // force a compile.
    if ((!breakpoint_lines.empty() || debug_mode(mode)) && !comp->GetTable())
        comp->compiled = false;
    editor->hide_error_line();
    // Every compile happens here, on the GUI thread: the worker never reads the editor.
    const std::string object = object_name(editor->file_name().fn_str());
    // A missing object file also forces a compile, even when the flag says compiled.
    if (!comp->compiled || !file_exists(object.c_str())) {
        // Either nothing was compiled or the parser found an error; in both cases the run ends
        // before it starts.
        if (!comp->compilar(false) || comp->LastError()) {
            editor->fin_ejecucion();
            return;
        }
        // The previous program goes; a thread parked in it starts the new one when resumed.
        programReset();
    }
    if (editor->file_name().empty() && !editor->save()) {
        editor->fin_ejecucion();
        return;
    }
    // When StartExec refuses and this window is not the one executing, another program holds the
    // execution window. A parked worker keeps its run, so the run is ended only when there is no
    // thread.
    if (!output->StartExec(thread.get(), editor->window(), run_kind(mode), machine.get())) {
        if (!output->IsExecuting(editor->window())) ShowMsg(L"Ya hay un programa en ejecución");
        if (!thread) editor->fin_ejecucion();
        return;
    }
    caret_line = static_cast<unsigned>(editor->caret_line() + 1);
    // The worker writes these lines into the code later, in marcar_breakpoints.
    machine->breakpoints().replace(std::move(breakpoint_lines));
    // Read by the worker only at a fresh start, after it has been started or resumed.
    next_table = comp->table_ref();
    next_arguments = arguments;
    machine->input_file = input_name.fn_str();
    machine->output_file = output_name.fn_str();
    // A parked worker is resumed with the new mode instead of a new thread being made.
    if (thread) {
        thread->resume(mode);
        return;
    }
    // The previous run's worker has ended: a stop of it no longer releases the new one's waits.
    ask_slot.reset();
    editor->gui_waits().reset();
    thread = std::make_unique<ThreadMgr>(editor, this, mode);
    output->SetThread(thread.get());
    // If the thread cannot be created or started, the execution window is released and the run
    // ends.
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        output->EndExec(thread.get());
        thread.reset();
        editor->fin_ejecucion();
    }
}

void ExecMgr::llamarThread(int mode) {
    bool ok = true;
    bool fresh = false;
    switch (machine->getState()) {
        case st_STOPPED:
            fresh = true;
            break;
        case st_PAUSED:
            // A paused program continues if its code is still compiled or a stop is pending.
            // Otherwise the user is asked, and either answer resets the program, but only yes goes
            // on to a fresh load.
            if (comp->compiled || output->stop_requested()) break;
            if (ask(L"El fuente ha sido modificado.\n¿Compilarlo antes?") == wxYES) {
                programReset();
                fresh = true;
            } else {
                ok = false;
            }
            break;
        default:
            break;
    }
    if (ok && fresh) {
        std::string name;
        if (!codeReadyToRun(&name)) {
            ok = false;
        } else if (init_exec(name.c_str(), "", "", ZQE_CELLS) != 0) {
            // A load failure ends the run without a run-time error.
            ok = false;
            // The reason is cleared so that a failed load is not reported as a run-time error.
            machine->setAbortReason(ar_NONE);
        } else {
            // The table of the compile that made this program stays alive for as long as the
            // program is loaded.
            program_table = next_table;
            machine->setLoadNamer(load_namer(loaded_table()));
            ++runs;
        }
    }
    if (ok) {
        fpu_reset();
        // Channels are redirected only on a fresh start; a resumed program keeps the ones it had.
        if (fresh) ok = redirigir();
    }
    if (!ok) {
        programReset();
        return;
    }
    // The worker writes the breakpoints into the code before each exec, so no opcode changes under
    // a running machine.
    marcar_breakpoints();
    machine->exec(mode, caret_line);
    output->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_REDISPLAY));
    // Anything other than a pause tears the program down; a paused program stays loaded so it can
    // resume.
    if (machine->getState() != st_PAUSED) programReset();
}

bool ExecMgr::codeReadyToRun(std::string* name) {
    *name = comp->CompiledFileName();
    // A run needs the compiled flag, a recorded object name and that file on disk.
    return comp->compiled && !name->empty() && file_exists(name->c_str());
}

int ExecMgr::init_exec(const char* object, const char* input, const char* out, int cells) {
    if (!machine->createStack(cells)) return ar_NO_MEMORY;
    ZQX_Disk disk(machine.get());
    // A failed read returns its abort reason, with no arguments taken and no channels set.
    if (const abort_reason r = disk.readFrom(object, 1); r != ar_NONE) return r;
    // The arguments are taken at load time, so a later set_arguments changes only the next
    // program, never the loaded one.
    program_arguments = next_arguments;
    const ArgVector* args = program_arguments.get();
    if (machine->initExec(args ? args->vector() : nullptr, args ? args->count() : 0)) {
        // A failed redirection is reported as ar_USER_CANCEL, and it is tried only when initExec
        // succeeds.
        if ((*input && !machine->set_stdin(input)) || (*out && !machine->set_stdout(out, "w")))
            return ar_USER_CANCEL;
    }
    if (machine->getAbortReason() != ar_NONE) return machine->getAbortReason();
    // The default input is given "," as its field separator.
    machine->get_def_stdin()->set_ifs(",");
    machine->window_input()->reopen();
    return ar_NONE;
}

bool ExecMgr::redirigir() {
    const wxString in = trimmed(machine->input_file), out = trimmed(machine->output_file);
    machine->input_file = in.ToStdString(wxConvISO8859_1);
    machine->output_file = out.ToStdString(wxConvISO8859_1);
    // An empty name closes the channel, so the program uses the execution window instead of a
    // file.
    if (in.empty())
        machine->close_input_channel();
    else if (!machine->input_from_file())
        return false;
    if (out.empty())
        machine->close_output_channel();
    else if (!machine->output_to_file())
        return false;
    return true;
}

void ExecMgr::marcar_breakpoints() {
    // code_changed runs only when a marker actually changed.
    if (machine->breakpoints().mark(*machine)) machine->code_changed();
}

void ExecMgr::set_breakpoint(int line, bool on) {
    machine->set_breakpoint(static_cast<unsigned>(line), on);
}

// The machine is stopped and its channels closed before the stack and code are freed. The code is
// freed under the breakpoint lock, and only then are the table and arguments it referred to
// dropped.
void ExecMgr::programReset() {
    machine->stop();
    machine->close_input_channel();
    machine->close_output_channel();
    machine->destroyStack();
    machine->breakpoints().release_code(*machine);
    program_table.reset();
    program_arguments.reset();
}

bool ExecMgr::is_parked() const {
    return thread && thread->is_parked();
}

int ExecMgr::GetExecMode() const {
    return thread ? thread->mode() : 0;
}

void ExecMgr::ShowMsg(const wxString& text) {
    auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_SHOW_MSG);
    event->SetString(text);
    output->GetEventHandler()->QueueEvent(event);
}

void ExecMgr::stop() {
    if (!thread) return;
    // The process is killed only when this window's program holds the execution window.
    if (output->IsExecuting(editor->window())) output->matar_proceso();
    // Releasing the slots lets a worker blocked in ask or in a GUI wait return; ask then yields
    // wxNO.
    ask_slot.stop();
    editor->gui_waits().stop();
    thread->release_waits();
}

void ExecMgr::thread_ended() {
    if (!thread) return;
    // Wait joins the worker; if wait_for_end is running, its loop is then told to exit.
    thread->Wait();
    thread.reset();
    if (end_waiter) end_waiter->ScheduleExit();
}

void ExecMgr::wait_for_end() {
    if (!thread) return;
    // A nested event loop keeps events flowing, so ID_THREAD_END can arrive and end the wait.
    wxGUIEventLoop loop;
    end_waiter = &loop;
    loop.Run();
    end_waiter = nullptr;
}

int ExecMgr::ask(const wxString& text) {
    // The worker posts its question and blocks; any result other than answered, such as after a
    // stop, counts as wxNO.
    const WaitSlot::Result r = ask_slot.wait([this, &text] {
        auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_ASK);
        event->SetString(text);
        editor->window()->GetEventHandler()->QueueEvent(event);
    });
    return r == WaitSlot::answered ? answer_value : wxNO;
}

void ExecMgr::answer(int a) {
    ask_slot.answer([this, a] { answer_value = a; });
}

void ExecMgr::set_arguments(int count, char** vector) {
    // The new vector replaces the pending one, while a loaded program keeps the copy it took in
    // init_exec.
    arguments = std::make_shared<ArgVector>(count, vector);
}
