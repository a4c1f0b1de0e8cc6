// libFuzzer entry point for the exercise file, the results a checking process sends and a
// folder's file of chosen exercises: any bytes. A file read whole holds a title and cases whose
// names are unique, each with its line; a result is taken only whole, from the front of the bytes.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "exercise/exercise_choice.h"
#include "exercise/exercise_reader.h"
#include "exercise/result_wire.h"

#define FUZZ_CHECK(c) \
    if (!(c)) __builtin_trap()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Exercise ex;
    ExerciseError error;
    if (read_exercise(bytes, &ex, &error)) {
        FUZZ_CHECK(!ex.title.empty() && !ex.cases.empty());
        std::set<std::string> names;
        for (const ExerciseCase& c : ex.cases) {
            FUZZ_CHECK(c.line > 0 && !c.name.empty() && names.insert(c.name).second);
        }
    } else {
        FUZZ_CHECK(!error.message.empty() && error.line >= 0);
    }
    std::string_view rest = bytes;
    for (;;) {
        std::size_t index = 0;
        CaseResult r;
        const long used = decode_result(rest, &index, &r);
        if (used <= 0) break;
        FUZZ_CHECK(static_cast<std::size_t>(used) <= rest.size());
        rest.remove_prefix(static_cast<std::size_t>(used));
    }
    // What is read back is written out and read again the same.
    const ExerciseChoices choices = parse_exercise_choices(bytes);
    FUZZ_CHECK(parse_exercise_choices(format_exercise_choices(choices)) == choices);
    return 0;
}
