// The argument vector of a ZQ program: the argument string split by TV_ParamScanner into
// newly allocated strings, as paramval() and pcount() see them.
#pragma once

// The number of arguments in text, each copied into *vector (null when there are none);
// -1 for a malformed string (an unclosed quote), -2 when memory runs out. *vector is null
// after a failure.
int build_argv(const char* text, char*** vector);
// Frees the strings, last to first, then the array; a null array is ignored.
void delete_argv(int count, char** vector);

// Owns one argument vector; the machine of a run holds one for as long as its program is
// loaded, so a new vector never frees one still read.
class ArgVector {
  public:
    ArgVector(int count, char** vector) : n(count > 0 ? count : 0), v(vector) {}
    ~ArgVector() { delete_argv(n, v); }
    ArgVector(const ArgVector&) = delete;
    ArgVector& operator=(const ArgVector&) = delete;

    int count() const { return n; }
    char** vector() const { return v; }

  private:
    int n;
    char** v;
};
