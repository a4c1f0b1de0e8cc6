// The help book in docs/ against the compiler and the machine it documents. Pages mark their
// examples with <pre class="...">: "programa" is a complete program, which must compile; when
// "salida" (its standard output) or "falla" (the run-time error it stops with) follows, it is
// run, with the text of an "entrada" block as its input. "error" is a program that must fail to
// compile with the topic of its page and, when "mensaje" follows, with exactly that message.
// "nota" after a wrong program or a failing one is the note its error gets: a page shows the
// note of every example that gets one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <cctype>
#include <cstring>

#include "lang/abort_reason.h"
#include "tests/compiler/book_pages.h"
#include "tests/compiler/test_support.h"
#include "tests/compiler/topic_keys.h"
#include "util/text_encoding.h"

namespace {

namespace fs = std::filesystem;

const Book& book() {
    static const Book b = read_book(source_dir() + "/docs");
    return b;
}

const TopicScan& topics() {
    static const TopicScan t = scan_topic_keys(source_dir() + "/compiler");
    return t;
}

std::string page_of(const std::string& local) {
    return local.substr(0, local.find('#'));
}

// The targets of the index entries with this name.
std::vector<std::string> entries_named(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& [n, local] : book().index) {
        if (n == name) out.push_back(local);
    }
    return out;
}

std::string runtime_message(int code) {
    return latin1_to_utf8(get_abort_descrip(static_cast<abort_reason>(code)));
}

// The index names of the help pages the IDE opens for errors: topic keys and "ejecucion.N".
std::map<std::string, std::string> error_page_names() {
    std::map<std::string, std::string> out;
    for (const std::string& key : topics().keys) {
        for (const std::string& local : entries_named(key)) out[page_of(local)] = key;
    }
    for (int code = 1; get_abort_descrip(static_cast<abort_reason>(code)); ++code) {
        const std::string name = "ejecucion." + std::to_string(code);
        for (const std::string& local : entries_named(name)) out[page_of(local)] = name;
    }
    return out;
}

void expect_one_entry_with_a_page(const std::string& name) {
    const std::vector<std::string> locals = entries_named(name);
    ASSERT_EQ(locals.size(), 1u) << "index entries named " << name;
    EXPECT_NE(book().page(page_of(locals[0])), nullptr) << name << " -> " << locals[0];
}

TEST(Book, EveryCompileErrorTopicHasOneIndexEntryAndAPage) {
    for (const std::string& call : topics().unreadable) ADD_FAILURE() << "topic not read: " << call;
    ASSERT_TRUE(topics().keys.count("lex")) << "the scan of the compiler found no topics";
    for (const std::string& key : topics().keys) {
        // Keys that begin with a dot mark internal errors, which have no page.
        if (key[0] == '.') continue;
        SCOPED_TRACE(key);
        expect_one_entry_with_a_page(key);
    }
}

TEST(Book, EveryRunTimeErrorCodeHasOneIndexEntryAndAPageWithItsMessage) {
    int code = 1;
    for (; get_abort_descrip(static_cast<abort_reason>(code)); ++code) {
        const std::string name = "ejecucion." + std::to_string(code);
        SCOPED_TRACE(name);
        expect_one_entry_with_a_page(name);
        const std::vector<std::string> locals = entries_named(name);
        if (locals.size() != 1) continue;
        const BookPage* page = book().page(page_of(locals[0]));
        if (!page) continue;
        EXPECT_NE(html_unescape(page->html).find(runtime_message(code)), std::string::npos)
            << page->file << " does not quote the message";
    }
    EXPECT_GT(code, 1);
}

