#pragma once
// SourceScanner: the arrays of a C file and the byte lists of an assembler
// file, as numbers, for the readers of C, assembler, u8x8 and GFX fonts.
//
// Input is untrusted: the scan is one pass, bounded in what it keeps (an
// array keeps at most kMaxArrayValues numbers and kMaxArrayNames names, a
// file at most kMaxArrays arrays and kMaxFileValues numbers in all), and what it cannot take as a number it notes per array rather
// than failing the file: the reader asks only the array it uses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

constexpr size_t kMaxArrayValues = 1u << 16;
constexpr size_t kMaxArrays = 1024;
constexpr size_t kMaxFileValues = 1u << 20;
constexpr size_t kMaxArrayNames = 8;

// B8(00111100): the byte of these binary digits, as C for a standard without
// binary numbers spells it (the file defines the macro; others use it too).
constexpr const char kBinaryByteMacro[] = "B8";

// What begins the line of the header comment where Rastrel records an
// array's layout, after its name: "font: 96 characters of 8 x 8 pixels, 8 bytes each, ...".
constexpr const char kLayoutRecordMark[] = "8 x 8 pixels, 8 bytes each, ";

struct SourceArray {
    // Of the comments between the array before (or the file's start) and
    // this one, the lines where Rastrel records the layout; empty when they
    // hold no such record.
    std::string header;
    std::string name;  // the array or label; empty for bytes before any label
    std::string type;  // the words in front of a C name: "const GFXglyph"
    std::vector<std::string> macros;  // the calls in the declaration: U8X8_FONT_SECTION
    size_t line = 0;   // where it is declared, from 1
    std::vector<int64_t> values;
    bool braced = false;  // C: the values were a list in braces, not a string
    // C: the last size of an array of two or more ("[96][8]" gives 8), to
    // which a shorter row is filled with zeros as a compiler fills it; 0 unknown.
    size_t rowSize = 0;
    // C: each declared size, its row type's after ("[96][8]" gives 96, 8); 0
    // for one not given as a number.
    std::vector<size_t> sizes;
    // C: the numbers the declared sizes hold ("[96][8]" gives 768); 0 when a
    // size is not given as a number.
    size_t declaredValues = 0;
    // C: the first declared size ("[96][8]" gives 96), the elements the
    // outer braces may hold (rows, or structures); 0 unknown.
    size_t declaredElements = 0;
    // C: the numbers each list in the outer braces holds (a structure, or a
    // row after its filling), in order; empty when they hold none.
    std::vector<size_t> elementSizes;
    // The first identifiers among the elements, in order (a GFXfont names
    // its bitmap and glyph arrays); C only.
    std::vector<std::string> names;
    // C: how many sizes the declaration gives, its row type's too ("[96][8]"
    // and "glyph_t font[96]" give 2).
    size_t dimensions = 0;
    // The elements written (in C's braces, or an assembler list's), numbers or not.
    size_t elements = 0;
    // C: the values end in the zero a string of no declared size ends in.
    bool stringEnd = false;
    // The first element that was no number, or why the values stopped; empty
    // when every element was a number.
    std::string problem;
    // The same but for elements that are a name alone (a GFXfont's arrays).
    std::string problemBesidesNames;
    bool binaryLiterals = false;  // C: a number was written 0b00111100
};

struct SourceFile {
    std::vector<SourceArray> arrays;
    bool arraysLeftOut = false;  // the file holds more than kMaxArrays, and those after are not kept
};

// Whether C type words name a plain integer ("const uint8_t"), of which an
// array holds one number an element, not a structure or a row type.
bool IsIntegerTypeName(const std::string &type);

// Whether C type words name a signed byte ("char", "signed char",
// "int8_t"), of which an array keeps -128 to -1 as the bytes 0x80 to 0xff.
bool IsSignedByteTypeName(const std::string &type);

// Whether the bytes can be source text: no control byte but tabs, line and
// page breaks and a DOS end mark. A raw font nearly always holds zeros and
// other small bytes among its rows.
bool IsSourceText(const uint8_t *data, size_t size);

// C: every `NAME[...] = { ... }` and `NAME[...] = "..."` at file level,
// nested braces flattened, and every `TYPE NAME = { ... }` (a struct such as
// GFXfont). Numbers as C writes them: decimal, 0x, 0b, octal, 'c', and
// B8(00111100); casts and a sign allowed.
SourceFile ScanC(const uint8_t *data, size_t size);

// Assembler: the numbers of each run of data lines (.byte, .byt, db, defb,
// !byte, !by, !8, dc.b, fcb, byte), named by the label in front. Numbers:
// decimal, 0x, $, 0ffh, 0b, %, 0101b.
SourceFile ScanAsm(const uint8_t *data, size_t size);

// The array named `name`, or with an empty name the first; null if none.
const SourceArray *FindArray(const SourceFile &file, const std::string &name);

}  // namespace rastrel
