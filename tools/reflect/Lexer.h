// Just enough of a C++ lexer to search source text without tripping over comments and literals.
#pragma once

#include <string>
#include <string_view>

namespace Reflect {

/// The same text, at the same offsets, with comments and the insides of literals turned into spaces.
std::string BlankCommentsAndLiterals(std::string_view source);

/// The offset of `word` as a whole identifier, or npos.
size_t FindWord(std::string_view code, std::string_view word, size_t from = 0);

/// The offset of the brace that closes the one at `open`, or the end of the code.
size_t FindClosingBrace(std::string_view code, size_t open);

} // namespace Reflect
