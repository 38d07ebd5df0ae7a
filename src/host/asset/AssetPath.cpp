/*
 * Works on asset paths purely as text, without touching any disk. `Folder`, `Stem` and
 * `SplitReference` return views into their argument, so that text must outlive the result.
 */
#include "host/asset/AssetPath.h"

namespace Host::AssetPath {

namespace {

std::string WithSlashes(std::string_view path) {
    std::string result(path);
    std::ranges::replace_if(
        result, [](char letter) { return letter == '&' || letter == '\\'; }, '/');
    return result;
}

std::string_view FileName(std::string_view path) {
    return path.substr(Folder(path).size());
}

} // namespace

std::string Normalize(std::string_view path) {
    const std::string slashed = WithSlashes(path);
    std::vector<std::string_view> parts;
    for (std::string_view rest = slashed; !rest.empty();) {
        const std::string_view part = rest.substr(0, rest.find('/'));
        rest.remove_prefix(std::min(rest.size(), part.size() + 1));
        // "Assets/A/../B.mat" drops "A" and gives "Assets/B.mat", while "Assets/../B.mat" would
        // drop the first folder and gives empty text.
        if (part == "..") {
            if (parts.size() <= 1)
                return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    return fmt::format("{}", fmt::join(parts, "/"));
}

std::string Resolve(std::string_view from, std::string_view reference) {
    const std::string slashed = WithSlashes(reference);
    // From "Assets/A/x.mat", "../B/y.png" becomes "Assets/A/../B/y.png" and then "Assets/B/y.png".
    return Normalize(slashed.starts_with(kRootFolder) ? slashed : std::string(Folder(from)) + slashed);
}

std::string Key(std::string_view path) {
    std::string key(path);
    for (char& letter : key) {
        // Changes ASCII letters only, so the bytes of other characters stay as they are.
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    }
    return key;
}

std::string_view Folder(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == path.npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view Stem(std::string_view path) {
    const std::string_view name = FileName(path);
    // Without a dot, `rfind` gives `npos` and the whole name is kept; "a.b.png" gives "a.b".
    return name.substr(0, name.rfind('.'));
}

std::string Extension(std::string_view path) {
    return Key(FileName(path).substr(Stem(path).size()));
}

Reference SplitReference(std::string_view reference) {
    const size_t mark = reference.find('#');
    if (mark == reference.npos)
        return {reference, {}};
    return {reference.substr(0, mark), reference.substr(mark + 1)};
}

} // namespace Host::AssetPath
