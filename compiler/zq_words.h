// The characters of ZQ names and the reserved words, shared by the scanner and its skimmer.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "compiler/token.h"

namespace zq_words {

struct RsvWord {
    std::string_view word;
    token tk;
};

// Several words share one token, so the parser cannot tell them apart.
inline constexpr RsvWord RsvWords[] = {
    {"and", tk_AND},         {"archivo", tk_ARCHIVO},   {"caso", tk_CASO},
    {"const", tk_CONST},     {"constantes", tk_CONST},  {"desde", tk_DESDE},
    {"eval", tk_EVAL},       {"fin", tk_FIN},           {"hasta", tk_HASTA},
    {"inicio", tk_INICIO},   {"lib", tk_LIB},           {"libext", tk_LIBEXT},
    {"matriz", tk_VECTOR},   {"mientras", tk_MIENTRAS}, {"not", tk_NOT},
    {"or", tk_OR},           {"paso", tk_PASO},         {"programa", tk_PROGRAMA},
    {"ref", tk_REF},         {"registro", tk_REGISTRO}, {"repetir", tk_REPETIR},
    {"retorna", tk_RETORNA}, {"salir", tk_SALIR},       {"si", tk_SI},
    {"sino", tk_SINO},       {"sub", tk_SUB},           {"subrutina", tk_SUB},
    {"tipos", tk_TIPOS},     {"var", tk_VAR},           {"variables", tk_VAR},
    {"vector", tk_VECTOR},
};
inline constexpr size_t kLongestRsv = 10;
// Names of one letter, the most frequent in programs, are no reserved word.
inline constexpr size_t kShortestRsv = 2;

// Every identifier is looked up, so a word's slot comes from three of its features at once;
// the factors were chosen so that no two reserved words share a slot, which building the
// table proves.
inline constexpr unsigned kRsvSlots = 128;
constexpr unsigned rsv_slot(std::string_view text) {
    return (static_cast<unsigned char>(text.front()) * 3 + static_cast<unsigned>(text.size()) * 16 +
            static_cast<unsigned char>(text.back())) %
           kRsvSlots;
}

inline constexpr std::array<signed char, kRsvSlots> kRsvBySlot = [] {
    std::array<signed char, kRsvSlots> slots{};
    slots.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(RsvWords)); ++i) {
        if (RsvWords[i].word.size() > kLongestRsv) throw "a reserved word longer than kLongestRsv";
        if (RsvWords[i].word.size() < kShortestRsv)
            throw "a reserved word shorter than kShortestRsv";
        signed char& slot = slots[rsv_slot(RsvWords[i].word)];
        if (slot >= 0) throw "two reserved words share a slot: choose other factors";
        slot = static_cast<signed char>(i);
    }
    return slots;
}();

// Compared here rather than by memcmp: the words are short, and a call in the lookup made
// every identifier pay for saving registers.
constexpr bool same_word(std::string_view word, std::string_view text) {
    if (word.size() != text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (word[i] != text[i]) return false;
    return true;
}

// Of a non-empty text.
constexpr const RsvWord* find_rsv_word(std::string_view text) {
    if (text.size() > kLongestRsv || text.size() < kShortestRsv) return nullptr;
    const int i = kRsvBySlot[rsv_slot(text)];
    return i >= 0 && same_word(RsvWords[i].word, text) ? &RsvWords[i] : nullptr;
}

constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// The ASCII characters of identifiers, looked up for every character of every name; the
// bytes above are the locale's, and false here.
inline constexpr std::array<bool, 256> kIdentAscii = [] {
    std::array<bool, 256> is{};
    for (int c = 0; c < 128; ++c)
        is[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    return is;
}();

}  // namespace zq_words
