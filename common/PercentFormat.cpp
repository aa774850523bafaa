// Number formats that show a percentage, as both workbook readers quote such numbers.
#include "common/WorkbookSource.h"

#include <cstdio>

namespace qel {

std::optional<int> percentPlaces(std::string_view code) {
    bool quoted = false, percent = false, afterPoint = false;
    int places = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\\')
            ++i;
        else if (c == ';')
            break;
        else if (c == '%')
            percent = true;
        else if (c == '.')
            afterPoint = true;
        else if (afterPoint && (c == '0' || c == '#' || c == '?'))
            ++places;
    }
    return percent ? std::optional<int>(places) : std::nullopt;
}

int builtInPercentPlaces(int id) {
    return id == 9 ? 0 : id == 10 ? 2 : -1;
}

std::string percentShown(double number, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%%", places, number * 100);
    return text;
}

} // namespace qel
