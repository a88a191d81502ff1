// SPDX-License-Identifier: MIT
#include "StringUtil.h"

std::string ConvertToStr(int n) {
    return std::to_string(n);
}

std::string FormatInts(const std::string& format, std::initializer_list<int> values,
                       size_t maxChars) {
    std::string out;
    out.reserve(format.size());
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const bool placeholder = format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd';
        if (placeholder && next != values.end()) {
            out += std::to_string(*next++);
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size()) {
            // Any other sequence (and "%d" with no number left) is shown as written; the
            // character after '%' is copied too so that "%%d" stays "%%d", not "%<n>".
            out += format[i];
            out += format[i + 1];
            ++i;
        } else {
            out += format[i];
        }
        if (out.size() >= maxChars)
            break;
    }
    if (out.size() > maxChars)
        out.resize(maxChars);
    return out;
}
