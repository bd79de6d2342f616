// The catalogue: the price table and its rise, buying (with exactly the price, and short of it),
// unlocking by video, applying, the check mark and the outline, the action panel's three states
// with the grid's bottom edge, and a tab switch re-selecting the item in use.
#include <gtest/gtest.h>

#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "engine/ui/rect_transform.h"
#include "game/data/owned_items.h"
#include "game/menus/catalogue_item_controller.h"
#include "game/menus/catalogue_prices.h"
#include "game/menus/theme_pop_up.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using data::ItemKind;
using GDM = data::GeneralDataManager;

// The price depends on how many items of the kind are owned, and item 0, which a fresh player has,
// counts as one. A theme costs 200 plus 300 for each one owned (2 owned: 800) and a ball 100 plus
// 200 for each (3 owned: 700), while a pin stays at 200 even with 9 owned.
TEST(CataloguePrices, RiseWithEveryItemOwnedButPinsStayAt200) {
  struct Case {
    ItemKind kind;
    size_t owned;
    int32_t price;
  };
  const Case cases[] = {
      {ItemKind::kTheme, 1, 500}, {ItemKind::kTheme, 2, 800}, {ItemKind::kTheme, 3, 1100},
      {ItemKind::kBall, 1, 300},  {ItemKind::kBall, 2, 500},  {ItemKind::kBall, 3, 700},
      {ItemKind::kPin, 1, 200},   {ItemKind::kPin, 2, 200},   {ItemKind::kPin, 9, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CataloguePrice(c.kind, c.owned), c.price)
        << data::ItemKindName(c.kind) << " with " << c.owned << " owned";
  }
}

class CatalogueTest : public MenuFixture {
 protected:
  // The values are in the store before Open loads the home scene. A derived fixture changes only
  // the cash, to sit exactly at a price or just below it.
  explicit CatalogueTest(int cash = 300) : MenuFixture({{"IsTutorialPlayed", 1}, {"Cash", cash}}) {
    store_->SetString("PlayerName", "Ace");
  }

  // Opens the catalogue from the home screen.
  void Open() {
    Start("Home");
    Click("MainCanvas/Home/Catalogue");
    ASSERT_EQ(Top(), "Themes");
    ASSERT_NE(Popup(), nullptr);
  }
  static ThemePopUp* Popup() { return ThemePopUp::Inst(); }
  // The grid is named by its scroll object and the cell by its index, so Tap("BallScroll", 3)
  // clicks Panel/BallScroll/Content/3. The tab of that grid has to be open first.
  void Tap(const char* grid, int index) {
    Click(std::string("MainCanvas/Popups/Themes/Panel/") + grid + "/Content/" +
          std::to_string(index));
  }
  void Action() { Click("MainCanvas/Popups/Themes/Panel/Actions/Action"); }
  void Tab(const char* name) { Click(std::string("MainCanvas/Popups/Themes/Panel/Tabs/") + name); }

  // The cell at `index` of a grid.
  static CatalogueItemController* Cell(const ObjectRef& grid, int index) {
    GameObject* cell = grid->GetChild(index);
    return cell != nullptr ? cell->GetComponent<CatalogueItemController>() : nullptr;
  }
  // Which cells of a grid show the check mark and the outline.
  static std::vector<int> Marked(const ObjectRef& grid, bool outline) {
    // The answer holds each cell's own index, in the order of the grid's children. Comparing it
    // with {0} therefore checks both that cell 0 is marked and that no other cell is.
    std::vector<int> shown;
    for (GameObject* child : grid->children()) {
      auto* cell = child->GetComponent<CatalogueItemController>();
      const ObjectRef& mark = outline ? cell->outLine : cell->checkMark;
      if (mark->activeSelf()) shown.push_back(cell->index());
    }
    return shown;
  }
  static bool PanelShown() { return Popup()->btnParent->activeSelf(); }
  // The lower edge of the grid above its bottom anchor: 150 while the action panel is hidden and
  // 550 while it shows, so the panel takes 400 of the grid's height.
  static float GridBottom(const ObjectRef& grid) { return ui::RectOf(*grid).offsetMin().y; }
  // With no toast yet the answer is an empty text, so a comparison fails with a readable message
  // instead of reading the back of an empty list.
  std::string LastToast() const {
    const std::vector<Json> toasts = Events("toast");
    return toasts.empty() ? "" : toasts.back()["text"].get<std::string>();
  }
};

