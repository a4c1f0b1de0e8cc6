// The exercise file: what a well-formed one holds, in either encoding and either line end,
// and every malformed one refused with its line and reason.
#include <gtest/gtest.h>

#include <string>

#include "exercise/exercise_reader.h"
#include "util/text_encoding.h"

namespace {

// Test texts are UTF-8; the reader's texts are Latin-1.
std::string L(const std::string& utf8) {
    std::string out;
    utf8_to_latin1(utf8, out);
    return out;
}

// Covers a statement after the title, a case with input, a hidden case, an options block placed
// between cases, and argument lines. Escaped output lines show that a leading backslash lets a
// line begin with "==", "--" or a backslash. The text is UTF-8, as the ñ shows.
const char* kPromedio =
    "== ejercicio Promedio de notas\n"
    "Lea notas hasta el fin de la entrada e imprima su promedio.\n"
    "\n"
    "== caso Dos notas\n"
    "-- entrada\n"
    "4\n"
    "6\n"
    "-- salida\n"
    "Promedio: 5\n"
    "== caso oculto Sin notas\n"
    "-- salida\n"
    "Promedio: 0\n"
    "== opciones\n"
    "comparar exacto\n"
    "pasos 5000\n"
    "segundos 3\n"
    "memoria 64\n"
    "== caso Con argumentos\n"
    "-- argumentos\n"
    "uno\n"
    "dos tres\n"
    "-- salida\n"
    "\\== no es un marcador\n"
    "\\-- tampoco\n"
    "\\\\barra\n"
    "señal\n";

TEST(ExerciseReader, ReadsStatementCasesBlocksAndOptions) {
    Exercise ex;
    ExerciseError err;
    // On failure, the line and the reason are printed.
    ASSERT_TRUE(read_exercise(kPromedio, &ex, &err)) << err.line << ": " << err.message;
    EXPECT_EQ(ex.title, "Promedio de notas");
    EXPECT_EQ(ex.statement, "Lea notas hasta el fin de la entrada e imprima su promedio.\n");
    ASSERT_EQ(ex.cases.size(), 3u);
    EXPECT_EQ(ex.cases[0].name, "Dos notas");
    EXPECT_FALSE(ex.cases[0].hidden);
    // A case's line is the line of its "== caso" marker.
    EXPECT_EQ(ex.cases[0].line, 4);
    EXPECT_EQ(ex.cases[0].input, "4\n6\n");
    EXPECT_EQ(ex.cases[0].expected, "Promedio: 5\n");
    EXPECT_EQ(ex.cases[1].name, "Sin notas");
    EXPECT_TRUE(ex.cases[1].hidden);
    // A case without "-- entrada" gets empty input.
    EXPECT_EQ(ex.cases[1].input, "");
    // Each argument line becomes one argument with its inner spaces kept, so "dos tres" is a
    // single argument.
    EXPECT_EQ(ex.cases[2].args, (std::vector<std::string>{"uno", "dos tres"}));
    // The escape backslash is removed once: the two backslashes in front of "barra" leave one. The
    // expectation goes through L because the reader yields Latin-1.
    EXPECT_EQ(ex.cases[2].expected, L("== no es un marcador\n-- tampoco\n\\barra\nseñal\n"));
    // The options apply even though their block comes after the first cases.
    EXPECT_EQ(ex.limits.compare, CompareMode::exact);
    EXPECT_EQ(ex.limits.steps, 5000);
    EXPECT_EQ(ex.limits.seconds, 3);
    EXPECT_EQ(ex.limits.memory_mib, 64);
}

TEST(ExerciseReader, LatinOneUtf8AndCrlfReadAlike) {
    std::string crlf;
    // A CRLF copy is built by putting a CR before each LF.
    for (const char c : std::string(kPromedio)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Exercise utf8, latin1, windows;
    ExerciseError err;
    ASSERT_TRUE(read_exercise(kPromedio, &utf8, &err));
    // L turns the whole file into Latin-1, so ñ becomes a single byte.
    ASSERT_TRUE(read_exercise(L(kPromedio), &latin1, &err));
    // A UTF-8 byte order mark in front of the CRLF text must be read like the plain file.
    ASSERT_TRUE(read_exercise("\xEF\xBB\xBF" + crlf, &windows, &err));
    // Only case contents are compared. The title, the statement and the limits are not checked
    // here.
    for (const Exercise* ex : {&latin1, &windows}) {
        ASSERT_EQ(ex->cases.size(), utf8.cases.size());
        for (std::size_t i = 0; i < utf8.cases.size(); ++i) {
            EXPECT_EQ(ex->cases[i].expected, utf8.cases[i].expected);
            EXPECT_EQ(ex->cases[i].input, utf8.cases[i].input);
            EXPECT_EQ(ex->cases[i].args, utf8.cases[i].args);
        }
    }
}

TEST(ExerciseReader, DefaultsWithoutOptions) {
    Exercise ex;
    ExerciseError err;
    ASSERT_TRUE(read_exercise("== ejercicio T\n== caso a\n-- salida\n", &ex, &err));
    // With no options block, the limits take these defaults.
    EXPECT_EQ(ex.limits.compare, CompareMode::flexible);
    EXPECT_EQ(ex.limits.steps, 100'000'000);
    EXPECT_EQ(ex.limits.seconds, 10);
    EXPECT_EQ(ex.limits.memory_mib, 0);
    // A "-- salida" with no lines after it expects empty output.
    EXPECT_EQ(ex.cases[0].expected, "");
}

TEST(ExerciseReader, MalformedFilesAreRefusedWithLineAndReason) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"", 0, "falta la línea '== ejercicio TÍTULO' al comienzo"},
        {"hola\n== ejercicio T\n", 1, "el archivo debe empezar con '== ejercicio TÍTULO'"},
        {"== caso a\n-- salida\n", 1, "el archivo debe empezar con '== ejercicio TÍTULO'"},
        {"== ejercicio\n", 1, "falta el título del ejercicio"},
        {"== ejercicio T\n== ejercicio U\n", 2,
         "'== ejercicio' repetido: va una sola vez, al comienzo"},
        {"== ejercicio T\n", 0, "el ejercicio no tiene casos ('== caso NOMBRE')"},
        {"== ejercicio T\n== prueba x\n", 2, "marcador desconocido: '== prueba x'"},
        {"== ejercicio T\n== caso a\n-- esperado\n", 3, "marcador desconocido: '-- esperado'"},
        {"== ejercicio T\n-- salida\n", 2, "'-- salida' fuera de un caso"},
        {"== ejercicio T\n== caso\n", 2, "falta el nombre del caso"},
        {"== ejercicio T\n== caso oculto \n", 2, "falta el nombre del caso"},
        {"== ejercicio T\n== caso a\n-- entrada\n1\n== caso b\n-- salida\n", 2,
         "el caso 'a' no tiene '-- salida'"},
        {"== ejercicio T\n== caso a\n-- salida\n", 0, nullptr},
        {"== ejercicio T\n== caso a\n-- entrada\n", 2, "el caso 'a' no tiene '-- salida'"},
        {"== ejercicio T\n== caso a\n-- salida\n== caso oculto a\n-- salida\n", 4,
         "el nombre de caso 'a' ya se usó en la línea 2"},
        {"== ejercicio T\n== caso a\n-- salida\n1\n-- salida\n", 5,
         "el caso 'a' ya tiene '-- salida'"},
        {"== ejercicio T\n== caso a\nhola\n-- salida\n", 3,
         "texto fuera de un bloque: se esperaba '-- entrada', '-- argumentos' o '-- salida'"},
        {"== ejercicio T\n== opciones x\n", 2, "'== opciones' no lleva texto en su línea"},
        {"== ejercicio T\n== opciones\ncolor rojo\n", 3,
         "opción desconocida: 'color rojo' (se admiten comparar, pasos, segundos y memoria)"},
        {"== ejercicio T\n== opciones\ncomparar casi\n", 3,
         "'comparar' admite 'exacto' o 'flexible', no 'casi'"},
        {"== ejercicio T\n== opciones\npasos 0\n", 3,
         "'pasos' debe ser un entero entre 1 y 1000000000000, no '0'"},
        {"== ejercicio T\n== opciones\nsegundos -1\n", 3,
         "'segundos' debe ser un entero entre 1 y 86400, no '-1'"},
        {"== ejercicio T\n== opciones\nmemoria 2000000\n", 3,
         "'memoria' debe ser un entero entre 1 y 1048576, no '2000000'"},
        {"== ejercicio T\n== opciones\npasos 99999999999999999999\n", 3,
         "'pasos' debe ser un entero entre 1 y 1000000000000, no '99999999999999999999'"},
        {"== ejercicio T\n== caso a\n-- salida\nsí \xE2\x82\xAC\n", 4,
         "El carácter Unicode U+20AC no existe en Latin-1 y no puede usarse en ZQ"},
    };
    for (const auto& c : cases) {
        Exercise ex;
        ExerciseError err;
        const bool ok = read_exercise(c.text, &ex, &err);
        // A null message marks an entry that must be read successfully.
        if (!c.message) {
            EXPECT_TRUE(ok) << c.text;
            continue;
        }
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        // The messages are compared through L, since the reader produces Latin-1 text.
        EXPECT_EQ(err.message, L(c.message)) << c.text;
    }
}

TEST(ExerciseReader, ErrorTextNamesFileAndLine) {
    // A line of 0 leaves the line number out of the text.
    EXPECT_EQ(exercise_error_text("suma.zqt", {3, "x"}), "suma.zqt:3: x");
    EXPECT_EQ(exercise_error_text("suma.zqt", {0, "x"}), "suma.zqt: x");
    Exercise ex;
    ExerciseError err;
    EXPECT_FALSE(load_exercise("/no/such/dir/suma.zqt", &ex, &err));
    // The reason ends with the system's text for the failed open.
    EXPECT_EQ(exercise_error_text("/no/such/dir/suma.zqt", err),
              "no se puede leer `/no/such/dir/suma.zqt': No such file or directory");
}

}  // namespace
