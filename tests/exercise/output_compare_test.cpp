// Comparing a program's output with the expected one, exact and flexible.
#include <gtest/gtest.h>

#include "exercise/case_result.h"
#include "exercise/output_compare.h"

namespace {

TEST(OutputCompare, FirstDifferingLineUnderEachMode) {
    const struct {
        const char* expected;
        const char* obtained;
        CompareMode mode;
        int line;  // 0: they agree
        const char* detail;
    } cases[] = {
        {"a\nb\n", "a\nb\n", CompareMode::exact, 0, ""},
        {"a\nb\n", "a\nb\n", CompareMode::flexible, 0, ""},
        {"a\nb\n", "a  \nb\t\n", CompareMode::flexible, 0, ""},
        {"a\nb\n", "a  \nb\n", CompareMode::exact, 1,
         "línea 1: se esperaba \"a\", se obtuvo \"a  \""},
        {"a\nb\n", "a\nb", CompareMode::flexible, 0, ""},
        {"a\nb\n", "a\nb", CompareMode::exact, 2, "línea 2: se esperaba \"b\\n\", se obtuvo \"b\""},
        {"a\nb\n", "a\r\nb\r\n", CompareMode::flexible, 0, ""},
        {"a\nb\n", "a\r\nb\r\n", CompareMode::exact, 1,
         "línea 1: se esperaba \"a\", se obtuvo \"a\\r\""},
        {"a\nb\n", "a\nb\n\n\n  \n", CompareMode::flexible, 0, ""},
        {"a\nb\n", "a\nb\n\n", CompareMode::exact, 3,
         "línea 3: se esperaba (fin de la salida), se obtuvo \"\\n\""},
        {"a\n\nb\n", "a\nb\n", CompareMode::flexible, 2,
         "línea 2: se esperaba \"\", se obtuvo \"b\""},
        {"a\nb\n", "a\n", CompareMode::flexible, 2,
         "línea 2: se esperaba \"b\", se obtuvo (fin de la salida)"},
        {"", "x", CompareMode::flexible, 1,
         "línea 1: se esperaba (fin de la salida), se obtuvo \"x\""},
        {"Promedio: 5\n", "Promedio: 4\n", CompareMode::flexible, 1,
         "línea 1: se esperaba \"Promedio: 5\", se obtuvo \"Promedio: 4\""},
        {" a\n", "a\n", CompareMode::flexible, 1, "línea 1: se esperaba \" a\", se obtuvo \"a\""},
    };
    for (const auto& c : cases) {
        // d is empty when the two outputs agree, and otherwise holds the first differing line.
        const auto d = compare_output(c.expected, c.obtained, c.mode);
        const std::string where = std::string(c.expected) + "|" + c.obtained;
        EXPECT_EQ(d ? d->line : 0, c.line) << where;
        CaseResult r;
        // result_detail takes a whole CaseResult, so one is built with its verdict following d.
        r.verdict = d ? Verdict::incorrecto : Verdict::correcto;
        r.difference = d;
        std::string detail;
        // result_detail yields Latin-1 bytes. Each byte of 0x80 or more is re-encoded as two UTF-8
        // bytes to match the literals. For example, í is 0xED, which becomes 0xC0|3 = 0xC3
        // followed by 0x80|0x2D = 0xAD.
        for (const unsigned char ch : result_detail(r)) {
            if (ch < 0x80) {
                detail += static_cast<char>(ch);
            } else {
                detail += static_cast<char>(0xC0 | ch >> 6);
                detail += static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        EXPECT_EQ(detail, c.detail) << where;
    }
}

}  // namespace
