/*
 * Turns the parsed runs of a text into label and sprite pieces and arranges them in lines. The
 * pieces are put at a pen, mPositionX, on the last entry of mRichLineList, and text that does not
 * fit is carried over to a new line. Heights are settled only when a line has its last piece, so
 * vertical places are given in a second pass over the finished list. Centring is a third pass,
 * which shifts what the second one has placed.
 */
#include "ui/text/rich/RichTextProcessing.h"

#include "core/TransformExtensions.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/text/Text.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

namespace {

constexpr int kTemplateFontSize = -1;

bool ShowsNothing(const std::string& text) {
    // Compares the text with the markup it would hand on. When the two are equal, nothing
    // printable is left, which is what ends the wrapping loop.
    return text == UEUITools::GetInheritSimbol(text);
}

/// What follows `fitted` in `run`, behind the markup that is in force there.
std::string RestOfRun(const std::string& run, const std::string& fitted) {
    // The cut goes by length, so `fitted` has to be the leading part of `run`: with "one two" and
    // "one" the rest is " two", trimmed to "two". The markup goes in front after the trimming.
    std::string rest = UEUITools::GetInheritSimbol(fitted) + Text::Trim(run.substr(fitted.size()));
    const std::string link = UEUITools::GetStartUrl(rest);
    if (ShowsNothing(link))
        rest.erase(0, link.size());
    return rest;
}

} // namespace

void RichTextProcessing::SetText(const std::string& text, const Handle<Atlas>& atlas, bool isCenter) {
    if (text.empty() || !TryInit())
        return;
    // Set before the pieces are made, because SetSprite looks each name up in it.
    mAtlas = atlas;
    Reset();
    CreateAll(RichTextParser::Analyze(text));
    Sort();
    if (isCenter)
        CenterContent();
}

bool RichTextProcessing::TryInit() {
    const Handle<Label> label = GetComponent<Label>();
    if (!label) {
        UELogMan::LogError("A rich text needs a label on its object : " + UEUITools::GetHierarchy(GetSceneObject()));
        return false;
    }
    // With pooling the width is read again for each text, so a change of the label's width takes
    // effect. Without it the first width stays, as the other measures do in both cases.
    if (!mIsInited || UseResPool)
        mLineWidth = static_cast<float>(label->Width());
    if (!std::exchange(mIsInited, true)) {
        mDepth = label->Depth() + 1;
        mLabelHeight = label->FontSize();
        mLabelSpacingX = label->SpacingX();
        mLabelSpacingY = label->SpacingY();
        mResizeFreely = label->OverflowMethod() == Label::Overflow::ResizeFreely;
    }
    return true;
}

void RichTextProcessing::Reset() {
    // Has to come first: it walks the pieces of the old layout, which are dropped from the list
    // and released below.
    StopReveal();
    MakeTemplates();
    mRichLineList.Clear();
    // Keeps the list from being empty while pieces are added, since FitToLine and AddToLine take
    // its last entry unchecked.
    OpenLine();
    for (const Handle<Transform>& child : mContentParent->OwnTransform().Children()) {
        if (const Handle<Widget> piece = child->GetComponent<Widget>())
            ReleaseRes(piece);
    }
}

void RichTextProcessing::OnDestroy() {
    TypewriterFinishCallBack.Reset();
    mRichLineList.Clear();
}

void RichTextProcessing::CreateAll(const List<RichTextStruct>& runs) {
    for (const RichTextStruct& run : runs) {
        // A run can both break the line and carry content, which then goes on the new line. Two
        // breaks in a row leave a line without pieces between them.
        if (run.isNewLine)
            OpenLine();
        if (run.info.empty())
            continue;
        if (run.type == RichTextInfoType::Sprite)
            CreateSprite(run.info);
        else
            CreateTextLabel(run.info, run.type == RichTextInfoType::ResizeText ? run.fontSize : kTemplateFontSize);
    }
}

