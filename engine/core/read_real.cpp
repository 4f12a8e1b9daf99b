#include "engine/core/read_real.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

bool ReadReal(std::string_view text, double& value) {
    // strtod also takes leading spaces, a "+" and hexadecimal ("0x1p3"), which
    // from_chars's general form does not.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    const std::string_view digits = text.substr(text.front() == '-' ? 1 : 0);
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return false;
    const std::string copy(text);  // strtod wants the end of the text marked
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range: from_chars gives an error for overflow and for underflow to zero.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    value = v;
    return true;
}

}  // namespace engine
