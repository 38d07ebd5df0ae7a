/*
 * Opens small dialog pages described as JSON, drives their text controls from Lua or through C++
 * handles, and checks the labels and sprites that come out. Most rich text tests set a text and
 * then read the pieces laid out under the label's Content node: their places, sizes, colours and
 * how far the typewriter has got. Others cover the sprite rows beside a name, backgrounds fitted
 * to a text or to sibling widgets, link clicks, and the tables that give a dialog its texts.
 * Clicks and callbacks reach the tests through Note in Lua and are collected with TakeCalls, while
 * refused or faulty input is checked in the shared log. Effects that need time are waited for by
 * running frames or seconds between a call and its check.
 */
#include "core/UEMonoTools.h"
#include "files/UELanguage.h"
#include "host/physics/BoxCollider.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"
#include "host/toolkit/text/Markup.h"
#include "host/toolkit/text/Typewriter.h"
#include "support/WidgetDialogTest.h"
#include "ui/text/label/DlgNameSpLabel.h"
#include "ui/text/localize/DlgLocalize.h"
#include "ui/text/localize/DlgLocalizeMan.h"
#include "ui/text/rich/DlgBgRichLabel.h"
#include "ui/text/rich/DlgRichLabel.h"
#include "ui/text/rich/RichTextParser.h"

#include <fmt/format.h>
#include <memory>

namespace UEDialog {
namespace {

using namespace Testing;

// Fixture for tests of one chat label: a wrapping rich text with a typewriter, in front of a
// background sprite and inside a collider large enough to take taps beside the text.
class RichLabel : public WidgetDialogTest {
protected:
    // The numbers here are the ones the tests calculate with: lines are at most 300 wide, the font
    // is 30 high, the background is 20 wider and 10 higher than the text, and the typewriter shows
    // 50 characters a second. The Text node hangs from its top-left corner, so lines run toward
    // negative y. The page must be open before the Lua control is made on it and before the part
    // is looked up.
    RichLabel() {
        OpenPage(R"({"name": "Chat", "components": [
            {"class": "DlgBgRichLabel", "_bg": "/Chat/Bg", "_label": "/Chat/Text", "_maxLength": 300, "_offWidth": 20,
             "_offHeight": 10},
            {"class": "UILinkLabelClick"}, {"class": "BoxCollider", "size": [900, 700, 0]}], "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
                                           "mColor": [0.2, 0.2, 0.2, 1]}]},
            {"name": "Text", "components": [{"class": "Label", "mFontSize": 30, "mPivot": "TopLeft", "mDepth": 1},
                {"class": "Typewriter", "charsPerSecond": 50}, {"class": "DlgRichLabel", "atlas": "@atlas"}]}]})");
        Lua("chat = UEDialog.UEDlgBgRichLabel.New(page, 'Chat')");
        rich = Part<DlgRichLabel>("Chat/Text");
    }

    // Looks the labels up anew at every call, because each SetText may put other pieces under
    // Content. Pieces the typewriter has not reached yet are inactive and left out, which is what
    // lets the tests follow a reveal through the result.
    List<Handle<Label>> Pieces() const {
        return rich->OwnTransform().Find("Content")->GetComponentsInChildren<Label>();
    }
    // Joins the pieces in their order under Content, without markup and without spaces. A wrap may
    // fall on a space, so spaces are no reliable part of the result, and the expected texts are
    // written without them: "first line" is compared as "firstline".
    std::string Shown() const {
        std::string text;
        for (const Handle<Label>& piece : Pieces())
            text += Markup::Strip(piece->FittedText());
        return Text::Replace(text, " ", "");
    }

    Handle<DlgRichLabel> rich;
};

TEST_F(RichLabel, WrapsMixedTextWithoutLossAndFitsItsBackground) {
    // One text with everything that splits a run: a link too long for a line, a colour opened
    // before a sprite and closed after it, a sprite in the middle, and a part with its own font
    // size.
    Lua("chat:SetText('[url=item:7]a very long linked name of a sword[/url][ff0000]红色的文字一直写到下一行去"
        "*#img=face_0#*still red[-]*#size=50:Big#*')");
    EXPECT_EQ(Shown(), "averylonglinkednameofasword红色的文字一直写到下一行去stillredBig");
    ASSERT_GE(Pieces().Count(), 5);
    for (const Handle<Label>& piece : Pieces()) {
        // The right edge is the piece's offset in its line plus its printed width. One unit over
        // the 300 of _maxLength is allowed.
        EXPECT_LE(piece->OwnTransform().LocalPosition().x + piece->PrintedSize().x, 301) << piece->Text();
        // The colour tag is opened once, but the red text is cut by wrapping and by the sprite.
        // The last character before the sprite and the first word after it must both still be red,
        // so an open tag has to be repeated in each later piece.
        if (Text::Contains(piece->Text(), "去") || Text::Contains(piece->Text(), "still"))
            EXPECT_EQ(piece->Layout().Characters()[0].style.color, Color(1, 0, 0, 1));
    }
    EXPECT_EQ(Pieces().back()->FontSize(), 50);
    // The background follows the text by the fixture's margins: _offWidth 20 and _offHeight 10.
    EXPECT_EQ(Part<Widget>("Chat/Bg")->Width(), rich->GetWidth() + 20);
    EXPECT_EQ(Part<Widget>("Chat/Bg")->Height(), rich->GetHeight() + 10);
    // The node is named after the sprite in the markup and keeps that name while the animation
    // changes the sprite it shows. So the path stays face_0 although the sprite name is expected
    // to become face_1.
    const Handle<AtlasSprite> face = Part<AtlasSprite>("Chat/Text/Content/face_0");
    EXPECT_TRUE(RunUntil([&] { return face->SpriteName() == "face_1"; }, 30));
    TestScreen::Save(TestScreen::Draw(), "rich-label");

    // The second line of the link still leads to it.
    Lua("UEDialog.UEDlgLinkLabelClick.New(page, 'Chat'):SetOnClickCallback(function(url) Note('Link', url) end)");
    // With lines about 30 high, y -15 lies in the first line and y -45 in the second, both at the
    // left where the link's text stands. The point (-200, 100) is inside the 900 by 700 collider
    // but off the text, so the click is still reported, with nil for the link.
    for (const Vector2 point : {Vector2(6, -15), Vector2(6, -45), Vector2(-200, 100)})
        Finger::Tap(At(point.x, point.y));
    EXPECT_EQ(TakeCalls({"Link"}), "Link(item:7) Link(item:7) Link(nil)");

    const List<Handle<Label>> former = Pieces();
    // One short line for each former piece asks for just as many labels as before, so every one of
    // them has to be a reused piece. One of those was the "Big" piece, whose size of 50 must not
    // leak into its new use.
    rich->SetText(Text::Join(std::vector<std::string>(former.size(), "x"), "\n"));
    for (const Handle<Label>& piece : Pieces()) {
        EXPECT_TRUE(former.Contains(piece));
        EXPECT_EQ(piece->FontSize(), 30);
    }
}

