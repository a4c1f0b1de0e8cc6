/*
 * Builds the reports of a grading run from each program's case results. There are three forms:
 * plain lines per case with a total, a CSV table with one verdict column per case, and JUnit-style
 * XML with totals per program and overall. Results are paired with the exercise's cases by index.
 * Latin-1 text is converted to UTF-8 for the CSV and the XML.
 */
#include "exercise/grade_report.h"

#include "util/text_encoding.h"

namespace {

std::string csv_field(const std::string& latin1) {
    const std::string text = latin1_to_utf8(latin1);
    // A field is quoted when it holds a comma, a quote or a line break, is empty, or starts or
    // ends with a space. Inner quotes are doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos && !text.empty() &&
        text.front() != ' ' && text.back() != ' ')
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Text for an XML attribute or element: the markup characters escaped, and the control
// characters XML cannot hold shown as '?'.
std::string xml_text(const std::string& latin1) {
    std::string out;
    // Iterates over the UTF-8 bytes. Bytes of 0x80 and above pass through because the test is on
    // the unsigned value, while CR and the other controls become '?'.
    for (const char c : latin1_to_utf8(latin1)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Line breaks and tabs are written as character references because XML turns them into
            // spaces inside attribute values.
            case '\n':
                out += "&#10;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
    }
    return out;
}

}  // namespace

int correct_cases(const ProgramGrade& g) {
    int n = 0;
    for (const CaseResult& r : g.results) n += r.verdict == Verdict::correcto;
    return n;
}

std::string grade_lines(const Exercise& ex, const ProgramGrade& g) {
    std::string out;
    // Stops at the shorter of results and cases, so extra entries on either side are not listed.
    for (std::size_t i = 0; i < g.results.size() && i < ex.cases.size(); ++i) {
        const CaseResult& r = g.results[i];
        out += g.program + ": " + ex.cases[i].name + ": " + verdict_word(r.verdict);
        const std::string detail = result_detail(r);
        // Hidden cases show only their verdict.
        if (!ex.cases[i].hidden && !detail.empty()) out += " (" + detail + ")";
        out += '\n';
    }
    // The total is taken over the exercise's case count, not over the number of results held.
    out += g.program + ": " + std::to_string(correct_cases(g)) + " de " +
           std::to_string(ex.cases.size()) + " casos correctos\n";
    return out;
}

std::string grades_csv(const Exercise& ex, const std::vector<ProgramGrade>& grades) {
    std::string out = "programa,correctos,casos";
    for (const ExerciseCase& c : ex.cases) out += "," + csv_field(c.name);
    out += '\n';
    for (const ProgramGrade& g : grades) {
        out += csv_field(g.program) + "," + std::to_string(correct_cases(g)) + "," +
               std::to_string(ex.cases.size());
        // Verdict columns follow the order of results, matching the case columns of the header.
        for (const CaseResult& r : g.results) out += "," + csv_field(verdict_word(r.verdict));
        out += '\n';
    }
    return out;
}

std::string grades_junit(const Exercise& ex, const std::vector<ProgramGrade>& grades) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The overall totals are summed first because they go in the opening tag.
    int tests = 0, failures = 0;
    for (const ProgramGrade& g : grades) {
        tests += static_cast<int>(g.results.size());
        failures += static_cast<int>(g.results.size()) - correct_cases(g);
    }
    out += "<testsuites name=\"" + xml_text(ex.title) + "\" tests=\"" + std::to_string(tests) +
           "\" failures=\"" + std::to_string(failures) + "\">\n";
    for (const ProgramGrade& g : grades) {
        const int failed = static_cast<int>(g.results.size()) - correct_cases(g);
        // errors is always 0: every verdict other than correcto, run-time errors included, counts
        // as a failure.
        out += "  <testsuite name=\"" + xml_text(g.program) + "\" tests=\"" +
               std::to_string(g.results.size()) + "\" failures=\"" + std::to_string(failed) +
               "\" errors=\"0\">\n";
        for (std::size_t i = 0; i < g.results.size() && i < ex.cases.size(); ++i) {
            const CaseResult& r = g.results[i];
            out += "    <testcase classname=\"" + xml_text(g.program) + "\" name=\"" +
                   xml_text(ex.cases[i].name) + "\"";
            // A correct case is a self-closing testcase. Any other nests a failure whose message
            // and type are the verdict word and whose body is the detail.
            if (r.verdict == Verdict::correcto) {
                out += "/>\n";
                continue;
            }
            const std::string word = xml_text(verdict_word(r.verdict));
            out += ">\n      <failure message=\"" + word + "\" type=\"" + word + "\">" +
                   xml_text(result_detail(r)) + "</failure>\n    </testcase>\n";
        }
        out += "  </testsuite>\n";
    }
    return out + "</testsuites>\n";
}
