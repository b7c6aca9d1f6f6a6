/*
 * One ring glyph in mixed literal spellings: octal 0201 is 129.
 */
#include <stdint.h>
// hand-written
const uint8_t ring[][8] = { { 0x3C, 0b01000010, 129, 0201, 0x81U, 0X81, 'B', 074 }, };
const char s[] = "\x3c\102" "\201";
