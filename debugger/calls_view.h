// The "Llamadas" page: the chain of active calls at a pause, innermost first, each with its
// routine and the line it is at. Choosing a row makes that call the one the debugger's
// windows read.
#pragma once

#include <functional>
#include <vector>
#include <wx/listctrl.h>

#include "debugger/deb_call_stack.h"

class CallsView : public wxListCtrl {
  public:
    // chosen is called with the row the user selects.
    CallsView(wxWindow* parent, std::function<void(int)> chosen);

    void mostrar(const std::vector<DEB_Call>& calls, int selected);
    // The run ended: no call is active.
    void fin();

  private:
    std::function<void(int)> chosen;
    bool filling = false;
};
