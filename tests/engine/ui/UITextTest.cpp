// Colour tags, escaping of outside text, and what each overflow does with text that does not
// fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/engine/ui/UITestWorld.h"

namespace ui_test {
namespace {

// The labels are laid out on request: most tests set fields and read the printed lines or sizes
// without stepping a frame.
class UITextTest : public UITestWorld {
 protected:
  UILabel* Label(const std::string& text, int w, int h, UILabel::Overflow o, int size = 20) {
    auto* l = Child("Label")->AddComponent<UILabel>();
    l->text = text;
    l->width = w;
    l->height = h;
    l->fontSize = size;
    l->overflowMethod = o;
    return l;
  }
};

TEST(UITextTags, ColourTagsColourTheTextBetweenThem) {
  // Colours form a stack. The first tag pushes red for b, the second pushes half-transparent green
  // for c, and each [-] pops one: d is red again and e has the base colour. The alpha byte 80 is
  // 128 of 255, about 0.502.
  auto chars = UIText::Parse("a[ff0000]b[00ff0080]c[-]d[-]e", true, Color::White());
  ASSERT_EQ(chars.size(), 5u);
  EXPECT_EQ(chars[0].color, Color::White());
  EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(chars[2].color.g, 1.0f);
  EXPECT_NEAR(chars[2].color.a, 128 / 255.0f, 1e-3);
  EXPECT_EQ(chars[3].color, Color(1, 0, 0, 1));  // back to the colour before
  EXPECT_EQ(chars[4].color, Color::White());
}

TEST(UITextTags, TagsAreTextWhenEncodingIsOffOrMalformed) {
  struct Case {
    const char* text;
    bool encoding;
    const char* printed;
  } cases[] = {
      {"[ff0000]x[-]", false, "[ff0000]x[-]"},
      {"[ff00]x", true, "[ff00]x"},      // too short for a colour
      {"[gg0000]x", true, "[gg0000]x"},  // not hexadecimal
      {"[ff0000x", true, "[ff0000x"},    // never closed
      {"[-][-]x", true, "x"},            // more pops than colours is harmless
      {"a[[]b", true, "a[b"},            // the escaped bracket
  };
  for (const auto& c : cases) {
    // Parse gives one entry per printed character, so tags that were understood leave no entry and
    // malformed ones appear letter by letter. The expected text is decoded to code points to
    // compare like with like.
    auto chars = UIText::Parse(c.text, c.encoding, Color::White());
    std::u32string got;
    for (auto& s : chars) got += s.ch;
    EXPECT_EQ(got, DecodeUtf8(c.printed)) << c.text;
  }
}

TEST(UITextTags, EscapedOutsideTextPrintsAsWritten) {
  // The names include whole tags, a lone pop, an escape sequence and a two-byte UTF-8 letter. Even
  // "[[]", which would print as "[" if parsed directly, has to come back unchanged.
  const char* names[] = {"[ff0000]Boss[-]", "[-]", "a[b]c", "[[]", "plain", "\xC3\xA9[00ff00]"};
  for (const char* n : names) {
    std::string escaped = UIText::Escape(n);
    auto chars = UIText::Parse(escaped, true, Color::White());
    std::u32string got;
    for (auto& s : chars) {
      got += s.ch;
      EXPECT_EQ(s.color, Color::White()) << n;  // no colour leaked in from the name
    }
    EXPECT_EQ(got, DecodeUtf8(n)) << n;
    // StripTags must undo Escape as well as drop real tags, so an escaped name survives it whole.
    EXPECT_EQ(UIText::StripTags(escaped), n);
  }
  EXPECT_EQ(UIText::StripTags("[ffcc00]Gold[-] coins"), "Gold coins");
}

TEST_F(UITextTest, LabelPrintsColouredRunsAndEscapedNames) {
  // Only the name is escaped, not the tags around it: the outer red applies while the name's own
  // green tag is printed as plain letters.
  UILabel* l = Label("[ff0000]" + UIText::Escape("[00ff00]Ann") + "[-] won", 400, 40,
                     UILabel::Overflow::ResizeFreely);
  auto lines = l->PrintedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[00ff00]Ann won");
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  // Both colours share one batch because colour is carried by the vertices, not by the batch.
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& v = list.batches[0].vertices;
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.front().color.r, 1.0f);  // the first glyph is red
  EXPECT_EQ(v.front().color.g, 0.0f);
  EXPECT_EQ(v.back().color, Color::White());  // "won" is the label's own colour
}

TEST_F(UITextTest, ShrinkContentLowersTheFontSizeUntilTheTextFits) {
  // Text that already fits keeps the size asked for; shrinking is not applied to every label.
  UILabel* fits = Label("Go", 200, 40, UILabel::Overflow::ShrinkContent, 24);
  EXPECT_EQ(fits->FinalFontSize(), 24);
  UILabel* l = Label("A rather long caption for a small button", 120, 30,
                     UILabel::Overflow::ShrinkContent, 24);
  // Without line breaks only a smaller font can bring the caption within 120. The limits below
  // allow 0.01 for float rounding.
  l->multiLine = false;
  int size = l->FinalFontSize();
  EXPECT_LT(size, 24);
  EXPECT_LE(l->PrintedSize().x, 120.01f);
  EXPECT_LE(l->PrintedSize().y, 30.01f);
  EXPECT_EQ(l->PrintedLines().size(), 1u);
  // Room for two lines: wrapping lets it keep a larger size than on one line.
  UILabel* two = Label("A rather long caption for a small button", 120, 60,
                       UILabel::Overflow::ShrinkContent, 24);
  EXPECT_GT(two->FinalFontSize(), size);
  EXPECT_LE(two->PrintedSize().y, 60.01f);
}

TEST_F(UITextTest, ClampContentLeavesOutWhatDoesNotFit) {
  UILabel* l =
      Label("one two three four five six seven eight", 90, 50, UILabel::Overflow::ClampContent, 20);
  auto lines = l->PrintedLines();
  float lineH = l->Font()->LineHeight(20);
  // The cast drops the fraction, so only whole lines count: with a line height of 24, a box of 50
  // would show 2.
  EXPECT_EQ(lines.size(), static_cast<size_t>(50 / lineH));
  EXPECT_EQ(l->FinalFontSize(), 20);  // clamping never shrinks
  for (auto& s : lines) EXPECT_EQ(s.find("eight"), std::string::npos);
  // One line: letters past the right edge go.
  UILabel* one = Label("abcdefghijklmnopqrstuvwxyz", 60, 30, UILabel::Overflow::ClampContent, 20);
  one->multiLine = false;
  auto l1 = one->PrintedLines();
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_LT(l1[0].size(), 26u);
  // What is left must be a prefix: letters are dropped from the end only.
  EXPECT_EQ(l1[0], std::string("abcdefghijklmnopqrstuvwxyz").substr(0, l1[0].size()));
  EXPECT_LE(one->PrintedSize().x, 60.01f);
  // A box lower than one line shows nothing rather than a cut line.
  UILabel* none = Label("text", 100, 5, UILabel::Overflow::ClampContent, 20);
  EXPECT_EQ(none->PrintedGlyphCount(), 0);
}

TEST_F(UITextTest, ResizingOverflowsGiveTheWidgetTheTextsSize) {
  UILabel* freely = Label("one line\nand two", 10, 10, UILabel::Overflow::ResizeFreely, 20);
  // The width and height are plain fields, so the layout has to run before they hold the text's
  // size. They are rounded up, as a text 41.2 wide would otherwise overhang a widget of 41.
  freely->ProcessText();
  EXPECT_EQ(freely->PrintedLines().size(), 2u);
  EXPECT_EQ(freely->width, static_cast<int>(std::ceil(freely->PrintedSize().x)));
  EXPECT_EQ(freely->height, static_cast<int>(std::ceil(freely->PrintedSize().y)));
  UILabel* tall = Label("one two three four five six", 80, 10, UILabel::Overflow::ResizeHeight, 20);
  tall->ProcessText();
  // ResizeHeight wraps at the given width and lets only the height follow, here from 10 to more
  // than two lines.
  EXPECT_EQ(tall->width, 80);
  EXPECT_GT(tall->PrintedLines().size(), 2u);
  EXPECT_EQ(tall->height, static_cast<int>(std::ceil(tall->PrintedSize().y)));
  // Changing the text lays it out again.
  tall->text = "one";
  tall->ProcessText();
  EXPECT_EQ(tall->PrintedLines().size(), 1u);
}

TEST_F(UITextTest, MaxLineCountAndWordWrap) {
  // The box is high enough for more than two lines, so it is maxLineCount that cuts the text after
  // "beta".
  UILabel* l = Label("alpha beta gamma delta", 70, 200, UILabel::Overflow::ClampContent, 20);
  l->maxLineCount = 2;
  auto lines = l->PrintedLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "alpha");  // whole words move to the next line
  EXPECT_EQ(lines[1], "beta");
}

