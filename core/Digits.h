#pragma once
// The value of one digit in a base up to 16, for the readers of numbers
// typed or written as text; -1 when the character is no digit of that base.

namespace rastrel {

constexpr int DigitValue(char32_t c, int base)
{
    int value = -1;
    if (c >= U'0' && c <= U'9')
        value = static_cast<int>(c - U'0');
    else if (c >= U'a' && c <= U'f')
        value = static_cast<int>(c - U'a') + 10;
    else if (c >= U'A' && c <= U'F')
        value = static_cast<int>(c - U'A') + 10;
    return value < base ? value : -1;
}

}  // namespace rastrel
