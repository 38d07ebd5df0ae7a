// Lays arbitrary text out at an arbitrary line width: it must end, and show every visible character of its runs.

#include "host/object/Scene.h"
#include "host/text/Text.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Markup.h"
#include "ui/text/rich/RichTextProcessing.h"

#include <cstdlib>

using namespace UEDialog;

namespace {

// Both sides of the comparison pass through here, so a space that is lost or gained at a line
// break makes no difference.
std::string Visible(const std::string& markup) {
    std::string text = Markup::Strip(markup);
    std::erase_if(text, Text::IsSpace);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kLongestInput = 400;
    // The first byte is the width, so an input needs a second one to have any text.
    if (size < 2 || size > kLongestInput)
        return 0;
    const std::string text(data + 1, data + size);

    // Static, so one label and one engine serve all inputs, and each layout starts from what the
    // last one left behind.
    static const Handle<Label> label = SceneObject::Create("Rich")->AddComponent<Label>();
    static const Handle<RichTextProcessing> engine = label->OwnObject().AddComponent<RichTextProcessing>();
    label->Width(data[0]);
    engine->SetText(text, nullptr, false);

    std::string expected;
    for (const RichTextStruct& run : RichTextParser::Analyze(text)) {
        if (run.type != RichTextInfoType::Sprite)
            expected += Visible(run.info);
    }
    std::string shown;
    for (const Handle<Label>& piece : label->OwnTransform().Find("Content")->GetComponentsInChildren<Label>())
        shown += Visible(piece->FittedText());
    // The order counts too: both sides are joined run by run and piece by piece.
    if (shown != expected)
        std::abort();
    return 0;
}