TEST_F(UITextTest, KerningAndSpacingChangeThePrintedWidth) {
  UILabel* k = Label("AVAVAV", 10, 10, UILabel::Overflow::ResizeFreely, 40);
  UILabel* nk = Label("AVAVAV", 10, 10, UILabel::Overflow::ResizeFreely, 40);
  // The two labels differ in kerning alone. A and V are drawn closer together as a pair, so the
  // kerned text is narrower.
  nk->useKerning = false;
  EXPECT_LT(k->PrintedSize().x, nk->PrintedSize().x);
  UILabel* spaced = Label("AVAVAV", 10, 10, UILabel::Overflow::ResizeFreely, 40);
  spaced->spacingX = 3;
  // Six letters have five gaps, so a spacing of 3 adds 15 and none follows the last letter. The
  // comparison is with k because both use kerning.
  EXPECT_NEAR(spaced->PrintedSize().x, k->PrintedSize().x + 5 * 3, 0.01);
}

TEST_F(UITextTest, EffectsDrawCopiesBehindTheText) {
  UILabel* plain = Label("Hi", 10, 10, UILabel::Overflow::ResizeFreely);
  DrawList2D a;
  root->BuildDrawList(a, 720, 1280);
  size_t plainVerts = a.batches.at(0).vertices.size();
  // The same label is drawn again, so the change of effect must show in geometry that has already
  // been built once.
  plain->effectStyle = UILabel::Effect::Outline;
  plain->effectColor = Color(0, 0, 1, 1);
  DrawList2D b;
  root->BuildDrawList(b, 720, 1280);
  // An outline is four shifted copies plus the text itself. If the plain text took 8 vertices, the
  // outlined one would take 40.
  EXPECT_EQ(b.batches.at(0).vertices.size(), plainVerts * 5);
  EXPECT_EQ(b.batches[0].vertices.front().color, Color(0, 0, 1, 1));  // copies first
}

