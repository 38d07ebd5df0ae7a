/*
 * Searches C++ source as plain text, once its comments and literals are overwritten with spaces.
 * Blanking keeps the length, so an offset found in the blanked code also fits the source. FindWord
 * and FindClosingBrace know nothing of literals and should be given blanked code, or a brace
 * inside a string would count.
 */
#include "Lexer.h"

#include <algorithm>
#include <cctype>

namespace Reflect {
namespace {

bool IsWordCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

size_t EndAfter(std::string_view source, std::string_view terminator, size_t from) {
    const size_t found = source.find(terminator, from);
    return found == std::string_view::npos ? source.size() : found + terminator.size();
}

size_t EndOfQuoted(std::string_view source, size_t start) {
    size_t at = start + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the literal.
    // A newline does end it, which keeps a stray quote from blanking more than its line.
    while (at < source.size() && source[at] != source[start] && source[at] != '\n')
        at += source[at] == '\\' ? 2 : 1;
    return std::min(at + 1, source.size());
}

size_t EndOfRawString(std::string_view source, size_t quote) {
    const size_t open = std::min(source.find('(', quote), source.size());
    // In R"x(a"b)x" the delimiter is x, so the literal ends after )x" and the quote in the middle
    // is passed over.
    const std::string delimiter(source.substr(quote + 1, open - quote - 1));
    return EndAfter(source, ")" + delimiter + "\"", open);
}

/// Tells the separator in 1'000 from the quote in u'a'.
bool IsInsideNumber(std::string_view source, size_t at) {
    // Walks back to the start of the run: in 1'000 that is the digit 1, in u'a' the letter u. With
    // no word before it, the run starts at the quote itself, which is no digit.
    size_t start = at;
    while (start > 0 && (IsWordCharacter(source[start - 1]) || source[start - 1] == '\''))
        --start;
    return std::isdigit(static_cast<unsigned char>(source[start]));
}

/// The end of the comment or literal that starts at `at`, or `at` when none does.
size_t EndOfNonCode(std::string_view source, size_t at) {
    const std::string_view rest = source.substr(at);
    if (rest.starts_with("//"))
        return EndAfter(source, "\n", at);
    if (rest.starts_with("/*"))
        return EndAfter(source, "*/", at + 2);
    if (rest.front() == '"')
        return at > 0 && source[at - 1] == 'R' ? EndOfRawString(source, at) : EndOfQuoted(source, at);
    if (rest.front() == '\'' && !IsInsideNumber(source, at))
        return EndOfQuoted(source, at);
    return at;
}

} // namespace

std::string BlankCommentsAndLiterals(std::string_view source) {
    std::string code(source);
    for (size_t at = 0; at < source.size();) {
        const size_t end = EndOfNonCode(source, at);
        std::fill(code.begin() + at, code.begin() + end, ' ');
        // When nothing starts here, end equals at: the fill is empty, the character stays, and the
        // scan moves on by one.
        at = std::max(end, at + 1);
    }
    return code;
}

size_t FindWord(std::string_view code, std::string_view word, size_t from) {
    for (size_t at = code.find(word, from); at != std::string_view::npos; at = code.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordCharacter(code[at - 1])) && (end == code.size() || !IsWordCharacter(code[end])))
            return at;
    }
    return std::string_view::npos;
}

size_t FindClosingBrace(std::string_view code, size_t open) {
    int depth = 0;
    // The brace at `open` is counted first: in "{a{}b}" the depth runs 1, 2, 1, 0, and the result
    // is 5.
    for (size_t at = open; at < code.size(); ++at) {
        if (code[at] == '{')
            ++depth;
        else if (code[at] == '}' && --depth == 0)
            return at;
    }
    return code.size();
}

} // namespace Reflect
