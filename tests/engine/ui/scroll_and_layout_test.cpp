// Layout groups and scroll views: a grid of cells named like the avatar chooser's, rows and
// columns, and dragging a list that holds buttons.
#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lb::ui::test {
namespace {

TEST_F(UiTest, AGridPlacesCellsFromTheUpperLeftAndAFitterGrowsItsContent) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  ScrollRect& scroll = CreateScrollView(world(), "Avatars", &canvas.gameObject(), {700, 500});
  RectTransform* content = scroll.content();
  ASSERT_NE(content, nullptr);
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize({200, 200});
  grid->SetSpacing({20, 30});
  grid->SetPadding({10, 10, 40, 40});
  grid->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount, 3);
  content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::kPreferredSize);
  for (int i = 0; i < 8; ++i) {
    CreateImage(world(), "Item_" + std::to_string(i), &content->gameObject(), {1, 1});
  }
  Frames();
  // 3 rows: 40 + 3 x 200 + 2 x 30 + 40.
  EXPECT_NEAR(content->rect().height, 740.0f, 1e-3f);
  GameObject* item7 = content->gameObject().Find("Item_7");
  ASSERT_NE(item7, nullptr);
  EXPECT_EQ(item7->GetSiblingIndex(), 7);
  // Item_7: row 2, column 1. The view's top-left is at (540 - 350, 960 + 250).
  const render::Rect r = RectOf(*item7).ScreenBounds();
  EXPECT_NEAR(r.x, 190 + 10 + 220, 1e-3f);
  EXPECT_NEAR(r.Top(), 1210 - 40 - 2 * 230, 1e-3f);
  EXPECT_NEAR(r.width, 200.0f, 1e-3f);
}

TEST_F(UiTest, HorizontalAndVerticalGroupsStackTheirChildren) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& row = CreateRect(world(), "Row", &canvas.gameObject(), {600, 100});
  auto* h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(10);
  h->SetPadding({20, 20, 0, 0});
  h->SetChildAlignment(TextAnchor::kMiddleCenter);
  RectTransform& icon = CreateRect(world(), "Icon", &row.gameObject(), {80, 80});
  Text& amount = CreateText(world(), "Amount", &row.gameObject(), {50, 60}, "250", 48);
  h->SetChildControlSize(false, false);
  Frames();
  // Not controlled: sizes kept, the pair centred: 80 + 10 + 50 = 140 in 560.
  EXPECT_NEAR(icon.ScreenBounds().x, 240 + 20 + 210, 1e-3f);
  EXPECT_NEAR(amount.rectTransform().ScreenBounds().x, 240 + 20 + 210 + 90, 1e-3f);
  EXPECT_NEAR(icon.ScreenBounds().y, 960 - 40, 1e-3f);
  // Controlled width: the label takes its text's width.
  h->SetChildControlSize(true, false);
  Frames();
  EXPECT_NEAR(amount.rectTransform().rect().width, TestFont().MeasureLineWidth("250", 48), 1e-3f);

  RectTransform& column = CreateRect(world(), "Column", &canvas.gameObject(), {300, 900});
  auto* v = column.gameObject().AddComponent<VerticalLayoutGroup>();
  v->SetChildControlSize(true, false);
  v->SetChildForceExpand(true, false);
  v->SetSpacing(20);
  RectTransform& a = CreateRect(world(), "A", &column.gameObject(), {10, 100});
  RectTransform& b = CreateRect(world(), "B", &column.gameObject(), {10, 150});
  Frames();
  EXPECT_NEAR(a.rect().width, 300.0f, 1e-3f);  // forced to the full width
  EXPECT_NEAR(a.ScreenBounds().Top(), 960 + 450, 1e-3f);
  EXPECT_NEAR(b.ScreenBounds().Top(), 960 + 450 - 120, 1e-3f);
}

class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    Canvas& canvas = CreateCanvas(world(), "Canvas");
    scroll_ = &CreateScrollView(world(), "List", &canvas.gameObject(), {600, 600});
    content_ = scroll_->content();
    auto* column = content_->gameObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, false);
    content_->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::kPreferredSize);
    for (int i = 0; i < 10; ++i) {
      Button& b = CreateButton(world(), "Row" + std::to_string(i), &content_->gameObject(), {1, 1});
      auto* size = b.gameObject().AddComponent<LayoutElement>();
      size->SetPreferredHeight(200);
      b.onClick().AddListener([this] { ++clicks_; });
    }
    // A button outside the view, under where the list would run.
    outside_ = &CreateButton(world(), "Below", &canvas.gameObject(), {600, 200}, "Below");
    RectOf(outside_->gameObject()).SetAnchoredPosition({0, -450});
    outside_->onClick().AddListener([this] { ++outside_clicks_; });
    Frames();
  }
  ScrollRect* scroll_;
  RectTransform* content_;
  Button* outside_;
  int clicks_ = 0;
  int outside_clicks_ = 0;
};

