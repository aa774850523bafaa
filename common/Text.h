// Texts as the system's fields count them: UTF-8 characters (not bytes), and blanks or white
// space at either end; and messages run together into one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qel {

// The text without blanks (' ' only) at either end, as the system trims a field's text and a
// column title: a tab or a line end stays part of the text.
std::string_view trimBlanks(std::string_view text);

// The text without white space (blanks, tabs, line ends) at either end, for text read from files
// and typed amounts, where any white space around a value means nothing.
std::string_view trimWhiteSpace(std::string_view text);

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// The first `count` characters of a UTF-8 text (all of it when it is shorter).
std::string firstCharacters(std::string_view text, std::size_t count);

// A path as a message quotes it: the path itself when it has at most `longest` characters, else
// its beginning and its end (where the file's name stands) with "..." between them, `longest`
// characters in all, so that a message naming a path of thousands of characters stays readable.
std::string shortenedPath(std::string_view path, std::size_t longest = 100);

// A control character: Unicode category Cc, U+0000 to U+001F and U+007F to U+009F (NUL, tab,
// line breaks, escape, DEL and the C1 controls). No text field of the system holds one: the
// windows take them out however they come into a field (app/shell/ControlCharacterFilter.h), and
// a text taken from outside in a field's place (the asset import's texts) is taken the same way,
// by withoutControlCharacters.
constexpr bool isControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A UTF-8 text as a field takes it, and what was taken out.
struct ControlsDropped {
    std::string text;
    std::size_t dropped = 0; // control characters taken out
    std::size_t blanks = 0;  // blanks put between the words they parted
    // Where the byte at the `mark` given (or the end, for a mark past it) lands in `text`.
    std::size_t mark = 0;
};

// The text without its control characters: a run of them between two words (two characters
// neither of which is a blank) becomes one blank, so that the lines of a text pasted or imported
// into one line keep their words apart ("sold at year end\nkeys returned" gives "sold at year end
// keys returned"); a run at either end of the text, or beside a blank, goes without a trace.
// `mark`, a byte offset into `text`, is followed to the result (a cursor: where a run becomes a
// blank, a mark just after the run lands after the blank).
ControlsDropped withoutControlCharacters(std::string_view text, std::size_t mark = 0);

// Appends a message to messages shown run together on one line (a window's status line), so that
// each reads as a sentence of its own: when the text so far ends in no full stop, exclamation or
// question mark (blanks after it aside), a full stop is put after its last word; when neither the
// text so far ends nor the message begins with a blank, a blank parts them. The messages are
// otherwise kept as they stand, so "Cost Missing! " and "Method Missing! " join as they are, while
// "Class can not be blank." and "Amortize code can not be blank." get a blank between them.
void appendSentence(std::string& text, std::string_view message);

} // namespace qel
