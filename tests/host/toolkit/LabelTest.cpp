/*
 * Checks how labels turn marked-up text into lines, sizes and vertices, and how the typewriter and
 * the text list build on them. Most tests use a bitmap font with equal square glyphs, so expected
 * widths and heights can be worked out by counting characters. A few use the system font instead,
 * to exercise its growing glyph sheet and its handling of bad input. Layout results are read
 * straight after a setter, with no frame in between, while effects are judged by the drawn
 * picture.
 */
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/text/Unicode.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/text/Markup.h"
#include "host/toolkit/text/TextList.h"
#include "host/toolkit/text/Typewriter.h"
#include "support/ToolkitTest.h"

using namespace Host;
using namespace Testing;

namespace {

class LabelTest : public ToolkitTest {
protected:
    /// Every character is a square of 10 units at font size 10.
    Handle<Label> AddLabel(const std::string& text, Label::Overflow overflow, int width = 50, int height = 100) {
        const auto font = Add<BitmapFont>();
        font->texture = Texture::White();
        font->size = font->baseline = 10;
        List<BitmapGlyph> glyphs;
        // Only these characters have a glyph, so a new test case has to stay within them or extend
        // the list. A label of the default width 50 holds five per line.
        for (const char32_t code : std::u32string_view(U"abcdefgh -天地玄黄宇宙，（"))
            glyphs.Add({.code = static_cast<int>(code), .width = 10, .height = 10, .advance = 10});
        font->Glyphs(glyphs);

        const auto label = Add<Label>();
        label->AnyFont(font);
        label->FontSize(10);
        // With this pivot, local x runs right from 0 and y runs down into negative numbers: the
        // second line lies between -10 and -20.
        label->Pivot(WidgetPivot::TopLeft);
        label->OverflowMethod(overflow);
        label->SetDimensions(width, height);
        label->Text(text);
        return label;
    }

