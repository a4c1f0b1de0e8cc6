/*
 * Helpers for the compiler tests. L converts UTF-8 test texts to Latin-1, and Compilation builds
 * an executable and a table manager and then parses a source into them. run_zq runs the zq binary
 * through the shell, with its input, output and error held as files in a fresh temporary directory
 * that is removed afterwards. Paths come from the ZQ_BINARY and ZQE_SOURCE_DIR macros.
 */
#include "tests/compiler/test_support.h"

#include <algorithm>
#include <filesystem>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "util/text_encoding.h"

std::string L(const std::string& utf8) {
    std::string out;
    utf8_to_latin1(utf8, out);
    return out;
}

Compilation::Compilation(const std::string& source, int maxErrors, char debug, int codeSize,
                         int stackSize)
    : exec(codeSize), table((exec.createStack(stackSize), &exec)) {
    parser = std::make_unique<ZQParser_Text>(source, &exec, &table, debug, maxErrors);
    parser->parse();
}

std::string zq_binary() {
    return ZQ_BINARY;
}
std::string source_dir() {
    return ZQE_SOURCE_DIR;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

RunResult run_zq(const std::string& args, const std::string& input, const char* locale,
                 const std::string& dir) {
    char temp[] = "/tmp/zqtestXXXXXX";
    RunResult r;
    // When no temporary directory can be made, the result keeps status -1 and empty texts.
    if (!mkdtemp(temp)) return r;
    const std::string base = temp;
    std::ofstream(base + "/in", std::ios::binary) << input;
    const std::string cd = dir.empty() ? "" : "cd '" + dir + "' && ";
    const std::string cmd = cd + "env LC_ALL=" + std::string(locale) + " " + zq_binary() + " " +
                            args + " <" + base + "/in >" + base + "/out 2>" + base + "/err";
    const int raw = std::system(cmd.c_str());
    // A run that did not exit normally, for example one killed by a signal, reports status -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(base + "/out");
    r.err = read_file(base + "/err");
    std::system(("rm -rf " + base).c_str());
    return r;
}

std::string notes_corpus_dir() {
    return source_dir() + "/tests/notes";
}

std::vector<std::string> notes_corpus() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(notes_corpus_dir()))
        if (entry.path().extension() == ".zq") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
