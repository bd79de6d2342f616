// Text fitting and input fields: best fit into a narrow box, wrapping, a fitter sized to the text,
// and typing through the input system's text events.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lb::ui::test {
namespace {

TEST_F(UiTest, BestFitShrinksTextIntoA115WideBox) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  Text& cash = CreateText(world(), "Cash", &canvas.gameObject(), {115, 60}, "300", 40);
  cash.SetHorizontalWrap(false);
  cash.SetBestFit(true, 10, 40);
  EXPECT_FLOAT_EQ(cash.ResolvedFontSize(), 40.0f);  // short: the largest size fits
  cash.SetText("1234567");
  const float size = cash.ResolvedFontSize();
  EXPECT_LT(size, 40.0f);
  EXPECT_GE(size, 10.0f);
  const render::Font& font = TestFont();
  EXPECT_LE(font.MeasureLineWidth("1234567", size), 115.0f);
  EXPECT_GT(font.MeasureLineWidth("1234567", size + 1), 115.0f);  // the largest that fits
  // Drawn at that size, inside the box.
  Frames();
  ASSERT_EQ(renderer_.texts.size(), 1u);
  EXPECT_FLOAT_EQ(renderer_.texts[0].size, size);
  EXPECT_GE(renderer_.texts[0].origin.x, 540.0f - 57.5f - 1e-3f);
  // Nothing fits at all: the minimum size.
  cash.SetText(std::string(200, 'W'));
  EXPECT_FLOAT_EQ(cash.ResolvedFontSize(), 10.0f);
}

TEST_F(UiTest, WrappingBreaksAtSpacesAndLongWordsBetweenCharacters) {
  const render::Font& font = TestFont();
  const TextBlock b = LayoutTextBlock(font, "Not Enough Cash!\nok", 40, true, 200);
  ASSERT_GE(b.lines.size(), 3u);
  for (const TextLine& l : b.lines) EXPECT_LE(l.width, 200.0f);
  EXPECT_EQ(b.lines.back().text, "ok");
  const TextBlock word = LayoutTextBlock(font, "Supercalifragilistic", 40, true, 100);
  EXPECT_GT(word.lines.size(), 1u);
  for (const TextLine& l : word.lines) EXPECT_LE(l.width, 100.0f);
  // Lines keep every character but the breaking spaces.
  std::string joined;
  for (const TextLine& l : word.lines) joined += l.text;
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(UiTest, AContentSizeFitterSizesALabelToItsText) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  Text& label = CreateText(world(), "Coins", &canvas.gameObject(), {10, 10}, "1250", 48);
  label.SetHorizontalWrap(false);
  auto* fitter = label.gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::kPreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
  Frames();
  const float width = TestFont().MeasureLineWidth("1250", 48);
  EXPECT_NEAR(label.rectTransform().rect().width, width, 1e-3f);
  label.SetText("1250000");
  Frames();
  EXPECT_NEAR(label.rectTransform().rect().width, TestFont().MeasureLineWidth("1250000", 48),
              1e-3f);
  const render::LineMetrics m = TestFont().Metrics(48);
  EXPECT_NEAR(label.rectTransform().rect().height, m.ascent - m.descent, 1e-3f);
}

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    Canvas& canvas = CreateCanvas(world(), "Canvas");
    field_ = &CreateInputField(world(), "Name", &canvas.gameObject(), {600, 100}, "Your name");
    field_->SetCharacterLimit(8);
    field_->onValueChanged().AddListener([this](const std::string& t) { changes_.push_back(t); });
    field_->onEndEdit().AddListener([this](const std::string& t) { ends_.push_back(t); });
    ui_.SetTextInputHook([this](bool on) { hooks_.push_back(on); });
  }
  // The world outlives these members: a field still focused then ends its edit.
  ~InputFieldTest() override {
    field_->onEndEdit().RemoveAllListeners();
    ui_.SetTextInputHook(nullptr);
  }
  InputField* field_;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
  std::vector<bool> hooks_;
};

TEST(LimitTextTest, AFieldKeepsOnlyValidTextCountedInCodePoints) {
  // A stray byte is one replacement character, counted once against the limit.
  EXPECT_EQ(LimitText("a\x80\xC3\xA9z", 3), "a\xEF\xBF\xBD\xC3\xA9");
  EXPECT_EQ(LimitText("\xE2\x82", 0), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(LimitText("a\tb\x7F", 0), "ab") << "control characters are dropped";
}

TEST_F(InputFieldTest, TypingBackspaceLimitAndReturn) {
  Type("ignored");  // not focused yet
  Frames();
  EXPECT_EQ(field_->text(), "");
  Tap({540, 960});
  EXPECT_TRUE(field_->isFocused());
  EXPECT_EQ(hooks_, std::vector<bool>{true});
  Graphic* placeholder = field_->placeholder();
  Text* shown = field_->textComponent();
  ASSERT_NE(placeholder, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(placeholder->enabled());
  Type("Zoë");
  Type("\tK");  // control characters are dropped
  Frames();
  EXPECT_EQ(field_->text(), "ZoëK");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(shown->text(), "ZoëK");
  Key(InputEventKind::kBackspace);
  Key(InputEventKind::kBackspace);  // removes the two-byte ë whole
  Frames();
  EXPECT_EQ(field_->text(), "Zo");
  Type("1234567890");  // the limit is 8 code points
  Frames();
  EXPECT_EQ(field_->text(), "Zo123456");
  EXPECT_EQ(changes_.back(), "Zo123456");
  EXPECT_TRUE(ends_.empty());
  Key(InputEventKind::kReturn);
  Frames();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, std::vector<std::string>{"Zo123456"});
  EXPECT_EQ(hooks_, (std::vector<bool>{true, false}));
  Type("x");  // no longer focused
  Frames();
  EXPECT_EQ(field_->text(), "Zo123456");
}

TEST_F(InputFieldTest, APressElsewhereOrDisablingEndsTheEditOnce) {
  Tap({540, 960});
  Type("Ann");
  Frames();
  Tap({540, 200});  // outside
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, std::vector<std::string>{"Ann"});
  Tap({540, 200});
  EXPECT_EQ(ends_.size(), 1u);
  Tap({540, 960});
  field_->gameObject().SetActive(false);
  EXPECT_EQ(ends_.size(), 2u);
  EXPECT_EQ(ui_.focused(), nullptr);
  EXPECT_EQ(hooks_, (std::vector<bool>{true, false, true, false}));
  // A caret is drawn only while focused.
  field_->gameObject().SetActive(true);
  renderer_.Clear();
  Frames();
  const size_t unfocused = renderer_.quads.size();
  field_->ActivateInputField();
  renderer_.Clear();
  Frames();
  EXPECT_EQ(renderer_.quads.size(), unfocused + 1);
}

}  // namespace
}  // namespace lb::ui::test