TEST(Book, ProjectListsEveryPageAndEveryLinkLeadsToAPage) {
    const Book& b = book();
    std::set<std::string> pages;
    for (const BookPage& p : b.pages) pages.insert(p.file);
    EXPECT_EQ(std::set<std::string>(b.projectFiles.begin(), b.projectFiles.end()), pages);
    EXPECT_TRUE(pages.count(b.defaultTopic)) << b.defaultTopic;
    EXPECT_FALSE(b.contents.empty());
    EXPECT_FALSE(b.index.empty());
    auto expect_target = [&](const std::string& from, const std::string& local) {
        const BookPage* target = b.page(page_of(local));
        if (!target) {
            ADD_FAILURE() << from << " leads to a missing page: " << local;
            return;
        }
        const size_t hash = local.find('#');
        if (hash == std::string::npos) return;
        const std::vector<std::string> anchors = page_anchors(target->html);
        EXPECT_NE(std::find(anchors.begin(), anchors.end(), local.substr(hash + 1)), anchors.end())
            << from << " leads to a missing anchor: " << local;
    };
    for (const auto& [name, local] : b.contents) expect_target(b.contentsFile + " " + name, local);
    for (const auto& [name, local] : b.index) expect_target(b.indexFile + " " + name, local);
    for (const BookPage& p : b.pages) {
        for (std::string link : page_links(p.html)) {
            if (link.starts_with("#")) link = p.file + link;
            expect_target(p.file, link);
        }
        // The help window converts each page by the character set it declares.
        EXPECT_NE(p.html.find("charset=utf-8"), std::string::npos) << p.file;
        EXPECT_TRUE(is_valid_utf8(p.html)) << p.file;
    }
}

// The help window is titled with the book's title, a colon and the page's title.
TEST(Book, EveryPageHasATitleOfItsOwn) {
    ASSERT_FALSE(book().title.empty());
    for (const BookPage& p : book().pages) {
        const std::string title = page_title(p.html);
        EXPECT_FALSE(title.empty()) << p.file;
        EXPECT_FALSE(title.starts_with(book().title)) << p.file << ": " << title;
    }
}

// One example of a page: its program and the blocks that follow it.
struct Example {
    std::string kind;
    std::string program;
    std::map<std::string, std::string> then;
};

std::vector<Example> examples(const BookPage& page) {
    std::vector<Example> out;
    for (const BookBlock& block : page.blocks) {
        if (block.kind == "programa" || block.kind == "error") {
            out.push_back({block.kind, block.text, {}});
        } else if (!out.empty()) {
            out.back().then[block.kind] = block.text;
        } else {
            ADD_FAILURE() << page.file << ": a \"" << block.kind << "\" block before any program";
        }
    }
    return out;
}

