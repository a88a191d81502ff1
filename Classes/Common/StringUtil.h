// SPDX-License-Identifier: MIT
#pragma once
// Texts of numbers. Texts from the string table are never printf formats: FormatInts fills
// "%d" placeholders with the given numbers in order and shows every other "%" sequence as
// it stands ("%%" stays "%%", "%s" stays "%s"); a "%d" with no number left stays "%d".
// The result is cut to `maxChars` characters (a 32-byte buffer holds 31).

#include <initializer_list>
#include <string>

/// Decimal text of n (no leading zeros, a minus sign for negatives).
std::string ConvertToStr(int n);

std::string FormatInts(const std::string& format, std::initializer_list<int> values,
                       size_t maxChars = 31);