TEST_F(RichLabel, ReleasedPiecesGoBackAsTheTemplate) {
    // The first run leaves a piece of size 50 and the rest wraps into several more, so the pieces
    // that go back differ from the template in text, size and place.
    rich->SetText("*#size=50:Big#* and then a plain text long enough to wrap onto a second and a third line");
    const List<Handle<Label>> former = Pieces();
    // A sprite alone takes no label piece back out of the pool.
    rich->SetText("*#img=a#*");
    EXPECT_EQ(rich->GetComponent<Label>()->Text(), "*#img=a#*") << "the own label holds the text";
    const Handle<Label> source = rich->OwnTransform().Find("_SourceLabel")->GetComponent<Label>();
    // The pieces in the pool are inactive, so they are found only when inactive children are asked
    // for as well.
    const List<Handle<Label>> held = rich->OwnTransform().Find("ResPoolLabel")->GetComponentsInChildren<Label>(true);
    // Equal counts, together with the containment check below, show that all the former pieces
    // came back and that none was destroyed or made in addition.
    ASSERT_EQ(held.Count(), former.Count());
    for (const Handle<Label>& piece : held) {
        EXPECT_TRUE(former.Contains(piece));
        EXPECT_EQ(piece->Text(), source->Text());
        EXPECT_EQ(piece->FontSize(), 30);
        EXPECT_EQ(Vector2(piece->Width(), piece->Height()), Vector2(source->Width(), source->Height()));
        // World positions are compared because the pieces and the template hang under different
        // parents.
        EXPECT_EQ(piece->OwnTransform().Position(), source->OwnTransform().Position());
    }
}

TEST_F(RichLabel, ASpriteTakesTheSizeTheLabelAsksFor) {
    // The size is set before the text, since a sprite gets its size while the text is laid out.
    rich->spriteSize.sizeType = RichTextProcessing::SpriteSizeType::Custom;
    rich->spriteSize.customSize = {12, 14};
    rich->SetText("*#img=face_0#*");
    const Handle<AtlasSprite> sprite = rich->OwnTransform().Find("Content")->GetComponentInChildren<AtlasSprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(Vector2(sprite->Width(), sprite->Height()), Vector2(12, 14));
}

TEST_F(RichLabel, ShowsOddMarkupAsTextAndEndsOnANarrowLine) {
    // A width of 5 is less than a single character at font size 30. Each line must still take at
    // least one character, or wrapping would make no progress and never end.
    Part<Label>("Chat/Text")->Width(5);
    // A command that is not closed, or one as short as "*#*", stays in the text as it is. An
    // unknown command shows its content, as "k=v". A size that is no number, a "%%%" between other
    // characters and an empty command show nothing, and the text after them goes on as usual.
    const std::pair<const char*, const char*> cases[] = {
        {"宽字", "宽字"},        {"a*#open", "a*#open"}, {"*#*x", "*#*x"},    {"*#k=v#*", "k=v"},
        {"*#size=x:no#*a", "a"}, {"*#a%%%b#*c", "c"},    {"[b]*##*[/b]", ""}, {"*#size=99999:W#*", "W"}};
    for (const auto& [markup, shown] : cases) {
        rich->SetText(markup);
        EXPECT_EQ(Shown(), shown) << markup;
    }
    // Looks at what the last case of the loop left on screen, so the case with the size of 99999
    // has to stay last. That size is reduced to the largest one allowed instead of being refused.
    ASSERT_EQ(Pieces().Count(), 1);
    EXPECT_EQ(Pieces()[0]->FontSize(), RichTextProcessing::kLargestFontSize) << "a size beyond any font's";
}

// Tests the parser by itself, without a page. The cases show that an open [b] is repeated in the
// text after a sprite but not in the rest after an unclosed command, that only the first colon
// after a size separates it from the text ("12:a:b" gives size 12 and "a:b"), and that an empty
// command or an empty sized text gives no run at all.
TEST(RichMarkup, IsReadIntoRunsByItsCommands) {
    // Each run as type, size and text, a line break as "/".
    const std::pair<const char*, const char*> cases[] = {
        {"[b]x*#open", "T0[b]x T0*#open"},
        {"[b]x*#img=a#*y", "T0[b]x S0a T0[b]y"},
        {"*#size=12:a:b#*", "R12a:b"},
        {"*#size=12:#*", ""},
        {"*##*", ""},
        {"a\nb", "T0a / T0b"},
    };
    for (const auto& [markup, runs] : cases) {
        std::string read;
        for (const RichTextStruct& run : RichTextParser::Analyze(markup)) {
            read += read.empty() ? "" : " ";
            // The letter is picked by the numeric value of the run's type: 0 gives T, 1 gives R
            // and 2 gives S. Reordering that enum would change the letters and fail the cases.
            read +=
                run.isNewLine ? "/" : fmt::format("{}{}{}", "TRS"[static_cast<int>(run.type)], run.fontSize, run.info);
        }
        EXPECT_EQ(read, runs) << markup;
    }
}

