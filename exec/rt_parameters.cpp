#include "exec/rt_parameters.h"

#include "exec/argv.h"
#include "ui/questions.h"

bool build_rt_parameters(const char* text, int* count, char*** vector) {
    *count = build_argv(text, vector);
    if (*count >= 0) return true;
    // The caption's fifth byte is code page 850's o with an accent, shown as Latin-1 reads it.
    desplegar_msg_con_ayuda("Atenci\xa2n", *count == -2
                                               ? "No hay suficiente memoria"
                                               : "Parametros de ejecucion no estan correctos");
    return false;
}
