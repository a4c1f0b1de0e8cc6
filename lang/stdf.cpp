#include <string>

#include "lang/stdf_call.h"
#include "lang/stdf_sig.h"

namespace {

// Whether the argument cells on top hold the tags the subroutine reads; the addresses were
// proved when the code was loaded or compiled.
bool arguments_fit(const StdfSig& sig, const ZQVal* top) {
    const std::size_t n = std::char_traits<char>::length(sig.args);
    if (sig.args[0] == '*') return true;
    const ZQVal* first = top - n + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const TipoSimple want = sig.args[i] == 'N' ? s_NUM : sig.args[i] == 'S' ? s_STR : s_NADA;
        if (want != s_NADA && first[i].tipo != want) return false;
    }
    return true;
}

}  // namespace

void ZQExec::exec_stdf(STDF_ID id) {
    const StdfSig* sig = stdf_sig(id);
    if (sig && !arguments_fit(*sig, top)) return abort(ar_TYPE_EXPECTED);
    if (stdf_general(*this, id) || stdf_math(*this, id) || stdf_string(*this, id) ||
        stdf_io(*this, id) || stdf_screen(*this, id) || stdf_env(*this, id))
        return;
    // ifval and dim are always expanded by the compiler; they have no run-time code.
    abort(ar_UNDEF_FUNC);
}