// Follows one reveal to its natural end and a second one that is cut short, and counts the
// callbacks of both.
TEST_F(RichLabel, TheTypewriterRevealsInOrderAndCallsBackOnce) {
    int finishes = 0;
    rich->SetTypewriterFinishCallBack([&] { ++finishes; });
    rich->SetText("first line\nsecond line");
    rich->BeginTypewriterEffect();
    RunFrames(4);
    ASSERT_EQ(Shown(), "firstline");
    // The first line has 10 characters, so a value from 0 to 9 means it is still being typed. A
    // finished or untouched label has -1, which the lower bound rules out.
    EXPECT_THAT(Pieces()[0]->VisibleCharacters(), testing::AllOf(testing::Ge(0), testing::Lt(10)));
    // Both lines have 21 characters together, which take about 0.42 seconds at 50 a second, so the
    // reveal has surely ended by itself after one second.
    RunSeconds(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(rich->GetComponent<RichTextProcessing>()->IsPlayingTypewritingEffect());
    rich->FinishTypewriterEffect();
    EXPECT_EQ(finishes, 1) << "a reveal that has ended is not ended again";

    rich->BeginTypewriterEffect();
    RunFrames(4);
    rich->FinishTypewriterEffect();
    // The second call must find nothing left to end. Otherwise the callback would run twice for
    // one reveal.
    rich->FinishTypewriterEffect();
    RunFrames(2);
    EXPECT_EQ(Shown(), "firstlinesecondline");
    EXPECT_EQ(Pieces()[1]->VisibleCharacters(), -1);
    // Gives anything left over from the cut reveal time to call back once more before the count is
    // checked. The total of 2 is one call for each reveal.
    RunSeconds(1);
    EXPECT_EQ(finishes, 2);
}

TEST_F(RichLabel, EachPieceWaitsACharactersTimeAndAWholeTextStaysWhole) {
    rich->SetText("first line\nsecond line");
    // The speed is set on the template label, which the reveal takes its pace from. At 4
    // characters a second one character's time is 0.25 seconds: after 0.15 seconds no piece is
    // shown yet, and after 0.35 seconds in all the first one is.
    rich->OwnTransform().Find("_SourceLabel")->GetComponent<Typewriter>()->charsPerSecond = 4;
    rich->BeginTypewriterEffect();
    RunSeconds(0.15f);
    EXPECT_EQ(Shown(), "");
    RunSeconds(0.2f);
    EXPECT_EQ(Shown(), "firstline") << "after a quarter of a second";
    bool typed = false;
    // The callback is set while the reveal is already running and must still be called at its end.
    rich->SetTypewriterFinishCallBack([&] { typed = true; });
    ASSERT_TRUE(RunUntil([&] { return typed; }, 300));

    // A typed piece does not type again when it is shown again, and a reveal asked for while hidden hides nothing.
    rich->OwnObject().SetActive(false);
    rich->OwnObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(Pieces()[0]->VisibleCharacters(), -1);
    // Here the reveal is requested between hiding and showing. It must not start and leave pieces
    // hidden, so the whole text is there at once when the label comes back.
    rich->OwnObject().SetActive(false);
    rich->BeginTypewriterEffect();
    rich->OwnObject().SetActive(true);
    EXPECT_EQ(Shown(), "firstlinesecondline");
}

TEST_F(RichLabel, ScriptsDriveTheTypewriterAndTheBackgroundThroughTheControls) {
    // The speed has to be set before the reveal begins. It is passed to the Typewriter beside the
    // rich label, which is where the next check reads it.
    Lua(R"(text = UEDialog.UEDlgRichLabel.New(page, "Chat/Text")
           text:SetTypewriterFinishCallBack(function() Note("Typed") end)
           text:SetText("first line\nsecond line")
           text:SetTypewriterEffectSpeed(20)
           text:BeginTypewriterEffect())");
    EXPECT_EQ(Part<Typewriter>("Chat/Text")->charsPerSecond, 20);
    RunFrames(4);
    EXPECT_EQ(Shown(), "firstline");
    Lua("text:FinishTypewriterEffect()");
    RunFrames(2);
    EXPECT_EQ(Shown(), "firstlinesecondline");
    EXPECT_EQ(TakeCalls({"Typed"}), "Typed");
    EXPECT_EQ(Lua("return text:GetWidth()"), std::to_string(rich->GetWidth()));

    // The background label forwards its typewriter, its sprites' pace and its atlas to its own rich label.
    Lua(R"(chat:SetText("one more line") chat:BeginTypewriterEffect())");
    RunFrames(2);
    // "one more line" has 13 characters, so 0 to 12 means that the reveal started through the
    // background label is still running.
    EXPECT_THAT(Pieces()[0]->VisibleCharacters(), testing::AllOf(testing::Ge(0), testing::Lt(13)));
    // Laying the text out again would reset the piece to -1, wholly visible. Setting an equal text
    // must therefore return without touching the pieces.
    Lua(R"(chat:SetText("one more line"))");
    RunFrames(1);
    EXPECT_GE(Pieces()[0]->VisibleCharacters(), 0) << "the same text again leaves the reveal alone";
    Lua("chat:FinishTypewriterEffect()");
    RunFrames(2);
    EXPECT_EQ(Pieces()[0]->VisibleCharacters(), -1);
    EXPECT_EQ(Lua("chat.SpriteAnimDeltaTime = 0.5 return chat.SpriteAnimDeltaTime"), "0.5");
    EXPECT_EQ(Part<DlgBgRichLabel>("Chat")->SpriteAnimDeltaTime, 0.5f);
    Lua("chat:SetAtlas(nil)");
    EXPECT_FALSE(rich->atlas);
    log.Clear();
}

using Labels = WidgetDialogTest;

// Taps a label whose link changes from case to case and records which addresses are handed on to
// be opened. The prefix has to be complete, so "https:/" with one slash is refused, while its case
// does not matter and the address is passed on as written.
TEST_F(Labels, OnlyWebLinksAreOpened) {
    OpenPage(R"({"name": "Link", "components": [{"class": "Label", "mFontSize": 40}, {"class": "UILabelOpenURLOnClick"},
                                                {"class": "BoxCollider", "size": [200, 200, 0]}]})");
    List<std::string> opened;
    // The opener is static and outlives the test, and the replacement refers to a local list. The
    // former one is kept here and put back after the last tap, or a later link click would write
    // to a list that is gone.
    const auto opener = std::exchange(Application::urlOpener, [&](const std::string& url) { opened.Add(url); });
    for (const std::string target :
         {"file:///etc/passwd", "https:/example.com/c", "https://example.com/a", "HTTP://example.com/b"}) {
        Part<Label>("Link")->Text("[url=" + target + "]WWW[/url]");
        Finger::Tap(At(0, 0));
    }
    Part<Label>("Link")->Text("WWW");
    Finger::Tap(At(0, 0));
    Application::urlOpener = opener;
    EXPECT_THAT(opened, testing::ElementsAre("https://example.com/a", "HTTP://example.com/b"));
    EXPECT_EQ(log.Count("UILabelOpenURLOnClick opens only http and https links : file:///etc/passwd"), 1);
    // The two warnings belong to the file address and to the address with one slash. The last tap,
    // on a text without a link, adds none.
    EXPECT_EQ(log.Count("UILabelOpenURLOnClick opens only"), 2) << "a click on no link warns";
}

// The three labels lie on top of each other at the tapped point, so it is their state alone that
// decides: a disabled label and one on an inactive object are passed over. The labels are not
// children of the clicked board but of the node its Target names.
TEST_F(Labels, ALinkClickSearchesOnlyTheShownLabelsUnderItsTarget) {
    OpenPage(R"({"name": "Words", "children": [
        {"name": "Off", "components": [{"class": "Label", "mFontSize": 40, "mText": "[url=off]WWW[/url]",
                                        "enabled": false}]},
        {"name": "Hidden", "active": false, "components": [{"class": "Label", "mFontSize": 40,
                                                            "mText": "[url=hidden]WWW[/url]"}]},
        {"name": "On", "components": [{"class": "Label", "mFontSize": 40, "mText": "[url=on]WWW[/url]"}]}]},
        {"name": "Board", "components": [{"class": "UILinkLabelClick", "Target": "/Words"},
                                         {"class": "BoxCollider", "size": [400, 400, 0]}]})");
    Lua("UEDialog.UEDlgLinkLabelClick.New(page, 'Board'):SetOnClickCallback(function(url) Note('Link', url) end)");
    Finger::Tap(At(0, 0));
    EXPECT_EQ(TakeCalls({"Link"}), "Link(on)");
}

TEST_F(Labels, SpriteRowsHugTheName) {
    OpenPage(R"({"name": "Name", "components": [{"class": "DlgNameSpLabel", "_nameLabel": "/Name/Text",
        "_UISpriteLeft": "/Name/Left", "_space": 4}], "children": [{"name": "Text", "components": [{"class": "Label"}]},
        {"name": "Left", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mWidth": 20}]}]})");
    Lua(R"(name = UEDialog.UEDlgNameSpLabel.New(page, "Name")
           inner, outer = name:AddLeftSp("face_0"), name:AddLeftSp("face_1"))");
    // The label's left edge is at -50, so the first sprite's centre is at -(50 + 4 + 10) = -64,
    // from the space of 4 and half its width of 20. Each further sprite goes 20 + 4 = 24 beyond
    // the one before, here to -88.
    EXPECT_EQ(Lua("return inner.localPosition.x .. ' ' .. outer.localPosition.x"), "-64 -88");
    // A new sprite goes beyond the outermost one and moves no other.
    Part<Transform>("Name/Text")->LocalPosition({10, 0, 0});
    EXPECT_EQ(Lua(R"(third = name:AddLeftSp("face_0")
        return inner.localPosition.x .. ' ' .. outer.localPosition.x .. ' ' .. third.localPosition.x)"),
              "-64 -88 -112");
    Lua("name:RemoveSp(inner)");
    // Removing a sprite lays the whole row out again from where the label is now. With the label
    // at 10 its left edge is at -40, so the remaining sprites move to -40 - 14 = -54 and to -78.
    EXPECT_EQ(Lua("return outer.localPosition.x .. ' ' .. third.localPosition.x"), "-54 -78");
    Part<Transform>("Name/Text")->LocalPosition({0, 0, 0});
    // The label is back at 0, so the one sprite left takes the innermost place again.
    EXPECT_EQ(Lua("name:RemoveSp(third) return outer.localPosition.x"), "-64");
    // This page names no template for the right side, so there is nothing to copy and the caller
    // gets a null sprite instead of an error.
    EXPECT_EQ(Lua("return name:AddRightSp('face_0').IsNull"), "true");
}

