// The values the "Variables" page shows at a pause, read from the paused program only when a
// row or a cell is drawn, and kept: after the run ends they are shown as they were, and each
// is compared with what the same row showed at the previous pause.
#pragma once

#include <string>
#include <unordered_map>
#include <wx/string.h>

#include "debugger/deb_expr_eval.h"

class DebugSource;

class PauseValues : private ExprEval {
  public:
    explicit PauseValues(DebugSource* source) : source(source) {}

    // A new pause: the texts read so far become the previous ones (all forgotten when run is
    // a new run).
    void pausa(unsigned run);
    // The run ended: nothing more is read, the texts stay.
    void fin();
    // A new run started: everything goes.
    void limpiar();
    bool ended() const { return finished; }

    // The text of an expression in an active call (DEB_ExprParser::set_call), as the watch
    // panel shows it; changed tells whether it differs from the previous pause's text of the
    // same key. Empty when the program cannot be read and the text was never read.
    wxString valor(const std::string& expr, int call, const std::string& key, bool* changed);
    // The number of elements of the array the expression names, -1 when unknown.
    int elementos(const std::string& expr, int call);

  private:
    std::string GetExpression(int) const override { return asked; }
    int ItemCount() const override { return 1; }
    // Attaches the evaluator to the parked program; false when none is parked.
    bool leer(int call);

    DebugSource* source;
    std::string asked;
    unsigned run = 0;
    bool finished = false;
    std::unordered_map<std::string, wxString> previous, current;
    std::unordered_map<std::string, int> counts;
};
