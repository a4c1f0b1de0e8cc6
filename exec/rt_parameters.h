// The argument vector of a run, built from the environment's argument string with the user
// told when the string cannot be used.
#pragma once

// false, after the message "Parametros de ejecucion no estan correctos" (or "No hay
// suficiente memoria"), when the string is malformed; *count is then negative and *vector
// null.
bool build_rt_parameters(const char* text, int* count, char*** vector);