TEST_F(Labels, ANameLabelsSpritesTakeTheGivenAtlasAndGoWithTheLabelsRelease) {
    // The label's scale widens its edges; a sprite takes its template's scale.
    OpenPage(R"({"name": "Name", "components": [{"class": "DlgNameSpLabel", "_nameLabel": "/Name/Text",
        "_UISpriteLeft": "/Name/Left", "_space": 4}], "children": [
        {"name": "Text", "scale": [2, 1, 1], "components": [{"class": "Label", "mWidth": 100}]},
        {"name": "Left", "scale": [0.5, 0.5, 1], "components": [{"class": "AtlasSprite", "mWidth": 20}]}]},
        {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]})");
    // The label's width of 100 at a scale of 2 puts its left edge at -100, and the sprite's centre
    // is at -(100 + 4 + 10) = -114. The 10 is half the sprite's unscaled width, although it is
    // shown at a scale of 0.5. The template has no atlas here, so the atlas found must be the one
    // passed in.
    EXPECT_EQ(Lua(R"(name = UEDialog.UEDlgNameSpLabel.New(page, "Name")
        name:SetLuaTable(NewScript("Name", name))
        left = name:AddLeftSp("face_0", Host.SceneObject.Find("Icon"):GetComponent(typeof(Host.AtlasSprite)).CurrentAtlas)
        return tostring(left.atlas ~= nil) .. " " .. left.localPosition.x .. " " .. left.localScale.x)"),
              "true -114 0.5");
    // The template is hidden and the name kept to one line.
    EXPECT_FALSE(Part<Widget>("Name/Left")->OwnObject().ActiveSelf());
    EXPECT_EQ(Part<Label>("Name/Text")->MaxLines(), 1);
    // A removed sprite goes back to the pool, and the next one reuses it, at the template's scale again.
    const int children = Part<Transform>("Name")->Children().Count();
    // The scale is changed before the sprite is given back, so that a reused sprite that was not
    // reset would show up as 3 instead of 0.5. The unchanged child count shows that no new node
    // was made.
    Lua(R"(left.localScale = Host.Vector3(3, 3, 1) name:RemoveSp(left) left = name:AddLeftSp("face_0"))");
    EXPECT_EQ(Part<Transform>("Name")->Children().Count(), children);
    EXPECT_EQ(Lua("return left.localScale.x"), "0.5");
    // Closing the dialog must call the script's OnRelease and destroy the sprites. The frames let
    // the destruction take effect, and Lua still holds its reference, which then reads as null.
    Ui()->CloseDialog("Page");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"Name.OnRelease"}), "Name.OnRelease");
    EXPECT_EQ(Lua("return tostring(left.IsNull)"), "true");
    log.Clear();
}

// A cached dialog is closed without being destroyed, so its sprites cannot simply go down with its
// objects. The release has to remove them itself, or they would still be there at the next
// opening.
TEST_F(Labels, ACachedNameLabelsSpritesGoWithItsRelease) {
    AddDialog("Cached", R"("UseCache": true)",
              Text::Replace(R"({"name": "Name", "components": [{"class": "DlgNameSpLabel", "_nameLabel": "/Name/Text",
        "_UISpriteLeft": "/Name/Left", "_space": 4}], "children": [{"name": "Text", "components": [{"class": "Label"}]},
        {"name": "Left", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mWidth": 20}]}]})",
                            "@atlas", kAtlas));
    const Ref<UEDlgPanel> cached = Open("Cached");
    const Handle<DlgNameSpLabel> name = cached->Find("Name", false)->GetComponent<DlgNameSpLabel>();
    EXPECT_EQ(Lua(R"(name = UEDialog.UEDlgNameSpLabel.New(Cached.control, "Name")
        left = name:AddLeftSp("face_0")
        return tostring(left.IsNull) .. " " .. tostring(left.atlas ~= nil))"),
              "false true")
        << "without an atlas of its own a sprite keeps its template's";
    Ui()->CloseDialog("Cached");
    RunFrames(2);
    EXPECT_TRUE(name) << "kept for the next opening";
    EXPECT_EQ(Lua("return tostring(left.IsNull)"), "true");
}

TEST_F(Labels, ANewNameMovesBothRowsAndClearedSpritesAreReused) {
    OpenPage(R"({"name": "Name", "components": [{"class": "DlgNameSpLabel", "_nameLabel": "/Name/Text",
        "_UISpriteLeft": "/Name/Left", "_UISpriteRight": "/Name/Right", "UIBgSprite": "/Name/Bg", "_space": 4}],
        "children": [{"name": "Text", "components": [{"class": "Label", "mFontSize": 20}]},
        {"name": "Left", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mWidth": 20}]},
        {"name": "Right", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mWidth": 20}]},
        {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]}]})");
    const Handle<Label> label = Part<Label>("Name/Text");
    const auto rows = [] { return Lua("return left.localPosition.x .. ' ' .. right.localPosition.x"); };
    // A sprite's centre lies 14 from the label's edge: the space of 4 and half the sprite's width
    // of 20. The label's width is read at each call, so the same check serves before and after the
    // name changes.
    const auto expected = [&] {
        const float edge = static_cast<float>(label->Width()) / 2;
        return fmt::format("{} {}", -edge - 14, edge + 14);
    };
    Lua(R"(name = UEDialog.UEDlgNameSpLabel.New(page, "Name")
           name:SetName("Ann")
           left, right = name:AddLeftSp("face_0"), name:AddRightSp("face_1", nil))");
    EXPECT_EQ(rows(), expected());
    const int narrow = label->Width();
    Lua(R"(name:SetName("Annabelle of the Long Name"))");
    EXPECT_GT(label->Width(), narrow);
    EXPECT_EQ(rows(), expected());
    EXPECT_EQ(Lua("return right.spriteName"), "face_1");

    // Moved by hand, the rows stay where they are for a missing or an unchanged name.
    Lua("left.localPosition = Host.Vector3(-500, 0, 0) name:SetName(nil) name:SetName('Annabelle of the Long Name')");
    EXPECT_EQ(Lua("return left.localPosition.x"), "-500");

    Lua(R"(name:SetEffect(2) name:SetNameLabelColor(Host.Color(1, 0, 0, 1)) name:ShowBg(false))");
    EXPECT_EQ(label->EffectStyle(), Label::Effect::Outline);
    EXPECT_EQ(label->Tint(), Color(1, 0, 0, 1));
    EXPECT_FALSE(Part<Widget>("Name/Bg")->OwnObject().ActiveSelf());

    const int children = Part<Transform>("Name")->Children().Count();
    // Clearing sends both sprites to the pool and must also empty the rows. The next right sprite
    // reuses a node, as the child count shows, and stands directly beside the name instead of
    // beyond the cleared one.
    Lua("name:Clear() again = name:AddRightSp('face_0')");
    EXPECT_EQ(Part<Transform>("Name")->Children().Count(), children);
    EXPECT_EQ(Lua("return again.localPosition.x"), fmt::format("{}", static_cast<float>(label->Width()) / 2 + 14));
}

