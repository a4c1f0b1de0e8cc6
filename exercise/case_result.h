// How a program did on one case of an exercise.
#pragma once

#include <optional>
#include <string>

#include "exercise/output_compare.h"

enum class Verdict {
    correcto,
    incorrecto,
    error_de_ejecucion,
    no_compila,
    limite_de_pasos,
    limite_de_tiempo,
    salida_demasiado_larga,
    no_permitido,
};

struct CaseResult {
    Verdict verdict = Verdict::correcto;
    // The line of a run-time error or a refusal; 0 when none.
    int line = 0;
    // What went wrong, on one line (Latin-1): a run-time error's or a refusal's message, the
    // first compile error as zq prints it, the limit that was passed; empty for correcto and
    // incorrecto.
    std::string message;
    // For incorrecto: the first line that differs.
    std::optional<OutputDifference> difference;
    // What the program wrote (up to the output bound).
    std::string output;
};

// The result's word, as reports show it: "correcto", "error de ejecuci\xf3n" ... (Latin-1).
const char* verdict_word(Verdict v);
// The detail of a result that is not correct, on one line (Latin-1): where the output first
// differs, the run-time message with its line, the compile error; "" for correcto.
std::string result_detail(const CaseResult& r);
