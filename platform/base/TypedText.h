// Digits of every script, and the invisible marks of right-to-left text: what a user of any
// locale may type, brought to the plain form the program's parsers read, and the locale's own
// digits for the texts the program shows.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// 0..9 for a decimal digit of any script (ASCII, Arabic-Indic, Persian, Devanagari, full-width,
// ...), -1 for any other character.
int DigitValue(char32_t cp);

// The invisible marks that set the direction of text (LRM, RLM, ALM, embeddings, isolates).
bool IsDirectionMark(char32_t cp);

// A typed text as the parsers read it: every decimal digit an ASCII digit, the full-width forms
// of ASCII characters ("：", "．", "，") those characters, the direction marks gone; everything else
// as typed.
std::string PlainTypedText(std::string_view text);

// Appends the text with its ASCII digits written in the script whose zero is `zero` (a digit
// zero of DigitValue; anything else, and '0', leaves them ASCII).
void AppendWithDigits(std::string& out, std::string_view text, char32_t zero);
std::string WithDigits(std::string_view text, char32_t zero);

} // namespace qm
