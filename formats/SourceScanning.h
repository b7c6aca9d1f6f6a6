#pragma once
// SourceScanning: what the C scanner (CSourceScanner.cpp) and the assembler
// scanner (AsmSourceScanner.cpp) share: names and numbers, the budget every
// kept number and list counts against, the problems an array notes, and the
// comment lines that may record Rastrel's own layout. Not for the readers:
// they see SourceScanner.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/SourceScanner.h"

namespace rastrel::scanning {

constexpr size_t kMaxHeader = 1u << 16;    // comment text kept in front of an array
constexpr size_t kMaxCodeLine = 1u << 20;  // an assembler line's code
constexpr size_t kMaxDigits = 40;          // of one number

bool IsIdentStart(char c);
bool IsIdentChar(char c);
std::string Lower(std::string text);
int DigitValue(char c);
bool ParseDigits(const std::string &digits, int base, int64_t &value);
// The first problem of `array` is the one said.
void Refuse(SourceArray &array, const std::string &problem);
// Each counts against `valuesLeft`, the whole file's budget.
void AddValue(SourceArray &array, int64_t value, size_t &valuesLeft);
void AddElementSize(SourceArray &array, size_t size, size_t &valuesLeft);
std::string Quotable(const std::string &text);
std::string NotANumber(size_t element, const std::string &text, size_t line);
void NoteProblem(SourceArray &array, size_t element, const std::string &text, size_t line);
std::string LayoutRecord(const std::string &comments);
// Text without the UTF-8 byte order mark some editors put in front.
std::string_view WithoutMark(const uint8_t *data, size_t size);
// Why an array is refused that depends on the condition of `line`.
std::string DependsOn(size_t line);
bool IsIntegerType(const std::string &type);
bool IsSignedByteType(const std::string &type);
// Whether a C integer type is a byte, signed or not ("const uint8_t", "char").
bool IsByteType(const std::string &type);

}  // namespace rastrel::scanning
