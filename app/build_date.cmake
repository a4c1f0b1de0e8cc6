# Writes the build date header; the file changes (and its users recompile) only when the day
# does. The month is English and the day has no leading zero, as the about box shows them.
string(TIMESTAMP month "%b")
string(TIMESTAMP day "%d")
string(TIMESTAMP year "%Y")
math(EXPR day "${day}")
file(CONFIGURE OUTPUT "${OUT}"
  CONTENT "#pragma once\n#define ZQE_BUILD_DATE \"${month} ${day} ${year}\"\n")
