/*
 * Reads into and prints variables for leer and imprimir, walking array blocks recursively, and
 * runs the subroutines that set or query the current input, the current output and their
 * separators. exec_stdf_leer stops at the first failed read or abort and returns 0.
 * exec_stdf_imprimir returns 0 only on an unknown type.
 */
#include <cstdlib>
#include <cstring>

#include "lang/stdf_call.h"

int ZQExec::exec_stdf_leer(ZQVal* first, int count) {
    for (int i = 0; i < count; ++i) {
        ZQVal* v = first + i;
        int r = 0;
        switch (v->tipo) {
            case s_NUM:
            case s_BOOL:
                r = cur_stdin->leer(v);
                break;
            case s_STR: {
                // The reader replaces the string. The old one is freed only on success and put
                // back when the read fails, so the variable keeps a valid string.
                char* old = v->str;
                r = cur_stdin->leer(v);
                if (r) {
                    zqval_freestr(old);
                } else {
                    v->str = old;
                }
                break;
            }
            case s_CLUSTER:
                if (!v->cluster) {
                    abort(ar_NOT_DIMENSIONED);
                    return 0;
                }
                // An array is read cell by cell, and a failure inside it ends the whole read.
                r = exec_stdf_leer(v->cluster->cells, v->cluster->get_size());
                break;
            default:
                abort(ar_UNKNOWN_TYPE);
                return 0;
        }
        if (abort_code != ar_NONE || r != 1) return 0;
    }
    return 1;
}

int ZQExec::exec_stdf_imprimir(ZQVal* first, int count, int depth) {
    const char* ofs = cur_stdout->get_ofs();
    // Only the first character of ofs separates values, and it goes between cells at each level.
    const char sep[2] = {ofs[0], '\0'};
    for (int i = 0; i < count; ++i) {
        const ZQVal* v = first + i;
        if (i > 0 && sep[0]) cur_stdout->imprimir_str(sep);
        switch (v->tipo) {
            case s_NUM:
                cur_stdout->imprimir_str(num2str_def_format(num_of(v)));
                break;
            case s_BOOL:
                cur_stdout->imprimir_str(bool2str(v->b));
                break;
            case s_STR:
                cur_stdout->imprimir_str(v->str);
                break;
            case s_CLUSTER:
                if (v->cluster) {
                    if (!exec_stdf_imprimir(v->cluster->cells, v->cluster->get_size(), depth + 1))
                        return 0;
                } else if (ofs[0]) {
                    cur_stdout->imprimir_str(ofs + 1);
                }
                break;
            default:
                abort(ar_UNKNOWN_TYPE);
                return 0;
        }
    }
    return 1;
}

bool stdf_io(ZQExec& e, STDF_ID id) {
    switch (id) {
        case sf_LEER: {
            // Whatever was written without a line break (a prompt) shows before the read.
            e.get_cur_stdout()->flush();
            // The top cell holds the address of the first variable cell and op2 holds the count;
            // only the address is popped.
            e.exec_stdf_leer(e.getTopPtr()->addr, static_cast<int>(e.getPC()->op2));
            e.pop();
            return true;
        }
        case sf_IMPRIMIR: {
            // op2 tells how many cells on top are printed; all of them are popped afterwards.
            const int cells = static_cast<int>(e.getPC()->op2);
            StdfCall c(e, cells);
            e.exec_stdf_imprimir(c.arg(0), cells, 0);
            c.none();
            return true;
        }
        case sf_EOF:
            StdfCall(e, 0).result_bool(e.get_cur_stdin()->at_eof());
            return true;
        case sf_SET_STDIN: {
            StdfCall c(e, 1);
            c.result_bool(e.set_stdin(c.str(0)));
            return true;
        }
        case sf_SET_STDOUT: {
            StdfCall c(e, 2);
            c.result_bool(e.set_stdout(c.str(0), c.str(1)));
            return true;
        }
        case sf_SET_IFS: {
            StdfCall c(e, 1);
            // An empty string clears ifs, and a cleared ifs reads back as an empty string.
            e.get_cur_stdin()->set_ifs(c.str(0)[0] ? c.str(0) : nullptr);
            c.none();
            return true;
        }
        case sf_GET_IFS: {
            const char* ifs = e.get_cur_stdin()->get_ifs();
            StdfCall(e, 0).result_text(ifs ? ifs : "");
            return true;
        }
        case sf_SET_OFS: {
            StdfCall c(e, 1);
            e.get_cur_stdout()->set_ofs(c.str(0));
            c.none();
            return true;
        }
        case sf_GET_OFS:
            StdfCall(e, 0).result_text(e.get_cur_stdout()->get_ofs());
            return true;
        default:
            return false;
    }
}
