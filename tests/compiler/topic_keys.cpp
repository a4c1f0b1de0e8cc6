/*
 * Collects the topic keys that the compiler passes to its error functions by reading the text of
 * each .cpp and .h file in a directory. Comments are stripped first, while line breaks are kept so
 * that reported lines stay right. For each call to a function in kTopicArgument, the argument at
 * the listed position is read. A string literal adds its key, and a topic variable is accepted as
 * it is. Literals assigned to topic variables, and members 2 and 4 of NameListRules aggregates,
 * add keys the same way. Arguments that fit none of these are kept as "file:line: argument" in
 * unreadable.
 */
#include "tests/compiler/topic_keys.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "tests/compiler/test_support.h"

namespace {

// The functions that take a topic, and the position of their topic argument.
const std::map<std::string, size_t> kTopicArgument = {
    {"raiseError", 2},
    {"raiseError_expect_token", 0},
    {"raiseError_undef_ident", 0},
    {"raiseError_type_mismatch", 0},
    {"raiseError_dup_ident", 0},
    {"raiseError_generic", 0},
    {"raiseError_wrong_object_type", 0},
    {"expect", 1},
    {"checkEOL", 0},
    {"nombre_nuevo", 0},
    {"isByRef", 0},
    {"expr_numerica", 0},
};

// Positions of the topics among the members of a NameListRules aggregate.
const size_t kNameListTopics[] = {2, 4};

// Returns the index of the quote that closes the literal opening at `at`, or text.size() when it
// is never closed. A backslash skips the character after it, so in "a\"b" the escaped quote does
// not end the literal.
size_t skip_quoted(const std::string& text, size_t at) {
    const char quote = text[at];
    for (++at; at < text.size() && text[at] != quote; ++at) {
        if (text[at] == '\\') ++at;
    }
    return at;
}

// The text without comments; literals are kept as they are.
std::string strip_comments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A line comment is dropped up to its line end, but that '\n' is still written, so that
        // lineOf counts the same lines as the file.
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            // A block comment becomes as many '\n' as it spans. Setting i to end + 1 leaves the
            // loop's ++i just past its closing '/'.
            const size_t end = text.find("*/", i + 2);
            out.append(static_cast<size_t>(std::count(text.begin() + static_cast<long>(i),
                                                      text.begin() + static_cast<long>(end), '\n')),
                       '\n');
            i = end + 1;
        } else if (text[i] == '"' || text[i] == '\'') {
            const size_t end = skip_quoted(text, i);
            out.append(text, i, end - i + 1);
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The top-level arguments of the bracketed list that opens at `open', trimmed.
std::vector<std::string> arguments(const std::string& text, size_t open) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t end = skip_quoted(text, i);
            current.append(text, i, end - i + 1);
            i = end;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                out.push_back(current);
                break;
            }
        } else if (c == ',' && depth == 1) {
            out.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    for (std::string& a : out) {
        a.erase(0, a.find_first_not_of(" \t\n"));
        a.erase(a.find_last_not_of(" \t\n") + 1);
    }
    // An empty list such as "()" would otherwise give one empty argument.
    if (out.size() == 1 && out[0].empty()) out.clear();
    return out;
}

// A topic argument: a literal gives its key; a topic variable or a parameter declaration is
// resolved where the variable gets its literal; anything else cannot be read.
bool read_topic(const std::string& arg, TopicScan* scan) {
    // The optional prefix before the literal takes a declaration with a default, so `const char*
    // topic = "x"` gives the key x. Literals holding a quote or a backslash do not match.
    static const std::regex literal("^(?:[\\w\\s*]+=\\s*)?\"([^\"\\\\]*)\"$");
    // Matches names ending in topic or Topic, optionally typed `const char* ` or reached through a
    // dotted path, as in rules.topic.
    static const std::regex variable("^(const char\\* )?([A-Za-z_][\\w.]*\\.)?\\w*[tT]opic$");
    std::smatch m;
    if (std::regex_match(arg, m, literal)) {
        scan->keys.insert(m[1]);
        return true;
    }
    return std::regex_match(arg, variable);
}

void scan_file(const std::string& path, const std::string& name, TopicScan* scan) {
    const std::string text = strip_comments(read_file(path));
    // Counts the newlines before the offset in the stripped text. Stripping keeps every '\n', so
    // the line numbers hold for the file.
    auto lineOf = [&](size_t at) {
        return name + ":" +
               std::to_string(1 +
                              std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    };
    static const std::regex call("\\b([A-Za-z_]\\w*)\\s*\\(");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
         it != std::sregex_iterator(); ++it) {
        const auto found = kTopicArgument.find((*it)[1]);
        if (found == kTopicArgument.end()) continue;
        // The match ends on the '(', which is where the argument list opens.
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        const std::vector<std::string> args = arguments(text, open);
        // A call that leaves the topic out takes the declaration's default, read there.
        if (args.size() <= found->second) continue;
        const std::string& arg = args[found->second];
        if (!read_topic(arg, scan)) scan->unreadable.push_back(lineOf(open) + ": " + arg);
    }
    // Any literal assigned to a name ending in topic or Topic is a key, whether in a statement or
    // as a declaration's default.
    static const std::regex assigned("\\b\\w*[tT]opic\\s*=\\s*\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), assigned);
         it != std::sregex_iterator(); ++it) {
        scan->keys.insert((*it)[1]);
    }
    static const std::regex rules("\\bNameListRules\\s+\\w+\\s*\\{");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rules);
         it != std::sregex_iterator(); ++it) {
        // Members missing from a short aggregate are read as empty strings, and an empty string is
        // reported as unreadable.
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        const std::vector<std::string> members = arguments(text, open);
        for (const size_t i : kNameListTopics) {
            const std::string member = i < members.size() ? members[i] : "";
            if (!read_topic(member, scan)) {
                scan->unreadable.push_back(lineOf(open) + ": " + member);
            }
        }
    }
}

}  // namespace

TopicScan scan_topic_keys(const std::string& compilerDir) {
    TopicScan scan;
    // Only the directory's own entries are scanned; files inside subdirectories are never read.
    for (const auto& entry : std::filesystem::directory_iterator(compilerDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        scan_file(entry.path().string(), entry.path().filename().string(), &scan);
    }
    return scan;
}
