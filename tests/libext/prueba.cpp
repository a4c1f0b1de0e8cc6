// A library as a teacher writes one for ZQ's libext: each routine is "_zq_" + its name, gets
// the running machine, takes its arguments off the top of the stack (the last one on top)
// and leaves its result there.
#include <string>

#include "lang/zqexec.h"

extern "C" {

// suma(a, b : numerico) retorna numerico
void _zq_suma(ZQExec* e) {
    const long double b = num_of(e->getTopPtr());
    e->pop();
    const long double a = num_of(e->getTopPtr());
    e->pop();
    const long double r = a + b;
    e->push_num(&r);
}

// saludo(nombre : cadena) retorna cadena
void _zq_saludo(ZQExec* e) {
    const std::string greeting = std::string("hola, ") + e->getTopPtr()->str;
    e->pop();
    e->push_str(greeting.c_str());
}

// raiz(x : numerico) retorna numerico: a negative x is the program's failure.
void _zq_raiz(ZQExec* e) {
    const long double x = num_of(e->getTopPtr());
    e->pop();
    if (x < 0) {
        e->setAbortReason(ar_MATH);
        const long double zero = 0;
        e->push_num(&zero);  // the caller still finds its result where it expects it
        return;
    }
    long double r = x;
    for (int i = 0; i < 64 && r > 0; ++i) r = (r + x / r) / 2;
    e->push_num(&r);
}

}  // extern "C"
