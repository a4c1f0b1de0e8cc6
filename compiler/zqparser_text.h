#pragma once

#include <string>
#include <vector>

#include "compiler/zqparser.h"

// Compiles a source held in memory (a file read by the runner, or a test's text).
class ZQParser_Text : public ZQParser {
  public:
    // maxErrors 1 stops at the first error, as the environment does; more lets the parser
    // resynchronise and report further errors, up to that many.
    ZQParser_Text(std::string source, ZQCode* code, TableMgr* table, char debug, int maxErrors = 1);

    int lineNumber() override { return lineIndex; }
    int getNextLine(char* buffer, int maxLen) override;
    bool heldLine(std::string_view* line) override;
    std::string_view heldAhead() override;
    void passHeld(int lines, size_t bytes) override;
    int showError(ZQErrorInfo* e) override;
    int reopenSource() override;

    const std::vector<ZQErrorInfo>& errors() const { return reported; }
    const std::string& text() const { return source; }

  private:
    std::string source;
    size_t nextLine = 0;  // where the line after lineIndex starts in source
    // The first NUL byte from nextLine on: NULs are rare, so they are searched for once rather
    // than in every line.
    size_t nextNul;
    int lineIndex = 0;
    int maxErrors;
    std::vector<ZQErrorInfo> reported;
};