void RichTextProcessing::CreateTextLabel(const std::string& text, int fontSize) {
    std::string run = Text::Trim(text);
    // Each pass places one label. When nothing fitted, the whole run comes back and is tried again
    // on a fresh line, where FitToLine does not refuse it.
    while (!ShowsNothing(run)) {
        run = PlaceText(run, fontSize);
        if (!ShowsNothing(run))
            OpenLine();
    }
}

std::string RichTextProcessing::PlaceText(const std::string& run, int fontSize) {
    if (mLineWidth <= 0) {
        UELogMan::LogError("CreateTextLabel Error, mLineWidth <= 0 : " + run);
        return "";
    }
    const Handle<Label> label = CreateLabel(fontSize);
    if (!label || (!label->HasFont() && !Font::System())) {
        UELogMan::LogError("CreateTextLabel Error, no font attached to newLabel : " + run);
        return "";
    }
    label->Text(run);
    // An inactive label is logged but not measured or cut. It goes on the line with its whole
    // text, so no text is left for another line.
    if (!label->OwnObject().ActiveInHierarchy()) {
        UELogMan::LogError("CreateTextLabel Error, newLabel.gameObject.activeInHierarchy == false" + run);
    } else if (!FitToLine(*label)) {
        // The label was taken before it was known whether anything fits, so it is given back and
        // the run is answered unchanged.
        ReleaseRes(label);
        return run;
    }
    const std::string fitted = label->Text();
    label->Name(fitted);
    AddToLine(label, RichTextInfoType::Text, label->PrintedSize().x);
    // Without this the same run would come back each time, and the loop in CreateTextLabel would
    // not end.
    if (fitted.empty())
        return "";
    return label->SupportsMarkup() ? RestOfRun(run, fitted) : Text::Trim(run.substr(fitted.size()));
}

bool RichTextProcessing::FitToLine(Label& label) const {
    // A label that grows freely has no right edge, so its text is neither cut nor wrapped here.
    if (mResizeFreely)
        return true;
    const int room = Math::RoundToInt(mLineWidth - mPositionX);
    // The pen can stand at or past the end of the line, where the room is zero or negative; the
    // label still gets a width of 1 to be measured with.
    label.Width(Math::Max(room, 1));
    // A label shows its first character even when that is too wide, which is what an empty line needs.
    const bool lineIsEmpty = mRichLineList.back().richWidgetList.empty();
    const int printedWidth = Math::CeilToInt(label.PrintedSize().x);
    // With a line of 200 and the pen at 150 the room is 50. A text that still prints 58 wide is
    // refused here, but accepted on an empty line.
    if (!lineIsEmpty && Math::RoundToInt(label.PrintedSize().x) > room)
        return false;
    label.Text(label.FittedText());
    // Adds the gap if there is room for it, but does not go below the printed width. Printed 40
    // with a gap of 2 gives 42 in a room of 50, and 41 in a room of 41. A first character 60 wide
    // keeps its 60 in a room of 50.
    label.Width(Math::Max(Math::Min(printedWidth + mLabelSpacingX, room), printedWidth));
    return true;
}

void RichTextProcessing::CreateSprite(const std::string& name) {
    const Handle<SceneObject> piece = TakePiece(mResPoolSprite, mSourceSpriteObj);
    if (!piece)
        return;
    const Handle<AtlasSprite> sprite = piece->GetOrAddComponent<AtlasSprite>();
    piece->SetActive(true);
    piece->Name(name);
    sprite->Depth(mDepth);
    sprite->Pivot(WidgetPivot::TopLeft);
    SetSprite(sprite, name);

    // Read only now, because SetSprite gives the sprite its dimensions.
    const auto width = static_cast<float>(sprite->Width());
    // With a line of 200 and the pen at 180, a sprite 32 wide would end at 212 and moves to a new
    // line, while one 20 wide ends exactly at 200 and stays.
    if (!mResizeFreely && mLineWidth < mPositionX + width)
        OpenLine();
    AddToLine(sprite, RichTextInfoType::Sprite, width);
}