TEST_F(CatalogueTest, AFreshPlayerSeesThemeZeroInUseAndATappedThemeInBuyModeAt500) {
  Open();
  ThemePopUp& p = *Popup();
  EXPECT_EQ(p.ActiveKind(), ItemKind::kTheme);
  ASSERT_EQ(p.themeParent->children().size(), GDM::AllThemeThumb().size())
      << "a cell per thumbnail";
  EXPECT_EQ(Marked(p.themeParent, false), std::vector<int>{0});
  EXPECT_EQ(Marked(p.themeParent, true), std::vector<int>{0});
  EXPECT_FALSE(PanelShown());
  EXPECT_FLOAT_EQ(GridBottom(p.themeScroll), 150.0f);
  // The two sprites must differ, or the next checks could not tell the active tab from the others.
  // The buttons go in the order themes, balls, pins.
  ASSERT_FALSE(p.onSp == p.offSp);
  EXPECT_EQ(p.btnImg[0]->sprite(), p.onSp);
  EXPECT_EQ(p.btnImg[1]->sprite(), p.offSp);
  EXPECT_EQ(p.btnTxt[0]->colour(), Vec4(1, 1, 1, 1));
  EXPECT_EQ(p.btnTxt[1]->colour(), Vec4(0, 0, 0, 0.4f));

  // Theme 1 is not owned, so the panel opens in buy mode, and it does so even though the 300 cash
  // is less than the price of 500.
  Tap("ThemeScroll", 1);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(p.buyTxt->activeSelf());
  EXPECT_FALSE(p.applyTxt->activeSelf());
  EXPECT_TRUE(p.adBtn->activeSelf());
  EXPECT_EQ(p.priceTxt->text(), "500");
  EXPECT_FLOAT_EQ(GridBottom(p.themeScroll), 550.0f) << "the grid ends above the panel";
  EXPECT_EQ(Marked(p.themeParent, true), std::vector<int>{1}) << "the outline follows the tap";
  EXPECT_EQ(Marked(p.themeParent, false), std::vector<int>{0}) << "the check mark stays";
  // Tapping the item in use hides the panel again.
  Tap("ThemeScroll", 0);
  EXPECT_FALSE(PanelShown());
  EXPECT_FLOAT_EQ(GridBottom(p.themeScroll), 150.0f);
}

class CatalogueWithExactCash : public CatalogueTest {
 protected:
  // 500 is the price of the first theme bought, with only theme 0 owned, so this purchase sits
  // right on the limit.
  CatalogueWithExactCash() : CatalogueTest(500) {}
};

TEST_F(CatalogueWithExactCash, BuyingWithExactlyThePriceLeavesZeroAndOwnsTheItemAtOnce) {
  Open();
  ThemePopUp& p = *Popup();
  Tap("ThemeScroll", 1);
  Action();
  EXPECT_EQ(GDM::Cash(), 0);
  EXPECT_EQ(GDM::CurrentTheme(), 1) << "in use at once";
  EXPECT_EQ(data::OwnedItems(ItemKind::kTheme), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(store_->GetString("PurchaseTheme"), "[0,1]") << "written before any background";
  EXPECT_EQ(store_->GetString("PurchasePin"), "[0]") << "the three lists go together";
  EXPECT_EQ(LastToast(), "Theme Added Successfully!");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Marked(p.themeParent, false), std::vector<int>{1});
  const std::vector<Json> purchases = Events("purchase");
  ASSERT_EQ(purchases.size(), 1u);
  // The event's own time is copied into the expected value, so every other field is compared
  // exactly and an unexpected extra field fails the test too.
  EXPECT_EQ(purchases[0], (Json{{"t", purchases[0]["t"]},
                                {"ev", "purchase"},
                                {"kind", "theme"},
                                {"index", 1},
                                {"price", 500},
                                {"by", "cash"}}));
  EXPECT_EQ(Events("cash").back()["delta"], -500);
  // The next locked theme costs 800.
  Tap("ThemeScroll", 2);
  EXPECT_EQ(p.priceTxt->text(), "800");
}

class CatalogueShortOfCash : public CatalogueTest {
 protected:
  // One less than the first theme's price, the largest balance that must be refused.
  CatalogueShortOfCash() : CatalogueTest(499) {}
};

TEST_F(CatalogueShortOfCash, ShortOfThePriceNothingChangesAndThePanelStaysInBuyMode) {
  Open();
  Tap("ThemeScroll", 1);
  Action();
  EXPECT_EQ(LastToast(), "Not Enough Cash!");
  EXPECT_EQ(GDM::Cash(), 499);
  EXPECT_EQ(data::OwnedItems(ItemKind::kTheme), std::vector<int32_t>{0});
  // The fixture stores no list of its own, so a missing key shows that the refused purchase wrote
  // nothing, not even an unchanged list.
  EXPECT_FALSE(store_->HasKey("PurchaseTheme"));
  EXPECT_EQ(GDM::CurrentTheme(), 0);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Popup()->buyTxt->activeSelf());
  EXPECT_TRUE(Events("purchase").empty());
}

