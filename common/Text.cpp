/*
 * Counts, cuts and cleans UTF-8 text byte by byte without decoding it. A character starts at every
 * byte that is not a continuation byte, and characterCount, firstCharacters and shortenedPath all
 * count that way. withoutControlCharacters and appendSentence edit the bytes in place of decoding,
 * and keep malformed sequences as they stand.
 */
#include "common/Text.h"

#include <cctype>

namespace qel {
namespace {

// A byte that continues a UTF-8 character.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view trimWhiteSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    // Each pass takes one byte and then every continuation byte after it, so `i` stops at the
    // start of a character or at the end.
    for (std::size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && isContinuation(text[i]))
            ++i;
    }
    return std::string(text.substr(0, i));
}

std::string shortenedPath(std::string_view path, std::size_t longest) {
    constexpr std::string_view kGap = "...";
    const std::size_t count = characterCount(path);
    if (count <= longest)
        return std::string(path);
    // With the default longest of 100: kept is 97, head 38 and tail 59, so 38 + 3 + 59 = 100
    // characters. A `longest` of 3 or less keeps no characters and gives "..." alone.
    const std::size_t kept = longest > kGap.size() ? longest - kGap.size() : 0;
    const std::size_t head = kept * 2 / 5;
    const std::size_t tail = kept - head;
    // The last `tail` characters begin where the first count - tail end.
    const std::size_t tailStart = firstCharacters(path, count - tail).size();
    return firstCharacters(path, head) + std::string(kGap) + std::string(path.substr(tailStart));
}

ControlsDropped withoutControlCharacters(std::string_view text, std::size_t mark) {
    ControlsDropped out;
    out.text.reserve(text.size());
    bool inRun = false; // control characters were taken out since the last byte kept
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // C0 and DEL are single bytes; a C1 control is 0xC2 followed by 0x80 to 0x9F. Every other
        // byte, a malformed sequence's included, stays as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const std::size_t controlBytes =
            b < 0x80 && isControlCharacter(b)
                ? 1
                : (b == 0xC2 && next >= 0x80 && isControlCharacter(next) ? 2 : 0);
        if (controlBytes > 0) {
            // A mark on a dropped control byte lands where the next kept byte goes, before any
            // blank the run turns into.
            if (i <= mark && mark < i + controlBytes)
                out.mark = out.text.size();
            ++out.dropped;
            inRun = true;
            i += controlBytes - 1;
            continue;
        }
        // A run at the end adds nothing, since no byte follows it. A run at the start adds nothing
        // because nothing has been kept yet.
        if (inRun && !out.text.empty() && out.text.back() != ' ' && b != ' ') {
            out.text += ' ';
            ++out.blanks;
        }
        inRun = false;
        if (i == mark)
            out.mark = out.text.size();
        out.text += text[i];
    }
    if (mark >= text.size())
        out.mark = out.text.size();
    return out;
}

void appendSentence(std::string& text, std::string_view message) {
    if (message.empty())
        return;
    // When `text` is empty or all blanks, the message is appended with no full stop or blank.
    const auto last = text.find_last_not_of(' ');
    if (last != std::string::npos) {
        const char end = text[last];
        if (end != '.' && end != '!' && end != '?')
            text.insert(last + 1, ".");
        if (text.back() != ' ' && message.front() != ' ')
            text += ' ';
    }
    text += message;
}

} // namespace qel