TEST_F(UITextTest, MissingFontLogsOnceAndDrawsNothing) {
  UILabel* l = Label("text", 100, 40, UILabel::Overflow::ClampContent);
  l->fontName = "NoSuchFont";
  UILabel* l2 = Label("more", 100, 40, UILabel::Overflow::ClampContent);
  l2->fontName = "NoSuchFont";
  DrawList2D list;
  // Two labels over two draws ask for the missing font repeatedly, yet the log may name it once
  // only.
  root->BuildDrawList(list, 720, 1280);
  root->BuildDrawList(list, 720, 1280);
  EXPECT_TRUE(list.batches.empty());
  EXPECT_EQ(log->Count("NoSuchFont"), 1);
  EXPECT_TRUE(log->Contains("Fonts/NoSuchFont.ttf")) << "the file is named";
}

// A size's atlas starts small and is replaced by a larger one as glyphs come: every glyph keeps
// its pixels at the place its entry names, and no two share a pixel.
TEST_F(UITextTest, AGlyphAtlasThatOutgrowsItselfKeepsEveryGlyphWhereItWas) {
  // Glyphs cached by earlier tests could have grown the atlas already; the test needs it at its
  // starting size.
  UIFont::ClearCache();
  auto font = UIFont::Get("DejaVuSans");
  ASSERT_TRUE(font);
  const int px = 77;
  // Copies a glyph's rectangle out of the atlas row by row, one byte per pixel, so that its pixels
  // can be compared wherever the texture's width puts them.
  auto crop = [](const Texture& t, const UIFont::Glyph& g) {
    std::vector<uint8_t> out;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        out.push_back(t.Pixels()[static_cast<size_t>(g.atlasY + y) * t.Width() + g.atlasX + x]);
    return out;
  };
  const UIFont::Glyph* first = font->GetGlyph('W', px);
  ASSERT_TRUE(first);
  // Holding the first texture and a copy of the pixels keeps the state before growth available for
  // comparison.
  auto small = font->Atlas(px);
  const std::vector<uint8_t> w = crop(*small, *first);
  // A blank crop would match another blank one, so the glyph must first be shown to have solid
  // pixels.
  EXPECT_GT(std::count_if(w.begin(), w.end(), [](uint8_t v) { return v > 128; }), 50);

  std::vector<UIFont::Glyph> all;
  // This range is the 94 printable ASCII characters after the space. Entries are copied, so the
  // list does not rely on the font keeping them at the same address.
  for (char32_t ch = '!'; ch <= '~'; ++ch) all.push_back(*font->GetGlyph(ch, px));
  auto big = font->Atlas(px);
  EXPECT_GT(big->Width() * big->Height(), small->Width() * small->Height());
  EXPECT_EQ(crop(*big, *font->GetGlyph('W', px)), w);
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& a = all[i];
    EXPECT_LE(a.atlasX + a.width, big->Width());
    EXPECT_LE(a.atlasY + a.height, big->Height());
    for (size_t j = i + 1; j < all.size(); ++j) {
      const auto& b = all[j];
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges are allowed, since the end is exclusive: x 0 with width 10 ends where x 10 starts.
      bool apart = a.atlasX + a.width <= b.atlasX || b.atlasX + b.width <= a.atlasX ||
                   a.atlasY + a.height <= b.atlasY || b.atlasY + b.height <= a.atlasY;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j;
    }
  }
}