TEST_F(CatalogueTest, AVideoUnlockGrantsTheItemFreeAndRaisesTheNextPrice) {
  FakeApplicationServices online;  // the network is there, but no ad network fills
  Services::SetApp(&online);
  Open();
  Tab("Balls");
  Tap("BallScroll", 3);
  // Only ball 0 is owned at this point, so the first further ball costs 300.
  EXPECT_EQ(Popup()->priceTxt->text(), "300");
  Click("MainCanvas/Popups/Themes/Panel/Actions/Video");
  Frames(1);  // the ad network answers in a later frame
  EXPECT_EQ(LastToast(), "Ad Not Available!") << "no video, no ball";
  EXPECT_EQ(data::OwnedItems(ItemKind::kBall), std::vector<int32_t>{0});
  // The ad manager calls Purchase when a "ThemeOnAd" video has paid out.
  Popup()->Purchase();
  // Purchase is given no item: it grants ball 3, which is still selected from the tap before the
  // failed video. Another tap in between would change what is granted.
  EXPECT_EQ(GDM::Cash(), 300) << "nothing paid";
  EXPECT_EQ(GDM::CurrentBall(), 3);
  EXPECT_EQ(store_->GetString("PurchaseBall"), "[0,3]");
  EXPECT_EQ(LastToast(), "Ball Added Successfully!");
  ASSERT_EQ(Events("purchase").size(), 1u);
  EXPECT_EQ(Events("purchase")[0]["by"], "video");
  // The event carries the price the ball would have cost, although the balance did not move. The
  // "by" field is what tells a video unlock from a purchase.
  EXPECT_EQ(Events("purchase")[0]["price"], 300);
  // Balls 0 and 3 are now owned, and two owned balls put the next one at 500.
  Tap("BallScroll", 4);
  EXPECT_EQ(Popup()->priceTxt->text(), "500") << "the video's ball counts as owned";
}

TEST_F(CatalogueTest, ApplyingAnOwnedItemMovesTheCheckMarkAndHidesThePanel) {
  store_->SetString("PurchaseTheme", "[0]");
  store_->SetString("PurchaseBall", "[0]");
  // Pin 2 is owned but not in use, the one state in which the panel offers to apply. The lists are
  // stored before Open so that the catalogue starts with them.
  store_->SetString("PurchasePin", "[0,2]");
  Open();
  ThemePopUp& p = *Popup();
  Tab("Pins");
  EXPECT_EQ(p.ActiveKind(), ItemKind::kPin);
  EXPECT_EQ(p.btnImg[2]->sprite(), p.onSp);
  Tap("PinScroll", 2);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(p.applyTxt->activeSelf());
  EXPECT_FALSE(p.buyTxt->activeSelf());
  EXPECT_FALSE(p.adBtn->activeSelf());
  // This is the same button that buys a locked item. For an owned one it only changes the item in
  // use, so no cash is spent.
  Action();
  EXPECT_EQ(GDM::CurrentPin(), 2);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Marked(p.pinParent, false), std::vector<int>{2});
  EXPECT_EQ(GDM::Cash(), 300) << "applying is free";
  ASSERT_EQ(Events("apply").size(), 1u);
  EXPECT_EQ(Events("apply")[0]["kind"], "pin");
  EXPECT_EQ(Events("apply")[0]["index"], 2);
  // With two pins owned a locked one still costs 200.
  Tap("PinScroll", 4);
  EXPECT_EQ(p.priceTxt->text(), "200");
}

TEST_F(CatalogueTest, SwitchingTabsReselectsTheItemInUseWhateverWasTappedBefore) {
  Open();
  ThemePopUp& p = *Popup();
  Tab("Balls");
  // The number of cells after the first opening of the tab is kept, to show later that coming back
  // does not build the grid a second time.
  const size_t cells = p.ballParent->children().size();
  ASSERT_EQ(cells, GDM::AllBallThumb().size());
  Tap("BallScroll", 2);
  // Ball 2 is only selected, neither bought nor applied, so ball 0 stays in use and is what the
  // return to this tab must select.
  EXPECT_EQ(p.Selected(ItemKind::kBall), 2);
  EXPECT_TRUE(PanelShown());
  Tab("Themes");
  EXPECT_FALSE(p.ballScroll->activeSelf());
  EXPECT_TRUE(p.themeScroll->activeSelf());
  Tab("Balls");
  EXPECT_EQ(p.ballParent->children().size(), cells) << "cells are made once";
  EXPECT_EQ(p.Selected(ItemKind::kBall), 0);
  EXPECT_EQ(Marked(p.ballParent, true), std::vector<int>{0});
  EXPECT_FALSE(PanelShown());
  EXPECT_FLOAT_EQ(GridBottom(p.ballScroll), 150.0f);
}

}  // namespace
}  // namespace lb::test