void RichTextProcessing::SetSprite(const Handle<AtlasSprite>& sprite, const std::string& name) const {
    if (!mAtlas)
        return;
    const SpriteRecord* record = mAtlas->FindSprite(name);
    // An unknown name switches the sprite off, so that a reused piece does not show its former
    // image; a known one switches it on again.
    sprite->Enabled(record != nullptr);
    if (!record) {
        sprite->SpriteName("");
        UELogMan::LogError("GetSpriteData error : spriteName == " + name);
        return;
    }
    sprite->CurrentAtlas(mAtlas);
    sprite->SpriteName(name);
    UEUITools::MakeDynamicSprite(sprite, mSpriteAnimDeltaTime);
    if (mSpriteSize.sizeType == SpriteSizeType::Custom)
        sprite->SetDimensions(static_cast<int>(mSpriteSize.customSize.x), static_cast<int>(mSpriteSize.customSize.y));
    else if (mSpriteSize.sizeType == SpriteSizeType::Label)
        sprite->SetDimensions(mLabelHeight, mLabelHeight);
    else
        sprite->SetDimensions(record->width, record->height);
}

void RichTextProcessing::OpenLine() {
    mRichLineList.Add({});
    mPositionX = 0;
}

void RichTextProcessing::AddToLine(const Handle<Widget>& widget, RichTextInfoType type, float width) {
    RichLine& line = mRichLineList.back();
    line.richWidgetList.Add({mPositionX, widget, type});
    mPositionX += width + static_cast<float>(mLabelSpacingX);
    // A disabled piece keeps its place in the list and moves the pen, but counts neither for the
    // height nor for the width of the line.
    if (!widget->Enabled())
        return;
    line.isEmpty = false;
    line.height = Math::Max(line.height, widget->Height());
    line.width += Math::RoundToInt(width) + mLabelSpacingX;
}

int RichTextProcessing::GetWidth() const {
    int widest = 0;
    for (const RichLine& line : mRichLineList) {
        if (!line.isEmpty)
            widest = Math::Max(widest, line.width);
    }
    // Line widths include the gap after the last piece. Pieces of 30 and 50 with a gap of 2 add up
    // to 84, and the answer is 82.
    return widest - mLabelSpacingX;
}

int RichTextProcessing::GetHeight() const {
    int height = 0;
    for (const RichLine& line : mRichLineList)
        height += (line.height < 1 ? mLabelHeight : line.height) + mLabelSpacingY;
    // The loop adds a gap after the last line too. Three lines of 20 with a gap of 4 make 72, and
    // the answer is 68.
    return mRichLineList.empty() ? 0 : height - mLabelSpacingY;
}

void RichTextProcessing::Sort() {
    int top = 0;
    for (const RichLine& line : mRichLineList) {
        for (const RichWidget& piece : line.richWidgetList) {
            const bool hangsFromTop =
                piece.type == RichTextInfoType::Sprite && mSpriteSize.sizeType == SpriteSizeType::Custom;
            const int y = top + (hangsFromTop ? mSpriteSize.localYOffset : piece.widget->Height() - line.height);
            TransformExtensions::SetLocalPosition(piece.widget->GetTransform(),
                                                  Vector3(piece.posX, static_cast<float>(y), 0));
        }
        top -= line.height + mLabelSpacingY;
    }
}

void RichTextProcessing::CenterContent() {
    // The measure is the widest filled line, not mLineWidth, so the content is centred within
    // itself.
    const int width = GetWidth();
    for (const RichLine& line : mRichLineList) {
        if (line.width >= width)
            continue;
        const Vector3 shift(static_cast<float>(width - line.width) / 2, 0, 0);
        for (const RichWidget& piece : line.richWidgetList)
            TransformExtensions::AddLocalPosition(piece.widget->GetTransform(), shift);
    }
}

} // namespace UEDialog