TEST_F(Labels, ACentredRichLabelCentresItsLinesAndItself) {
    // Half a unit apart, so that one of the two is left of a half whatever the text's width.
    OpenPage(R"({"name": "Title", "position": [100, 50, 7], "components": [
        {"class": "Label", "mFontSize": 20, "mPivot": "Center", "mWidth": 400}, {"class": "DlgRichLabel"}]},
        {"name": "Half", "position": [100.5, 0, 0], "components": [
        {"class": "Label", "mFontSize": 20, "mPivot": "Center", "mWidth": 400}, {"class": "DlgRichLabel"}]},
        {"name": "Side", "position": [100, -50, 0], "components": [
        {"class": "Label", "mFontSize": 20, "mPivot": "Left", "mWidth": 400}, {"class": "DlgRichLabel"}]})");
    // The command "*#%%%#*" breaks the line, so each title has a short line "ab" above a long one,
    // and the width returned is that of the long one.
    const int width = std::stoi(Lua(R"(title = UEDialog.UEDlgRichLabel.New(page, "Title")
        title:SetText("ab*#%%%#*abcdefgh")
        UEDialog.UEDlgRichLabel.New(page, "Half"):SetText("ab*#%%%#*abcdefgh")
        UEDialog.UEDlgRichLabel.New(page, "Side"):SetText("ab*#%%%#*abcdefgh")
        return title:GetWidth())"));
    // Only a centred label is centred.
    EXPECT_EQ(Part<Transform>("Side")->LocalPosition(), Vector3(100, -50, 0));
    const Handle<Transform> title = Part<Transform>("Title");
    // A centred block is moved left by half its width, and x is rounded down to a whole unit while
    // y and z are kept. With a width of 101, for example, 100 - 50.5 gives 49 and 100.5 - 50.5
    // gives 50.
    EXPECT_EQ(title->LocalPosition(), Vector3(std::floor(100 - width / 2.0f), 50, 7));
    EXPECT_EQ(Part<Transform>("Half")->LocalPosition().x, std::floor(100.5f - width / 2.0f));
    EXPECT_EQ(Part<Label>("Title")->Pivot(), WidgetPivot::TopLeft) << "the block hangs from its top-left corner";
    const List<Handle<Label>> lines = title->Find("Content")->GetComponentsInChildren<Label>();
    ASSERT_EQ(lines.Count(), 2);
    const float shortLine = lines[0]->PrintedSize().x;
    // The short line starts at half of the width it leaves free, within one unit for rounding. The
    // widest line fills the block and so starts at 0.
    EXPECT_NEAR(lines[0]->OwnTransform().LocalPosition().x, (width - shortLine) / 2, 1);
    EXPECT_EQ(lines[1]->OwnTransform().LocalPosition().x, 0);
}

TEST_F(Labels, RichLabelsTakeTheirTemplatesOnStart) {
    OpenPage(R"({"name": "Hints", "children": [
        {"name": "Hint", "components": [{"class": "Label", "mText": "start [ff0000]red[-]", "mFontSize": 20,
            "mWidth": 300}, {"class": "Typewriter", "charsPerSecond": 5, "enabled": false},
            {"class": "DlgRichLabel", "UpdateOnStart": true, "UseResPool": false, "spriteAnimDeltaTime": 0.4}]},
        {"name": "Typed", "components": [{"class": "Label", "mText": "typed", "mWidth": 300},
            {"class": "Typewriter", "charsPerSecond": 5}, {"class": "DlgRichLabel", "UpdateOnStart": true}]},
        {"name": "Free", "components": [{"class": "Label", "mText": "free", "mOverflow": "ResizeFreely"},
            {"class": "DlgRichLabel"}]},
        {"name": "Tip", "components": [{"class": "DlgBgRichLabel", "_bg": "/Hints/Tip/Bg", "_label": "/Hints/Tip/Text",
            "_autoWidth": false, "_offHeight": 10, "TestOnStart": true, "TestLabel": "a test tip",
            "SpriteAnimDeltaTime": 0.5}], "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
                "mWidth": 64, "mHeight": 16}]},
            {"name": "Text", "components": [{"class": "Label", "mFontSize": 20}, {"class": "DlgRichLabel"}]}]}]})");
    RunFrames(2);
    // The own label is the engine's template: it is laid out, kept disabled and wraps by height unless it is free.
    const Handle<Label> hint = Part<Label>("Hints/Hint");
    EXPECT_FALSE(hint->Enabled());
    EXPECT_EQ(hint->OverflowMethod(), Label::Overflow::ResizeHeight);
    EXPECT_EQ(Part<Label>("Hints/Free")->OverflowMethod(), Label::Overflow::ResizeFreely);
    EXPECT_GT(Part<DlgRichLabel>("Hints/Hint")->GetWidth(), 0);
    // This label does not ask for an update on start, so no text has been laid out and its width
    // is still 0, unlike the one above.
    EXPECT_EQ(Part<DlgRichLabel>("Hints/Free")->GetWidth(), 0);
    // The page lists no RichTextProcessing here: the rich label adds it and hands its own pooling
    // and pace settings on to it.
    EXPECT_FALSE(Part<RichTextProcessing>("Hints/Hint")->UseResPool);
    EXPECT_EQ(Part<RichTextProcessing>("Hints/Hint")->SpriteAnimDeltaTime(), 0.4f);
    // Only an enabled typewriter starts with the text.
    EXPECT_FALSE(Part<RichTextProcessing>("Hints/Hint")->IsPlayingTypewritingEffect());
    EXPECT_TRUE(Part<RichTextProcessing>("Hints/Typed")->IsPlayingTypewritingEffect());
    // The test text is shown before the first tick; without auto width the background keeps its width.
    EXPECT_EQ(Part<Label>("Hints/Tip/Text")->Text(), "a test tip");
    EXPECT_GT(Part<DlgRichLabel>("Hints/Tip/Text")->GetWidth(), 64);
    EXPECT_EQ(Part<Widget>("Hints/Tip/Bg")->Width(), 64);
    EXPECT_EQ(Part<Widget>("Hints/Tip/Bg")->Height(), Part<DlgRichLabel>("Hints/Tip/Text")->GetHeight() + 10);
    EXPECT_EQ(Part<Widget>("Hints/Tip/Bg")->Alpha(), 1) << "shown once it is fitted";
    EXPECT_EQ(Part<DlgRichLabel>("Hints/Tip/Text")->spriteAnimDeltaTime, 0.5f);
    // Auto width asks for an offset node; without one the background stays where it is.
    EXPECT_EQ(Lua(R"(local tip = Host.SceneObject.Find("Tip"):GetComponent(typeof(UEDialog.DlgBgRichLabel))
        tip:SetAutoWidth(true)
        return tostring(Host.SceneObject.Find("Tip"):GetTransform():Find("Bg") ~= nil))"),
              "true");
}