    static std::string Lines(const Handle<Label>& label) {
        std::string text;
        for (const TextLayout::Line& line : label->Layout().Lines()) {
            // The end of a line is exclusive. Blanks and line breaks that belong to a line are
            // kept, and the bar after each line makes empty ones visible.
            for (int i = line.begin; i < line.end; ++i)
                Text::AppendUtf8(text, label->Layout().Characters()[i].code);
            text += '|';
        }
        return text;
    }
};

TEST(Markup, KnowsItsSymbolsAndLeavesTheRest) {
    EXPECT_EQ(Markup::Strip("[b][ff0000]Hi[-][/b][url=a[b]x[/url][sub][11223344]"), "Hix");
    // Removing the inner [b] leaves "[b]", which is not scanned again. A url tag runs to the next
    // closing bracket, so "[url=a [/]" goes as one tag.
    EXPECT_EQ(Markup::Strip("[[b]b] [x] [12345] [gg0000] [url=a [/] ["), "[b] [x] [12345] [gg0000]  [");
    EXPECT_EQ(Markup::Strip("[url=never closed"), "[url=never closed");
    EXPECT_EQ(Color32(Markup::ParseColor("[ff8000]")), Color32(255, 128, 0, 255));
    // The brackets are optional, and a digit that is not hexadecimal counts as 15: "8z" gives 8 *
    // 16 + 15 = 143.
    EXPECT_EQ(Color32(Markup::ParseColor("FF8z0080")), Color32(255, 143, 0, 128));
    EXPECT_EQ(Markup::ParseColor(""), Color::White());
}

TEST_F(LabelTest, WrapsLatinAtBlanksAndChineseAnywhereButAtPunctuation) {
    // Five characters fit. A blank may hang at the end of a line, a hyphen allows a break after
    // it, and a word longer than a line is cut. A comma may not begin a line and takes the
    // character before it along; an opening bracket may not end one. Tags take no room.
    const std::pair<const char*, const char*> cases[] = {
        {"ab cde fg", "ab |cde |fg|"},      {"abcdefgh", "abcde|fgh|"},         {"abc-def", "abc-|def|"},
        {"a\n\nb\n", "a\n|\n|b\n||"},       {"天地玄黄宇宙", "天地玄黄宇|宙|"}, {"天地玄黄宇，宙", "天地玄黄|宇，宙|"},
        {"天地玄黄（宇", "天地玄黄|（宇|"}, {"天地玄abc", "天地玄|abc|"},       {"[b]abc[/b][ff0000]de", "abcde|"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(Lines(AddLabel(text, Label::Overflow::ResizeHeight)), lines);
}

TEST_F(LabelTest, OverflowModesAnswerRightAfterTheSetter) {
    const auto label = AddLabel("abc def gh", Label::Overflow::ResizeHeight);
    label->SpacingY(2);
    // The three words need three lines, since "def gh" has six characters: 3 * 10 + 2 * 2 = 34.
    EXPECT_EQ(label->LocalSize(), Vector2(50, 34));
    label->OverflowMethod(Label::Overflow::ResizeFreely);
    EXPECT_EQ(label->LocalSize(), Vector2(100, 10));
    label->OverflowMethod(Label::Overflow::ShrinkContent);
    label->Width(50);
    // The text needs 100 units and has 50, so it is drawn at half size. The natural size still
    // reports the text before shrinking.
    EXPECT_EQ(label->PrintedSize(), Vector2(50, 5));
    EXPECT_EQ(label->NaturalSize(), Vector2(100, 10));

    label->OverflowMethod(Label::Overflow::ClampContent);
    label->Text("[b]abc[/b] def");
    // Only one line fits, and wrapping moves "def" out as a whole. With a limit of one line the
    // text is cut by character instead, so "d" still fits.
    EXPECT_EQ(label->FittedText(), "[b]abc[/b] ");
    label->MaxLines(1);
    EXPECT_EQ(label->FittedText(), "[b]abc[/b] d");
    label->Width(2);
    // Even a label narrower than one glyph keeps the first character.
    EXPECT_EQ(label->FittedText(), "[b]a");
}

TEST_F(LabelTest, FindsLinksAndCharactersUnderAPoint) {
    const auto label = AddLabel("abcd [url=go]ef[/url]g", Label::Overflow::ResizeHeight);
    const auto at = [&](float x, float y) { return label->OwnTransform().TransformPoint({x, y, 0}); };
    EXPECT_EQ(label->LinkAt(at(15, -15)), "go");
    EXPECT_EQ(label->LinkAt(at(25, -15)), "");
    EXPECT_EQ(label->LinkAt(at(15, -5)), "");
    // The index counts the raw text with its tags: five characters, eight for the opening tag,
    // then "e" at 13 and "f" at 14. A point past the end of the line gives 0.
    EXPECT_EQ(label->CharacterIndexAt(at(15, -15)), 14);
    EXPECT_EQ(label->CharacterIndexAt(at(45, -15)), 0);
}

TEST_F(LabelTest, EffectsLieBeneathTheTextInTheirOrder) {
    const auto label = AddLabel("[ffff00]a", Label::Overflow::ResizeFreely);
    label->EffectStyle(Label::Effect::Outline8);
    label->EffectColor(Color::Red());
    label->EffectDistance({4, 4});
    label->SecondEffectStyle(Label::ExtraEffect::Shadow);
    label->SecondEffectColor(Color::Green());
    label->SecondEffectDistance({2, 2});
    const Picture picture = Draw();
    // One quad for the letter, eight for the outline and one for the shadow, with four vertices
    // each.
    EXPECT_EQ(label->Geometry().verts.Count(), 4 * 10);
    EXPECT_THAT(PixelAt(picture, 5, -5), Shows(Color::Yellow()));
    // The shadow reaches 12 and the outline 14, so both cover this pixel; green shows that the
    // shadow lies above the outline.
    EXPECT_THAT(PixelAt(picture, 11, -11), Shows(Color::Green()));
    EXPECT_THAT(PixelAt(picture, -3, -5), Shows(Color::Red()));
}

TEST_F(LabelTest, OldLabelsLookTheSameAfterTheGlyphSheetGrowsAndStartsOver) {
    const auto label = Add<Label>();
    label->Text("Hi 你好");
    const Picture before = Draw();
    // Makes sure that the label drew something, because two blank pictures would also compare
    // equal below.
    EXPECT_GT(CountPixels(before, Shows(Color::White(), 60)), 30);

    // Far outside the view, so it fills the glyph sheet without changing the picture. A hundred
    // glyphs of 250 by 250 pixels would need 6.25 million pixels, and a sheet of 2048 by 2048 has
    // 4.19 million.
    const auto greedy = Add<Label>({0, 5000});
    greedy->OverflowMethod(Label::Overflow::ResizeFreely);
    greedy->FontSize(250);
    for (char32_t first = 0x9F00; first < 0x9F64; first += 20) {
        std::string text;
        for (char32_t code = first; code < first + 20; ++code)
            Text::AppendUtf8(text, code);
        greedy->Text(text);
        EXPECT_TRUE(Draw().pixels == before.pixels);
    }
    EXPECT_EQ(label->MainTexture()->Width(), 2048);
}

TEST_F(LabelTest, BadTextsSizesAndFontsAreHarmless) {
    const auto label = Add<Label>();
    // Broken UTF-8, tags without partners, a private character with control codes, and a link
    // without an address, each combined with negative, zero and huge sizes.
    for (const char* text : {"\xFF\xC3(\xE4\xBD", "[-][-][/b][ff00", "\U0010FFFD\x01\r", "[url=]"}) {
        for (const int size : {-4, 0, 2000000000}) {
            label->Text(text);
            label->FontSize(size);
            label->SpacingY(-size);
            label->SetDimensions(size, size);
            RunFrames();
        }
    }
    EXPECT_THROW(New<Font>(Bytes{1, 2, 3}), Error);
    label->Text("abc");
    // Takes the system font away from under a label that uses it; the next draw has to manage
    // without an error.
    Objects::DestroyNow(Font::System());
    Draw();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LabelTest, TheTypewriterRevealsCharactersAndFinishesOnce) {
    const auto label = AddLabel("[ff0000]abcd", Label::Overflow::ResizeFreely);
    const auto typewriter = label->OwnObject().AddComponent<Typewriter>();
    int finished = 0;
    typewriter->onFinished += [&] { ++finished; };
    typewriter->charsPerSecond = 10;
    RunSeconds(0.24);
    // After 0.24 seconds at 10 per second two characters are out, four vertices each, and the
    // colour tag costs no time. The width is already that of the whole text, so the label does not
    // grow as it types.
    EXPECT_EQ(label->Geometry().verts.Count(), 8);
    EXPECT_EQ(label->Width(), 40);
    RunSeconds(0.5);
    // All four characters are out by now, so the typewriter has finished by itself and this call
    // must not notify again.
    typewriter->Finish();
    EXPECT_EQ(label->Geometry().verts.Count(), 16);
    EXPECT_EQ(finished, 1);
}

TEST_F(LabelTest, TheTextListShowsAWindowOfItsLines) {
    const auto label = AddLabel("", Label::Overflow::ClampContent, 50, 20);
    const auto list = label->OwnObject().AddComponent<TextList>();
    list->style = TextList::Style::Chat;
    list->Add("[ff0000]abc def");
    list->Add("gh");
    // The label has room for two of the three lines and shows the last ones. The wrapped part
    // stays red although its tag is in the hidden line, and the colour does not leak into the next
    // entry.
    EXPECT_EQ(Lines(label), "def\n|gh|");
    EXPECT_EQ(label->Layout().Characters().front().style.color, Color::Red());
    EXPECT_EQ(label->Layout().Characters().back().style.color, Color::White());
    // At 0 the window stands at the oldest line. A new entry must not pull a list that has been
    // scrolled back down to its end.
    list->ScrollValue(0);
    list->Add("a");
    EXPECT_EQ(Lines(label), "abc \n|def|");
    list->Clear();
    EXPECT_EQ(label->Text(), "");
}

} // namespace
