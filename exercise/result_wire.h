// Case results sent from the process that checks a program to the one that reports: what the
// checked program wrote is left out, the rest goes whole. The reader trusts nothing it gets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exercise/case_result.h"

std::string encode_result(std::size_t index, const CaseResult& r);

// Takes one whole result from the front of bytes; 0 when bytes do not yet hold one whole,
// -1 when they are not results at all, else the bytes it took.
long decode_result(std::string_view bytes, std::size_t* index, CaseResult* r);