TEST_F(Labels, ARichBackgroundLabelMovesItsOffsetNodeByThePivot) {
    OpenPage(R"({"name": "Tip", "components": [{"class": "DlgBgRichLabel", "_bg": "/Tip/Offset/Bg",
        "_label": "/Tip/Offset/Text", "Offset": "/Tip/Offset", "_offWidth": 20, "_offHeight": 10, "pivot": "Center"}],
        "children": [{"name": "Offset", "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
            {"name": "Text", "components": [{"class": "Label", "mFontSize": 20}, {"class": "DlgRichLabel"}]}]}]})");
    // For a size of 120 by 40 the x goes by the pivot's column (0, -60, -120) and the y by its row
    // (0, 20, 40), so pivot 4 gives -60,20. The value 9 is past the nine pivots and gives no
    // offset. Adding 0 turns a negative zero into a plain one, which would otherwise be printed as
    // -0 and fail the comparison.
    EXPECT_EQ(Lua(R"(tip = UEDialog.UEDlgBgRichLabel.New(page, "Tip")
        tipObject = Host.SceneObject.Find("Tip")
        setting = tipObject:GetComponent(typeof(UEDialog.DlgBgRichLabel))
        local offsets = {}
        for pivot = 0, 9 do
            setting.pivot = pivot
            local at = setting:GetOffsetPositionByPivot(120, 40)
            offsets[#offsets + 1] = (at.x + 0) .. "," .. (at.y + 0) .. "," .. (at.z + 0)
        end
        setting.pivot = Host.WidgetPivot.Center
        return table.concat(offsets, " "))"),
              "0,0,0 -60,0,0 -120,0,0 0,20,0 -60,20,0 -120,20,0 0,40,0 -60,40,0 -120,40,0 0,0,0");

    const int width = std::stoi(Lua(R"(tip:SetText("hello *#%%%#*world")
        return setting:GetRichLabel():GetWidth())"));
    const int height = Part<DlgRichLabel>("Tip/Offset/Text")->GetHeight();
    EXPECT_EQ(Part<Transform>("Tip/Offset")->LocalPosition(), Vector3(-width / 2.0f, height / 2.0f, 0));
    EXPECT_EQ(Part<Widget>("Tip/Offset/Bg")->Width(), width + 20);
    // Without auto width the background is taken out from under the offset node and hangs directly
    // under Tip. Switching it on again puts it back.
    EXPECT_EQ(Lua(R"(setting:SetAutoWidth(false)
        local outside = tipObject:GetTransform():Find("Bg") ~= nil
        setting:SetAutoWidth(true)
        return tostring(outside) .. " " .. tostring(tipObject:GetTransform():Find("Offset/Bg") ~= nil))"),
              "true true");
}

TEST_F(Labels, ScriptsDriveTheRichTextEngineItself) {
    OpenPage(R"({"name": "Feed", "components": [{"class": "Label", "mFontSize": 20, "mWidth": 300, "mSpacingX": 2,
        "mSpacingY": 4}, {"class": "Typewriter", "charsPerSecond": 50}, {"class": "RichTextProcessing"}]},
        {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]})");
    Lua(R"(feed = Host.SceneObject.Find("Feed"):GetComponent(typeof(UEDialog.RichTextProcessing))
           atlas = Host.SceneObject.Find("Icon"):GetComponent(typeof(Host.AtlasSprite)).CurrentAtlas
           function Size() return feed:GetWidth() .. " " .. feed:GetHeight() end)");
    // Empty lines count a font size each in the height, and no width.
    EXPECT_EQ(Lua(R"(feed:SetText("\n\n", atlas, false) return Size())"), "-2 68");
    // An empty text leaves the former measures as they were, although no empty lines are asked for
    // any more.
    EXPECT_EQ(Lua(R"(feed:SetText("", atlas, false) return Size())"), "-2 68");

    // The custom size is cut to whole units, 30.7 by 12.2 becoming 30 by 12. The line is as high
    // as the sprite and not as the font of 20, and the offset of -3 lowers the sprite without
    // changing the measured height.
    EXPECT_EQ(Lua(R"(local size = UEDialog.RichTextProcessing.SpriteSize()
        size.sizeType = UEDialog.RichTextProcessing.SpriteSizeType.Custom
        size.customSize = Host.Vector2(30.7, 12.2)
        size.localYOffset = -3
        feed:SetSpriteSize(size)
        feed.SpriteAnimDeltaTime = 0.5
        feed:SetText("*#img=face_0#*", atlas, false)
        return Size() .. " " .. feed.SpriteAnimDeltaTime)"),
              "30 12 0.5");
    const Handle<AtlasSprite> face = Part<AtlasSprite>("Feed/Content/face_0");
    EXPECT_EQ(Vector2(face->Width(), face->Height()), Vector2(30, 12));
    EXPECT_EQ(face->OwnTransform().LocalPosition(), Vector3(0, -3, 0));

    // Finishing works within the call: without a frame in between the callback has run and the
    // engine reports that nothing is playing.
    EXPECT_EQ(Lua(R"(feed.TypewriterFinishCallBack = function() Note("feed.Done") end
        feed:SetText("typed out", atlas, false)
        feed:BeginTypewriterEffect()
        local playing = feed:IsPlayingTypewritingEffect()
        feed:FinishTypewriterEffect()
        return tostring(playing) .. " " .. tostring(feed:IsPlayingTypewritingEffect()))"),
              "true false");
    EXPECT_EQ(TakeCalls({"feed."}), "feed.Done");
    // A text piece's node is named after its text, so it can be found by it.
    const Handle<Label> typed = Part<Transform>("Feed/Content")->Find("typed out")->GetComponent<Label>();
    EXPECT_TRUE(typed->OwnObject().ActiveSelf());
    Lua("feed:ShowAll(false)");
    EXPECT_FALSE(typed->OwnObject().ActiveSelf());

    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watch = held;
    const Handle<RichTextProcessing> engine = Part<RichTextProcessing>("Feed");
    // The pointer is moved into the callback, which makes the callback its only owner. The weak
    // pointer then tells whether destroying the engine also drops the callback, even though a
    // handle to the engine still exists.
    engine->TypewriterFinishCallBack = [held = std::move(held)] {};
    UEMonoTools::Destroy(engine, true);
    EXPECT_TRUE(watch.expired()) << "a destroyed engine keeps what its callback holds";
}

TEST_F(Labels, ARichTextWrapsItsSpritesAndStandsEachPieceOnItsLine) {
    OpenPage(R"({"name": "Feed", "components": [{"class": "Label", "mFontSize": 16, "mWidth": 300, "mSpacingX": 2,
        "mSpacingY": 4, "mDepth": 3}, {"class": "RichTextProcessing"}]},
        {"name": "Free", "components": [{"class": "Label", "mFontSize": 16, "mOverflow": "ResizeFreely"},
            {"class": "RichTextProcessing"}]},
        {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]})");
    Lua(R"(feed = Host.SceneObject.Find("Feed"):GetComponent(typeof(UEDialog.RichTextProcessing))
           atlas = Host.SceneObject.Find("Icon"):GetComponent(typeof(Host.AtlasSprite)).CurrentAtlas
           local size = UEDialog.RichTextProcessing.SpriteSize()
           size.sizeType = UEDialog.RichTextProcessing.SpriteSizeType.Label
           feed:SetSpriteSize(size)
           faces = string.rep("*#img=face_0#*", 20))");
    // Collects the places of the pieces in the order of the text. Inactive children are skipped,
    // as they are not part of what is shown.
    const auto places = [&] {
        std::vector<Vector2> all;
        for (const Handle<Transform>& piece : Part<Transform>("Feed/Content")->Children()) {
            if (piece->OwnObject().ActiveSelf())
                all.push_back(piece->LocalPosition().XY());
        }
        return all;
    };
    // As wide as the font is high, 16, and two apart: the seventeenth face would end past 300.
    Lua("feed:SetText(faces, atlas, false)");
    std::vector<Vector2> faces = places();
    ASSERT_EQ(faces.size(), 20u);
    // Each face takes 16 and a gap of 2, so the sixteenth starts at 15 * 18 = 270 and ends at 286.
    // The next would run from 288 to 304, so it starts a new line, which is 16 + 4 = 20 lower.
    EXPECT_EQ(faces[15], Vector2(270, 0));
    EXPECT_EQ(faces[16], Vector2(0, -20));
    const Handle<AtlasSprite> face = Part<Transform>("Feed/Content")->GetChild(0)->GetComponent<AtlasSprite>();
    EXPECT_EQ(Vector2(face->Width(), face->Height()), Vector2(16, 16));
    // Pieces are drawn one above the label's own depth of 3.
    EXPECT_EQ(face->Depth(), 4);

    // The last argument centres the lines. The first takes 16 * 18 - 2 = 286 and the second holds
    // four faces, 4 * 18 = 72, so it is moved by (286 - 72) / 2 = 107.
    Lua("feed:SetText(faces, atlas, true)");
    faces = places();
    EXPECT_EQ(faces[0].x, 0) << "the widest line moved";
    EXPECT_EQ(faces[16].x, 107) << "(widest line without its last gap - second line) / 2";

    Part<Label>("Feed")->Width(100);
    Lua("feed:SetText(faces, atlas, false)");
    // At a width of 100 the sixth face would run from 90 to 106, so the fifth is the last on its
    // line. The label's width must therefore be read at each SetText and not kept from the first
    // one.
    EXPECT_EQ(places()[5], Vector2(0, -20)) << "the new width is not used";
    Part<Label>("Feed")->Width(304);
    Lua("feed:SetText(faces, atlas, false)");
    EXPECT_EQ(places()[16], Vector2(288, 0)) << "a face that ends just at the line's end stays on it";
    Part<Label>("Feed")->Width(300);

    Lua("feed:SetText('  ab  *#size=40:Big#**#img=face_0#*', atlas, false)");
    const Handle<Transform> content = Part<Transform>("Feed/Content");
    // The spaces around the text are not part of the node's name.
    ASSERT_TRUE(content->Find("ab"));
    const Handle<Label> ab = content->Find("ab")->GetComponent<Label>();
    EXPECT_EQ(ab->Depth(), 4);
    EXPECT_EQ(ab->Pivot(), WidgetPivot::TopLeft);
    const Handle<Label> big = content->Find("Big")->GetComponent<Label>();
    // Pieces hang from their top-left corner, so a lower one must be dropped to stand at the
    // bottom of its line. The face of 16 beside a text 40 high, for example, goes to 16 - 40 =
    // -24.
    EXPECT_EQ(content->Find("face_0")->LocalPosition().y, static_cast<float>(16 - big->Height()));
    EXPECT_LT(content->Find("face_0")->LocalPosition().y, 0);

    Lua(R"(free = Host.SceneObject.Find("Free"):GetComponent(typeof(UEDialog.RichTextProcessing))
           free:SetText(faces, atlas, false))");
    const Handle<Transform> unwrapped = Part<Transform>("Free/Content");
    EXPECT_EQ(unwrapped->GetChild(19)->LocalPosition().y, 0) << "a label that grows freely wrapped a sprite";

    // An unknown sprite leaves no piece and is logged once. What remains is an empty line, one
    // font size of 16 high and with the same width of -2 as above.
    EXPECT_EQ(Lua("feed:SetText('*#img=nosuch#*', atlas, false) return feed:GetWidth() .. ' ' .. feed:GetHeight()"),
              "-2 16");
    EXPECT_EQ(log.Count("GetSpriteData error : spriteName == nosuch"), 1);
    log.Clear();

    // The extra sprite is neither square nor as high as the font, so its size can only come from
    // the atlas record. The other label is used because no sprite size was set on it.
    List<SpriteRecord> sprites = face->CurrentAtlas()->Sprites();
    sprites.Add({"tall", 2, 2, 20, 30});
    face->CurrentAtlas()->Sprites(sprites);
    Lua("free:SetText('*#img=tall#*', atlas, false)");
    const Handle<AtlasSprite> tall = Part<AtlasSprite>("Free/Content/tall");
    EXPECT_EQ(Vector2(tall->Width(), tall->Height()), Vector2(20, 30)) << "as the atlas has it";

    // A piece taken from the pool is destroyed once pooling is switched off.
    Lua("feed:SetText('one', atlas, false)");
    const Handle<SceneObject> one = content->Find("one")->GetSceneObject();
    Lua("feed.UseResPool = false feed:SetText('two', atlas, false)");
    RunFrames();
    EXPECT_FALSE(one);
}

