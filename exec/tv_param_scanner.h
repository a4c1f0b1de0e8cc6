// Splits the program-argument string of the execution environment into arguments: blanks
// separate them, and a quoted argument (either quote) may hold blanks and the escapes of the
// language's string literals. A one-line scanner: malformed input shows only as tk_ERROR.
#pragma once

#include <string>

#include "compiler/zqscanner.h"

class TV_ParamScanner : public ZQScanner {
  public:
    explicit TV_ParamScanner(const char* text) : ZQScanner(text) {}

    // tk_STRCONST for an argument, tk_EOLN at the end of the text, tk_ERROR for an unclosed
    // quote.
    int nextToken();
    // The argument just read, quotes removed and escapes resolved.
    const std::string& argument() const { return text; }

    int lineNumber() override { return 0; }
    int getNextLine(char*, int) override { return 0; }
    void raiseError(int, int, const char*, const char*, const char*, ...) override {}

  private:
    std::string text;
};