// Text drawn while it grows passes through a size a frame; sizes nothing asks for any more are
// let go when another size is made, and the one still drawn keeps its atlas.
TEST_F(UITextTest, SizesTextNoLongerUsesAreLetGo) {
  UIFont::ClearCache();
  auto font = UIFont::Get("DejaVuSans");
  ASSERT_TRUE(font);
  UILabel* steady = Label("Score 120", 400, 60, UILabel::Overflow::ResizeFreely, 30);
  UILabel* popping = Label("Great!", 400, 60, UILabel::Overflow::ResizeFreely, 40);
  DrawList2D list;
  // A new list each time keeps batches of earlier frames from holding a texture that the test
  // expects to be gone. Step then moves on the frame by which use is measured.
  auto draw = [&] {
    list = {};
    root->BuildDrawList(list, 720, 1280);
    Step();
  };
  draw();
  const int rest = font->SizeCount();
  // Weak pointers watch the atlases without keeping them alive, so expired() shows whether the
  // font let go.
  std::weak_ptr<Texture> steadyAtlas = steady->MainTexture();
  std::weak_ptr<Texture> passing;
  for (int i = 1; i <= 20; ++i) {
    // The scale runs from 1.05 to 2, so the size of 40 is wanted at 42, 44 and on to 80. The check
    // below asks for 15 new sizes, not all 20, to leave room for rounding.
    popping->transform()->SetLocalScale(Vector3::One() * (1 + 0.05f * i));
    draw();
    if (i == 10) passing = popping->MainTexture();
  }
  EXPECT_GE(font->SizeCount(), rest + 15) << "a size a frame while it grows";
  popping->gameObject()->SetActive(false);
  // One frame more than kKeepFrames takes the hidden label's sizes past their time, while the
  // steady label goes on being drawn.
  for (long f = 0; f <= UIFont::kKeepFrames; ++f) draw();
  EXPECT_GE(font->SizeCount(), rest + 15) << "nothing is let go until another size is made";

  // Asking for size 31 makes a new entry, and that triggers the clearing. Size 30 was drawn the
  // frame before, so 30 and 31 remain.
  steady->fontSize = 31;
  draw();
  EXPECT_EQ(font->SizeCount(), 2) << "the size just made and the one drawn last frame";
  EXPECT_TRUE(passing.expired()) << "its atlas went with it";
  EXPECT_FALSE(steadyAtlas.expired()) << "drawn until the last frame";

  // A size let go and asked for again is rasterised anew.
  popping->gameObject()->SetActive(true);
  popping->transform()->SetLocalScale(Vector3::One());
  draw();
  auto atlas = popping->MainTexture();
  ASSERT_TRUE(atlas);
  // Counting bright pixels shows that the new atlas holds drawn glyphs and is not merely
  // allocated.
  EXPECT_GT(std::count_if(atlas->Pixels().begin(), atlas->Pixels().end(),
                          [](uint8_t v) { return v > 128; }),
            100);
}

}  // namespace
}  // namespace ui_test
