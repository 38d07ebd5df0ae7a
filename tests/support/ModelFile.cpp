/*
 * Writes a model description in the binary layout of its version, so that tests can produce old
 * and new files from the same data. Bytes sets the order of the sections, and the version decides
 * which fields appear and how they are encoded.
 */
#include "support/ModelFile.h"

#include "host/reflect/EnumNames.h"

#include <cmath>

namespace Testing {
namespace {

struct Layout {
    std::string bytes;

    template <class T>
    void Raw(T value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Int(size_t value) { Raw(static_cast<int32_t>(value)); }
    void Text(const std::string& text) {
        Int(text.size() * 2);
        // Widens each char to one UTF-16 unit, which is right for ASCII text.
        for (const char c : text)
            Raw<char16_t>(c);
    }
    void Header(const std::string& name) {
        Text(name);
        Int(0);
    }
};

void LayEntry(Layout& out, uint32_t version, const ModelFile::State& state, const ModelFile::Entry& entry) {
    // Before version 11 enum values are written as their names, later as raw numbers.
    const auto member = [&](auto value) { version < 11 ? out.Text(Host::EnumName(value)) : out.Raw(value); };
    // Version 11 alone stores ten-thousandths as integers, so 0.2 becomes 2000; the others store
    // floats.
    const auto fraction = [&](float value) { version == 11 ? out.Int(std::lround(value * 10000)) : out.Raw(value); };
    out.Text(version < 4 ? "Model&Hero&" + state.name : state.name);
    member(entry.layer);
    fraction(entry.weight);
    fraction(entry.fadeSeconds);
    member(entry.half);
}

void LayAnimations(Layout& out, const ModelFile& file) {
    // Without states a single zero is the whole section.
    out.Int(file.states.empty() ? 0 : 1);
    if (!file.states.empty())
        out.Int(file.states.size());
    for (const ModelFile::State& state : file.states) {
        out.Text(state.path);
        if (file.version >= 11)
            out.Text(state.name);
        // Flags a state that has more than one entry, such as one split between body halves.
        out.Raw<uint8_t>(state.entries.size() > 1);
        out.Int(state.entries.size());
        for (const ModelFile::Entry& entry : state.entries)
            LayEntry(out, file.version, state, entry);
    }
}

void LayNamed(Layout& out, const std::vector<std::string>& names) {
    out.Int(names.size());
    for (const std::string& name : names) {
        out.Header("");
        out.Text(name);
    }
}

} // namespace

std::string ModelFile::Bytes() const {
    Layout out;
    out.Raw(version);
    out.Raw(scale);
    out.Int(skeletons.size());
    for (const std::string& path : skeletons)
        out.Header(path);
    out.Int(skins.size());
    for (const Skin& skin : skins) {
        out.Header("");
        out.Text(skin.type);
        out.Text(skin.path);
    }
    out.Int(attachments.size());
    for (const Attachment& attachment : attachments) {
        out.Header(attachment.path);
        out.Text(attachment.hanger);
        out.Text(attachment.parentPoint);
        out.Text(attachment.childPoint);
        if (version >= 13)
            out.Raw(0.0f);
    }
    LayAnimations(out, *this);
    LayNamed(out, nodes);
    if (version >= 17)
        LayNamed(out, convexes);

    out.Raw(radius);
    out.Raw(halfHeight);
    if (version >= 21) {
        // The flag byte is followed by six floats, three zeros and three half sizes, only when the
        // size is positive.
        out.Raw<uint8_t>(renderHalfSize > 0);
        for (int i = 0; renderHalfSize > 0 && i < 6; ++i)
            out.Raw(i < 3 ? 0.0f : renderHalfSize);
    }
    // The actions are bytes already laid out, appended unchanged.
    return out.bytes + actions;
}

} // namespace Testing