std::string without_final_newline(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// What zq writes when the run stops on an error, from a "falla" block: the dialog's title
// with the line, if any, and "Error : " with the message.
std::string failure_report(const std::string& falla, int code) {
    std::smatch m;
    static const std::regex line("l\xC3\xADnea (\\d+)");
    const bool hasLine = std::regex_search(falla, m, line);
    const std::string lineText = hasLine ? " (linea=" + m[1].str() + ")" : "";
    const size_t at = falla.find("Error : ");
    EXPECT_NE(at, std::string::npos) << falla;
    const std::string message = without_final_newline(falla.substr(at + 8));
    if (code > 0) {
        EXPECT_EQ(message, runtime_message(code));
    }
    return "\n\nError de ejecucion" + lineText + ": " + message;
}

// The note of an example's error, from its "nota" block; empty without one.
std::string shown_note(const Example& e) {
    const auto nota = e.then.find("nota");
    return nota == e.then.end() ? "" : without_final_newline(nota->second);
}

// The note zq wrote after a run-time error, empty when none.
std::string run_note(const RunResult& r) {
    std::smatch m;
    static const std::regex note("ejemplo\\.zq:\\d+:1: nota: ([^\n]*)\n");
    return std::regex_search(r.err, m, note) ? m[1].str() : "";
}

RunResult run_example(const Example& e) {
    char tmpl[] = "/tmp/zqe-book-XXXXXX";
    if (!mkdtemp(tmpl)) return {};
    const std::string dir = tmpl;
    std::ofstream(dir + "/ejemplo.zq", std::ios::binary) << e.program;
    const auto input = e.then.find("entrada");
    RunResult r = run_zq("ejemplo.zq", input == e.then.end() ? "" : input->second, "C.UTF-8", dir);
    fs::remove_all(dir);
    return r;
}

TEST(BookExamples, CompleteProgramsCompileAndDoWhatThePagesSay) {
    const std::map<std::string, std::string> errorPages = error_page_names();
    int programs = 0;
    for (const BookPage& page : book().pages) {
        for (const Example& e : examples(page)) {
            if (e.kind != "programa") continue;
            ++programs;
            SCOPED_TRACE(page.file + ":\n" + e.program);
            const Compilation c(L(e.program));
            if (c.error()) {
                ADD_FAILURE() << "does not compile: "
                              << latin1_to_utf8(c.firstError().getMessage());
                continue;
            }
            const auto out = e.then.find("salida");
            const auto falla = e.then.find("falla");
            if (out == e.then.end() && falla == e.then.end()) continue;
            const std::string printed = out == e.then.end() ? "" : out->second;
            int code = 0;
            if (const auto name = errorPages.find(page.file); name != errorPages.end()) {
                if (name->second.starts_with("ejecucion."))
                    code = std::stoi(name->second.substr(10));
            }
            const RunResult r = run_example(e);
            if (falla == e.then.end()) {
                EXPECT_EQ(r.out, printed) << r.err;
                EXPECT_EQ(r.status, 0) << r.err;
            } else {
                EXPECT_EQ(r.out, printed + failure_report(falla->second, code)) << r.err;
                EXPECT_EQ(r.status, 1) << r.err;
                EXPECT_EQ(run_note(r), shown_note(e));
            }
        }
    }
    EXPECT_GT(programs, 0);
}

TEST(BookExamples, WrongProgramsFailWithTheTopicAndMessageOfTheirPage) {
    const std::map<std::string, std::string> errorPages = error_page_names();
    for (const BookPage& page : book().pages) {
        for (const Example& e : examples(page)) {
            if (e.kind != "error") continue;
            SCOPED_TRACE(page.file + ":\n" + e.program);
            const auto topic = errorPages.find(page.file);
            if (topic == errorPages.end()) {
                ADD_FAILURE() << "a wrong program outside the page of a topic";
                continue;
            }
            const Compilation c(L(e.program));
            ASSERT_NE(c.error(), 0) << "compiles";
            EXPECT_EQ(c.firstError().getContext(), topic->second);
            if (const auto message = e.then.find("mensaje"); message != e.then.end()) {
                EXPECT_EQ(latin1_to_utf8(c.firstError().getMessage()),
                          without_final_newline(message->second));
            }
            EXPECT_EQ(latin1_to_utf8(c.firstError().getNote()), shown_note(e));
        }
    }
}

// The pages' text as a reader sees it: tags out, entities decoded, blanks as one space.
std::string page_text(const std::string& html) {
    std::string text = html_unescape(std::regex_replace(html, std::regex("<[^>]*>"), ""));
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A note as a pattern of what its topic's page says: names, quoted texts and numbers vary.
std::regex note_pattern(const std::string& note) {
    std::string pattern;
    for (size_t i = 0; i < note.size(); ++i) {
        const char c = note[i];
        // A quoted text holds at least one character, which may be a quote itself.
        if (c == '`' && note.find('\'', i + 2) != std::string::npos) {
            pattern += "`.+?'";
            i = note.find('\'', i + 2);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            pattern += "\\S+";
            while (i + 1 < note.size() && std::isdigit(static_cast<unsigned char>(note[i + 1])))
                ++i;
        } else if (std::strchr("\\^$.|?*+()[]{}", c)) {
            pattern += std::string("\\") + c;
        } else {
            pattern += c;
        }
    }
    return std::regex(pattern);
}

// Every note the corpus of mistakes meets is told on the help page of its error: the topic's
// for a compile error, the code's for a run-time one.
TEST(Book, ThePageOfEachErrorMentionsItsNotes) {
    std::map<std::string, std::string> pageOf;
    for (const auto& [page, name] : error_page_names()) pageOf[name] = page;
    for (const std::string& name : notes_corpus()) {
        const std::string base = notes_corpus_dir() + "/" + name;
        std::string note = read_file(base + ".nota");
        if (note.empty()) continue;
        note = without_final_newline(note);
        const RunResult r =
            run_zq(name + ".zq", fs::exists(base + ".in") ? read_file(base + ".in") : "", "C.UTF-8",
                   notes_corpus_dir());
        std::string key;
        if (r.status == 2) {
            const Compilation c(L(read_file(base + ".zq")));
            ASSERT_NE(c.error(), 0) << name;
            key = c.firstError().getContext();
        } else {
            for (int code = 1; get_abort_descrip(static_cast<abort_reason>(code)); ++code)
                if (r.out.ends_with(": " + runtime_message(code)))
                    key = "ejecucion." + std::to_string(code);
        }
        ASSERT_TRUE(pageOf.count(key)) << name << ": no page for " << key;
        const BookPage* page = book().page(pageOf[key]);
        ASSERT_NE(page, nullptr) << pageOf[key];
        EXPECT_TRUE(std::regex_search(page_text(page->html), note_pattern(note)))
            << pageOf[key] << " does not mention the note of " << name << ": " << note;
    }
}

}  // namespace