// When the page brings its own _SourceLabel, that node is used as the template instead of a copy
// of the label. Its font size of 24 against the label's 16 shows which one shaped the piece, and
// the count shows that no second template was put beside it.
TEST_F(Labels, ATemplateThatTheDialogSuppliesShapesThePieces) {
    OpenPage(R"({"name": "Feed", "components": [{"class": "Label", "mFontSize": 16, "mWidth": 300},
        {"class": "RichTextProcessing"}], "children": [{"name": "_SourceLabel", "components": [
            {"class": "Label", "mFontSize": 24, "mWidth": 300}, {"class": "BoxCollider"}]}]})");
    Lua(R"(Host.SceneObject.Find("Feed"):GetComponent(typeof(UEDialog.RichTextProcessing)):SetText("hello", nil, false))");
    const Handle<Transform> feed = Part<Transform>("Feed");
    ASSERT_TRUE(feed->Find("Content/hello"));
    EXPECT_EQ(feed->Find("Content/hello")->GetComponent<Label>()->FontSize(), 24);
    EXPECT_FALSE(feed->Find("_SourceLabel")->GetComponent<BoxCollider>()) << "stripped to its labels";
    int templates = 0;
    for (const Handle<Transform>& child : feed->Children())
        templates += child->Name() == "_SourceLabel";
    EXPECT_EQ(templates, 1);
}

TEST_F(Labels, BackgroundsFitALabelOrWhatLiesBesideThem) {
    OpenPage(R"({"name": "Tag", "components": [{"class": "DlgBgLabel", "_bg": "/Tag/Bg", "_label": "/Tag/Text",
        "_offWidth": 20, "_offHeight": 10, "pivot": "TopLeft"}], "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
            {"name": "Text", "position": [30, 40, 0], "scale": [2, 2, 1], "components": [{"class": "Label", "mFontSize": 20}]}]},
        {"name": "Note", "components": [{"class": "DlgBgLabel", "_bg": "/Note/Bg", "_label": "/Note/Text",
        "_autoWidth": false}], "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
                                           "mColor": [1, 1, 1, 0.6], "mWidth": 50}]},
            {"name": "Text", "components": [{"class": "Label", "mFontSize": 20}]}]},
        {"name": "Card", "children": [
            {"name": "Bg", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
                 "autoResizeCollider": false}, {"class": "BoxCollider"},
                {"class": "DlgBgContent", "targetRoot": "/Card/Items", "padLeft": -10, "padRight": 10,
                 "padBottom": -5, "padTop": 5}]},
            {"name": "Items", "children": [
                {"name": "A", "position": [-50, 0, 0], "components": [{"class": "Widget", "mWidth": 20, "mHeight": 20}]},
                {"name": "B", "position": [50, 10, 0], "components": [{"class": "Widget", "mWidth": 20, "mHeight": 40}]},
                {"name": "Off", "position": [500, 0, 0], "components": [{"class": "Widget", "enabled": false}]}]},
            {"name": "Wrong", "components": [{"class": "Widget"}, {"class": "DlgBgContent", "targetRoot": "/Card"}]},
            {"name": "Self", "components": [{"class": "Widget"}, {"class": "DlgBgContent", "targetRoot": "/Card/Self"}]}]})");
    EXPECT_EQ(log.Count("bg == null"), 0) << "the background is known before the first fit";
    // The size reported is the background's: the printed text, rounded, plus the margins of 20 and
    // 10. The label's scale of 2 does not enter into it, as the background takes over the same
    // scale.
    EXPECT_EQ(Lua(R"(tag = UEDialog.UEDlgBgLabel.New(page, "Tag")
        tag:SetText("Hello")
        tag:SetBgColor(Host.Color(1, 0, 0, 0.5))
        return tag:GetWidth() .. " " .. tag:GetHeight())"),
              fmt::format("{} {}", std::lround(Part<Label>("Tag/Text")->PrintedSize().x) + 20,
                          std::lround(Part<Label>("Tag/Text")->PrintedSize().y) + 10));
    const Handle<Widget> tagBg = Part<Widget>("Tag/Bg");
    // From the shared top-left corner the background starts half the margins outside the text, 10
    // to the left and 5 up, which leaves the text in its middle. The label itself is moved from
    // where the page had put it to 0.
    EXPECT_EQ(tagBg->OwnTransform().LocalPosition(), Vector3(-10, 5, 0));
    EXPECT_EQ(Part<Label>("Tag/Text")->OwnTransform().LocalPosition(), Vector3());
    EXPECT_EQ(tagBg->Alpha(), 0.5f);
    EXPECT_EQ(tagBg->Pivot(), WidgetPivot::TopLeft);
    EXPECT_EQ(tagBg->OwnTransform().LocalScale(), Vector3(2, 2, 1)) << "the label's";
    Lua(R"(tag:SetText("Hello again"))");
    EXPECT_EQ(tagBg->Alpha(), 0.5f) << "the colour's alpha is the shown one";

    // Without auto width only the height follows, and the template's alpha survives the hiding at creation.
    const Handle<Widget> noteBg = Part<Widget>("Note/Bg");
    EXPECT_FLOAT_EQ(noteBg->Alpha(), 0.6f);
    // While its text is empty it fits at every tick.
    const int emptyHeight = noteBg->Height();
    // A wrong height is set by hand so that a fit at the next tick can be told from no fit at all.
    noteBg->Height(99);
    RunFrames(1);
    EXPECT_EQ(noteBg->Height(), emptyHeight);
    Lua(R"(UEDialog.UEDlgBgLabel.New(page, "Note"):SetText("A longer note"))");
    EXPECT_EQ(noteBg->Width(), 50);
    EXPECT_EQ(noteBg->Height(), std::lround(Part<Label>("Note/Text")->PrintedSize().y));

    const Handle<Widget> cardBg = Part<Widget>("Card/Bg");
    // The enabled items span x from -60 to 60 and y from -10 to 30. With the pads added this is
    // -70 to 70 and -15 to 35, so 140 by 50 around (0, 10). The disabled widget at 500 is left
    // out, and the collider is resized although the sprite's own autoResizeCollider is off.
    EXPECT_EQ(cardBg->Width(), 140);
    EXPECT_EQ(cardBg->Height(), 50);
    EXPECT_EQ(cardBg->OwnTransform().LocalPosition(), Vector3(0, 10, 0));
    EXPECT_EQ(cardBg->GetComponent<BoxCollider>()->size, Vector3(140, 50, 0));
    // What is anchored to the background is placed again with it.
    const Handle<Widget> edge = SceneObject::Create("Edge", cardBg->GetTransform())->AddComponent<Widget>();
    // Anchored on start only, this widget would not follow a later change by itself. Its width can
    // change with the background's only if the update places it again.
    edge->updateAnchors = LayoutRect::AnchorUpdate::OnStart;
    edge->SetAnchor(cardBg->GetTransform());
    // The second item now ends at 80, or 90 with the pad, so the background reaches from -70 to 90
    // and is 160 wide.
    Part<Transform>("Card/Items/B")->LocalPosition({70, 10, 0});
    Lua(R"(UEDialog.UEDlgBgContent.New(page, "Card/Bg"):UpdateBgContent())");
    EXPECT_EQ(cardBg->Width(), 160);
    EXPECT_EQ(edge->Width(), 160);
    EXPECT_TRUE(
        log.Contains("Target Root object should not be a parent of Envelop Content. Make it a sibling instead."));
    EXPECT_TRUE(log.Contains(
        "Target Root object cannot be the same object that has Envelop Content. Make it a sibling instead."));
    log.Clear();
}

