#pragma once

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/text_encoding.h"

// Messages are Latin-1 texts; a UTF-8 terminal gets them converted.
class Console {
  public:
    Console() {
        std::setlocale(LC_CTYPE, "");
        utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        // The language's character classes stay those of the "C" locale, as in the IDE.
        std::setlocale(LC_CTYPE, "C");
    }
    bool isUtf8() const { return utf8; }
    std::string shown(const std::string& latin1) const {
        return utf8 ? latin1_to_utf8(latin1) : latin1;
    }
    void print(FILE* f, const std::string& latin1) const {
        const std::string text = shown(latin1);
        std::fwrite(text.data(), 1, text.size(), f);
    }
    // Arguments and file contents arrive in the terminal's encoding.
    std::string fromUser(const std::string& text) const {
        std::string out;
        if (!utf8 || utf8_to_latin1(text, out) != std::string::npos) return text;
        return out;
    }

  private:
    bool utf8 = false;
};
