// What a program may reach outside itself while it is checked against an exercise: no
// command, no external library, and files only by plain names inside its case's own folder.
// A refused operation stops the run; the refusal is kept here for the checker to report.
#pragma once

#include <string>

class Sandbox {
  public:
    explicit Sandbox(std::string folder) : folder(std::move(folder)) {}

    // The file a redirection to name opens: a plain name (no '/', neither "." nor "..")
    // inside the folder; "" when the name is not one.
    std::string file_path(const char* name) const;
    // Keeps the first refusal: what was asked (Latin-1) and the line of the run.
    void refuse(const std::string& what, int line);
    bool refused() const { return !refusal_text.empty(); }
    const std::string& refusal() const { return refusal_text; }
    int refusal_line() const { return line; }

  private:
    std::string folder;
    std::string refusal_text;
    int line = 0;
};