TEST_F(Labels, ADialogOpensInTheCurrentLanguage) {
    AddContent("Config/Language/static_label.txt", "Page\\name\\ = 名字\n");
    AddContent("Config/Language/Language_EN/static_label.txt", "Page\\name\\ = Your\\nname\n");
    const std::string language = UELanguage::GetCurLanguage();
    // The language must be EN while the table is read. It is shared by the whole program and so is
    // set back right afterwards, and the page opened later still shows the table that was loaded.
    UELanguage::SetCurLanguage("EN");
    EXPECT_TRUE(Ui()->GetLocalizeMan()->Init());
    UELanguage::SetCurLanguage(language);
    // The key is found although it has spaces around it. Of the two region settings the one
    // without a region applies, giving size 22 and not 40. A key that the table lacks empties its
    // label, so the page's own text does not remain.
    OpenPage(R"({"name": "name", "components": [{"class": "Label"}]},
                {"name": "other", "components": [{"class": "Label", "mText": "unlisted"}]})",
             R"({"class": "DlgLocalize",
                 "StaticLabels": [{"label": "/name", "key": " Page\\name\\ "}, {"label": "/other", "key": "absent"}],
                 "LabelSettings": [{"label": "/name", "regionSettings": [
                     {"region": "MAINLAND", "labelSetting": {"applySize": true, "fontSize": 40}},
                     {"labelSetting": {"applySize": true, "fontSize": 22}}]}]})");
    EXPECT_EQ(Part<Label>("name")->Text(), "Your\nname");
    EXPECT_EQ(Part<Label>("name")->FontSize(), 22);
    EXPECT_EQ(Part<Label>("other")->Text(), "");
}

TEST_F(Labels, WritingADialogsTextsKeepsTheOtherDialogsLines) {
    const auto localize = Spawn(R"({"name": "Bag", "components": [{"class": "DlgLocalize"}],
        "children": [{"name": "Title", "components": [{"class": "Label"}]}]})")
                              ->GetComponent<DlgLocalize>();
    // The third line contains "Bag" further inside its key but belongs to Shop. Lines must be
    // matched by the start of the key, or writing the Bag dialog would change or lose that line.
    localize->finalPath =
        folders.WriteData("table.txt", "Bag\\Title\\ = Old\r\nShop\\A\\ = a\r\nShop\\Bag\\B\\ = b\r\n");
    ASSERT_TRUE(localize->FinalLoad(true));
    EXPECT_EQ(localize->StaticLabels[0].label->Text(), "Old");
    localize->StaticLabels[0].label->Text("Two\nlines");
    ASSERT_TRUE(localize->FinalWrite());
    const Bytes table = *ReadWholeFile(localize->finalPath);
    // Only the dialog's own line is new, in its former place and with the line break in its text
    // written as a backslash and an n, so that the entry stays on one line. The others keep their
    // order and their line ends.
    EXPECT_EQ(std::string(table.begin(), table.end()),
              "Bag\\Title\\ = Two\\nlines\r\nShop\\A\\ = a\r\nShop\\Bag\\B\\ = b\r\n\n");
}

TEST_F(Labels, AFailedTableAnswersFalseARegionsStyleSetsWhatItAsksForAndABlankKeyKeepsItsLabel) {
    // No table has been added yet, so the load must answer false. The log is cleared before the
    // part of the test that is expected to work.
    EXPECT_FALSE(Ui()->GetLocalizeMan()->Init());
    log.Clear();
    AddContent("Config/Language/static_label.txt", "Page\\name\\ = Name\n");
    ASSERT_TRUE(Ui()->GetLocalizeMan()->Init());
    OpenPage(R"({"name": "name", "components": [{"class": "Label"}]},
                {"name": "kept", "components": [{"class": "Label", "mText": "kept", "mColor": [0, 1, 0, 1]}]})",
             R"({"class": "DlgLocalize",
                 "StaticLabels": [{"label": "/name", "key": "Page\\name\\"}, {"label": "/kept", "key": "  "}],
                 "LabelSettings": [{"label": "/kept", "regionSettings": [{"labelSetting": {"applySize": true,
                     "fontSize": 22, "labelColor": [1, 0, 0, 1]}}]},
                   {"label": "/name", "regionSettings": [{"labelSetting": {"applySpacing": true, "spacing": [2.9, -1.5],
                     "applyfontStyle": true, "fontStyle": "BoldAndItalic", "applyEffect": true,
                     "effectStyle": "Outline", "effectDistance": [2, 3]}}]}]})");
    // The blank key leaves the text alone instead of emptying it as an unknown key would. The
    // region's style lists a red colour but asks only for the size to be applied, so the label
    // stays green.
    const Handle<Label> kept = Part<Label>("kept");
    EXPECT_EQ(kept->Text(), "kept");
    EXPECT_EQ(kept->Tint(), Color(0, 1, 0, 1));
    const Handle<Label> name = Part<Label>("name");
    // A spacing is cut toward zero.
    EXPECT_EQ(Vector2(name->SpacingX(), name->SpacingY()), Vector2(2, -1));
    EXPECT_TRUE(name->Bold() && name->Italic());
    EXPECT_EQ(name->EffectStyle(), Label::Effect::Outline);
    EXPECT_EQ(name->EffectDistance(), Vector2(2, 3));
}

} // namespace
} // namespace UEDialog
