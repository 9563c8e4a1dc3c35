// Code page 932 (Shift_JIS): byte classes, walking and cutting text on whole characters,
// and conversion to and from UTF-8.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

// Lead bytes 0x81-0x9F and 0xE0-0xFC; trail bytes 0x40-0x7E and 0x80-0xFC.
BOOL _ismbblead(unsigned int c);
BOOL _ismbbtrail(unsigned int c);

// The two ways this code steps through text. They part only at a lead byte followed by a
// byte that is no trail byte (below 0x40, 0x7F, 0xFD-0xFF): Cp932CharLen takes the two
// bytes as one character, Cp932PairLen the lead byte alone. Such a second byte is never a
// lead byte, so both walks meet again right after it.
//
// Bytes of the character at s[i], as the runtime steps through text: 2 for a lead byte
// with a byte after it, else 1.
std::size_t Cp932CharLen(std::string_view s, std::size_t i);
// Bytes of the character at s[i] where only a lead byte followed by a trail byte makes a
// pair: 2 for such a pair, else 1.
std::size_t Cp932PairLen(std::string_view s, std::size_t i);
// One of the two above: the rule a caller walks its text by.
using Cp932Step = std::size_t (*)(std::string_view s, std::size_t i);

// The longest head of whole characters, walked by step, that fits into lMax bytes. The
// record fields cut by Cp932CharLen; path and title buffers by Cp932PairLen.
std::string_view CutHead(std::string_view svText, std::size_t lMax, Cp932Step step = Cp932CharLen);
// The longest tail of whole characters, walked by Cp932CharLen from the start of the text,
// that fits into lMax bytes.
std::string_view CutTail(std::string_view svText, std::size_t lMax);

// TRUE when lPos is the second byte of a two-byte character of svText, walked by step
// from the start of the text; FALSE for a lead byte and for a position past the end.
BOOL IsTrailByte(std::string_view svText, std::size_t lPos, Cp932Step step = Cp932CharLen);

// The separators of a Windows path, and the backslash alone.
inline constexpr std::string_view WIN_SEPARATORS = "\\/";
inline constexpr std::string_view BACKSLASH = "\\";
// Offset of the last byte that is one of svChars and a character by itself, walked by
// Cp932PairLen; npos when there is none. A backslash (0x5C) is a trail byte, so for it
// the walk by Cp932CharLen finds the same: a lead byte before it pairs with it either way.
std::size_t Cp932FindLast(std::string_view svText, std::string_view svChars);
// TRUE when the last character of svText is one byte and one of svChars (a final trail
// byte 0x5C is no separator).
BOOL Cp932EndsWith(std::string_view svText, std::string_view svChars);

// Whether two names are the same to Windows: equal length, ASCII letters folded, a
// double-byte character (by Cp932PairLen of a) compared byte for byte.
BOOL Cp932EqualNoCase(std::string_view a, std::string_view b);

// Whole-text conversions, safe to call from several threads at once. Input that does not convert
// gives FALSE and leaves out empty; nothing is ever guessed or replaced.
BOOL Cp932ToUtf8(std::string_view cp932, std::string& utf8);
BOOL Utf8ToCp932(std::string_view utf8, std::string& cp932);
// A system text as UTF-8 for a line on standard output or error; a single "?" when the
// text does not convert.
std::string Cp932ToUtf8OrMark(std::string_view cp932);
// The same conversion into the cbRoom bytes at pOut, without allocating: the bytes written,
// or npos when the text does not convert or its CP932 form does not fit (the form above
// tells which). Built of the characters' forms, learnt from the converter one character at
// a time.
std::size_t Utf8ToCp932(std::string_view utf8, char* pOut, std::size_t cbRoom);
// The length of the CP932 form of a UTF-8 text, or npos when it has none, from the same
// forms, without converting the text.
std::size_t Utf8Cp932Size(std::string_view utf8);