TEST_F(ScrollTest, ADragScrollsInsteadOfClickingAndStaysWithinTheEnds) {
  EXPECT_NEAR(content_->rect().height, 2000.0f, 1e-3f);
  EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
  // A tap on a row clicks it.
  Tap({540, 1100});
  EXPECT_EQ(clicks_, 1);
  // Press on a row and drag up 300 pixels in steps: the list scrolls, nothing clicks.
  Down({540, 800});
  Frames();
  for (int i = 1; i <= 10; ++i) {
    Move({540, 800.0f + 30.0f * static_cast<float>(i)});
    Frames();
  }
  EXPECT_TRUE(scroll_->isDragging());
  Up({540, 1100});
  Frames();
  EXPECT_EQ(clicks_, 1);
  EXPECT_GE(content_->anchoredPosition().y, 300.0f - 1e-3f);
  // It glides on a little, then comes to rest.
  const float after_release = content_->anchoredPosition().y;
  Frames(300);
  EXPECT_GT(content_->anchoredPosition().y, after_release);
  EXPECT_EQ(scroll_->velocity(), Vec2(0.0f));
  // A long drag down stops at the top; a long drag up stops at the bottom.
  for (float dy : {-5000.0f, 5000.0f}) {
    Down({540, 960});
    Move({540, 960 + dy * 0.5f});
    Move({540, 960 + dy});
    Up({540, 960 + dy});
    Frames(300);
    EXPECT_NEAR(content_->anchoredPosition().y, dy < 0 ? 0.0f : 1400.0f, 1e-2f);
  }
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-4f);
  // Rows scrolled out of the view neither draw inside it nor take presses there.
  Tap({540, 960 - 400});
  EXPECT_EQ(outside_clicks_, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollTest, TheViewportClipsItsContent) {
  renderer_.Clear();
  Frames();
  ASSERT_FALSE(renderer_.quads.empty());
  bool clipped_some = false;
  for (size_t i = 0; i < renderer_.quads.size(); ++i) {
    if (!renderer_.quad_clips[i]) continue;
    clipped_some = true;
    EXPECT_EQ(*renderer_.quad_clips[i], (render::Rect{240, 660, 600, 600}));
  }
  EXPECT_TRUE(clipped_some);
  EXPECT_FALSE(renderer_.clip.has_value());  // reset after the pass
}

// Fitters run children first, and only under active objects; the list of them follows the tree as
// objects and fitters come, go and move.
TEST_F(UiTest, FittersRunChildrenFirstAndFollowTheTreeAsItChanges) {
  Canvas& canvas = CreateCanvas(world(), "Canvas");
  RectTransform& column = CreateRect(world(), "Column", &canvas.gameObject(), {400, 10});
  auto* v = column.gameObject().AddComponent<VerticalLayoutGroup>();
  v->SetPadding({0, 0, 5, 5});
  v->SetChildControlSize(false, false);  // the group reads its children's current sizes
  auto fit_both = [](GameObject& o) {
    auto* f = o.AddComponent<ContentSizeFitter>();
    f->SetHorizontalFit(ContentSizeFitter::FitMode::kPreferredSize);
    f->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
  };
  fit_both(column.gameObject());
  Text& label = CreateText(world(), "Label", &column.gameObject(), {10, 10}, "Strike", 48);
  label.SetHorizontalWrap(false);
  fit_both(label.gameObject());
  Frames();
  const float line = label.preferredHeight();
  EXPECT_NEAR(label.rectTransform().rect().height, line, 1e-3f);
  EXPECT_NEAR(column.rect().height, line + 10.0f, 1e-3f) << "the label was fitted first";

  // A fitted label under an inactive panel keeps its size until the panel shows.
  RectTransform& panel = CreateRect(world(), "Panel", &canvas.gameObject(), {300, 300});
  panel.gameObject().SetActive(false);
  Text& hidden = CreateText(world(), "Hidden", &panel.gameObject(), {10, 10}, "Spare", 48);
  hidden.SetHorizontalWrap(false);
  fit_both(hidden.gameObject());
  Frames();
  EXPECT_NEAR(hidden.rectTransform().rect().width, 10.0f, 1e-3f);
  panel.gameObject().SetActive(true);
  Frames();
  EXPECT_NEAR(hidden.rectTransform().rect().width, hidden.preferredWidth(), 1e-3f);

  // Moved into the column: the column grows by it in the same frame.
  hidden.gameObject().SetParent(&column.gameObject(), false);
  Frames();
  EXPECT_NEAR(column.rect().height, 2.0f * line + 10.0f, 1e-3f);

  // A fitter destroyed stops fitting; the text can then change without resizing the label.
  world().DestroyImmediate(label.gameObject().GetComponent<ContentSizeFitter>());
  const float width = label.rectTransform().rect().width;
  label.SetText("Strike strike strike");
  Frames();
  EXPECT_NEAR(label.rectTransform().rect().width, width, 1e-3f);
}

}  // namespace
}  // namespace lb::ui::test
