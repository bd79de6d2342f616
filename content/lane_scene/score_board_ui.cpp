// The score board and call-outs of the lane scene's interface: the practice board (one row) and
// the match board (both players), each with its show/hide tab, the flying-number template and the
// call-outs. The boards hang off the left edge of the safe area, shown at anchored x 28 and
// hidden at -616 (only the tab peeks out); totals are gold on night-blue panels.
#include <array>
#include <string>
#include <vector>

#include "content/lane_scene/lane_scene_parts.h"
#include "content/lane_scene/score_board_art.h"
#include "content/lane_scene/score_board_callouts.h"
#include "engine/graphics/render_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_factory.h"
#include "game/data/general_data_manager.h"
#include "game/lane/game_play_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/score_panel_sf_controller.h"

namespace lb::content {
namespace {

constexpr const char* kFlyingNumberTemplate = "ScoreFlyingNumber";

const Vec4 kNightPanel{0.07f, 0.11f, 0.27f, 0.95f};
const Vec4 kBoxColour{0.15f, 0.22f, 0.46f, 1.0f};
const Vec4 kFrameTotalColour{0.10f, 0.15f, 0.34f, 1.0f};
const Vec4 kHeaderText{0.70f, 0.78f, 1.0f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};
const Vec4 kOutline{0.02f, 0.03f, 0.10f, 0.8f};

// Layout of a board in canvas units, from its top-left corner.
constexpr float kBoardWidth = 588.0f;
// Between the player panels at the top of the screen and the pin diagrams under them.
constexpr float kBoardAnchorY = 0.826f;
constexpr float kAvatarX = 12.0f, kAvatarSize = 72.0f;
constexpr float kBoxW = 50.0f, kBoxH = 48.0f, kBoxGap = 4.0f;
constexpr float kTotalH = 40.0f;
constexpr float kRowH = kBoxH + kTotalH + 2.0f;
constexpr float kRowGap = 8.0f;
constexpr float kHeaderTop = 6.0f, kHeaderH = 32.0f;
constexpr float kRowsTop = kHeaderTop + kHeaderH;
constexpr std::array<float, 3> kFrameX = {98.0f, 208.0f, 318.0f};
constexpr std::array<int, 3> kFrameBoxes = {2, 2, 3};
constexpr float kGrandX = 482.0f, kGrandW = 92.0f;
// The tab overlaps the board a little; hidden, the rest of it stays on screen.
constexpr float kTabW = 120.0f, kTabH = 120.0f, kTabOverlap = 8.0f;

float FrameWidth(int frame) {
  const int n = kFrameBoxes[static_cast<size_t>(frame)];
  return n * kBoxW + (n - 1) * kBoxGap;
}

// Places a rect by its top-left corner inside its parent's top-left corner.
void Place(ui::RectTransform& rect, float x, float y, float w, float h) {
  rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({w, h});
  rect.SetAnchoredPosition({x + w * 0.5f, -(y + h * 0.5f)});
}

ui::Image& Panel(World& w, const char* name, GameObject* parent, const ui::Sprite& sprite,
                 const Vec4& colour) {
  ui::Image& image = ui::CreateImage(w, name, parent, {100.0f, 100.0f}, colour);
  image.SetRaycastTarget(false);
  if (!sprite.IsNone()) {
    image.SetSprite(sprite);
    image.SetType(ui::Image::Type::kSliced);
  }
  return image;
}

ui::Text& Label(World& w, const std::string& name, GameObject* parent, int size, const Vec4& colour,
                float outline = 2.0f) {
  ui::Text& text = ui::CreateText(w, name, parent, {100.0f, 100.0f}, "", size);
  text.SetBold(true);
  text.SetAlignment(ui::TextAnchor::kMiddleCenter);
  text.SetHorizontalWrap(false);
  text.SetColour(colour);
  text.SetOutline(outline, kOutline);
  return text;
}

struct SheetRow {
  TextLabels boxes;
  TextLabels totals;
  TextLabel grand;
  ui::Image* avatar = nullptr;
};

SheetRow BuildRow(World& w, GameObject* board, const ScoreBoardArt& art, int row,
                  const std::string& prefix) {
  SheetRow out;
  const float top = kRowsTop + row * (kRowH + kRowGap);
  ui::Image& frame = Panel(w, (prefix + "Avatar").c_str(), board, art.box, kBoxColour);
  Place(frame.rectTransform(), kAvatarX - 4.0f, top + (kRowH - kAvatarSize) * 0.5f - 4.0f,
        kAvatarSize + 8.0f, kAvatarSize + 8.0f);
  ui::Image& avatar =
      ui::CreateImage(w, "Picture", &frame.gameObject(), {kAvatarSize, kAvatarSize});
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  out.avatar = &avatar;

  for (int f = 0; f < 3; ++f) {
    const float x0 = kFrameX[static_cast<size_t>(f)];
    for (int k = 0; k < kFrameBoxes[static_cast<size_t>(f)]; ++k) {
      const std::string name = prefix + "Box" + std::to_string(2 * f + k);
      ui::Image& box = Panel(w, name.c_str(), board, art.box, kBoxColour);
      Place(box.rectTransform(), x0 + k * (kBoxW + kBoxGap), top, kBoxW, kBoxH);
      ui::Text& mark = Label(w, "Mark", &box.gameObject(), 36, kWhite);
      mark.rectTransform().Stretch();
      out.boxes.emplace_back(&mark);
    }
    const std::string name = prefix + "Frame" + std::to_string(f + 1);
    ui::Image& cell = Panel(w, name.c_str(), board, art.box, kFrameTotalColour);
    Place(cell.rectTransform(), x0, top + kBoxH + 2.0f, FrameWidth(f), kTotalH);
    ui::Text& total = Label(w, "Total", &cell.gameObject(), 34, kGold);
    total.rectTransform().Stretch();
    out.totals.emplace_back(&total);
  }
  ui::Image& cell = Panel(w, (prefix + "Grand").c_str(), board, art.box, kFrameTotalColour);
  Place(cell.rectTransform(), kGrandX, top, kGrandW, kRowH);
  ui::Text& grand = Label(w, "Total", &cell.gameObject(), 46, kGold, 3.0f);
  grand.rectTransform().Stretch();
  // Hidden until the turn flow grows it to full size with a bounce when the player finishes.
  grand.transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
  out.grand = TextLabel(&grand);
  return out;
}

void BuildHeader(World& w, GameObject* board) {
  for (int f = 0; f < 3; ++f) {
    ui::Text& h = Label(w, "Frame" + std::to_string(f + 1), board, 32, kHeaderText, 1.5f);
    h.SetText(std::to_string(f + 1));
    Place(h.rectTransform(), kFrameX[static_cast<size_t>(f)], kHeaderTop, FrameWidth(f), kHeaderH);
  }
  ui::Text& total = Label(w, "TotalHeader", board, 32, kHeaderText, 1.5f);
  total.SetText("Total");
  Place(total.rectTransform(), kGrandX - 6.0f, kHeaderTop, kGrandW + 12.0f, kHeaderH);
}

struct Board {
  ui::RectTransform* rect = nullptr;
  GameObject* arrow = nullptr;
  std::vector<SheetRow> rows;
};

Board BuildBoard(World& w, GameObject* parent, const ScoreBoardArt& art, const char* name, int rows,
                 float anchor_y, ScoreBoardController* controller) {
  Board out;
  const float height = kRowsTop + rows * kRowH + (rows - 1) * kRowGap + 10.0f;
  ui::Image& panel = Panel(w, name, parent, art.panel, kNightPanel);
  panel.SetRaycastTarget(true);  // the board keeps presses from the lane behind it
  ui::RectTransform& rect = panel.rectTransform();
  rect.SetAnchors({0.0f, anchor_y}, {0.0f, anchor_y});
  rect.SetPivot({0.0f, 0.5f});
  rect.SetSizeDelta({kBoardWidth, height});
  rect.SetAnchoredPosition({ScoreBoardController::HiddenX, 0.0f});
  out.rect = &rect;

  // The show/hide tab on the board's right edge: it stays on screen when the board is hidden.
  ui::Button& tab = ui::CreateButton(w, "ShowButton", &panel.gameObject(), {kTabW, kTabH});
  if (ui::Image* tab_image = tab.gameObject().GetComponent<ui::Image>()) {
    tab_image->SetColour(kNightPanel);
    if (!art.panel.IsNone()) {
      tab_image->SetSprite(art.panel);
      tab_image->SetType(ui::Image::Type::kSliced);
    }
  }
  ui::RectTransform& tab_rect = ui::RectOf(tab.gameObject());
  tab_rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  tab_rect.SetPivot({0.0f, 0.5f});
  tab_rect.SetAnchoredPosition({-kTabOverlap, 0.0f});
  tab.gameObject().SetAsFirstSibling();  // under the panel's contents
  Ref<ScoreBoardController> board_ref(controller);
  tab.onClick().AddListener([board_ref] {
    if (ScoreBoardController* c = board_ref.get()) c->ScoreBoardShowButton();
  });
  ui::Image& arrow = ui::CreateImage(w, "Arrow", &tab.gameObject(), {48.0f, 48.0f}, kWhite);
  arrow.SetRaycastTarget(false);
  arrow.SetSprite(art.arrow);
  // Centred on the part of the tab that shows while the board is hidden.
  const float visible_from = -(ScoreBoardController::HiddenX + kBoardWidth - kTabOverlap);
  arrow.rectTransform().SetAnchoredPosition({(visible_from + kTabW) * 0.5f - kTabW * 0.5f, 0.0f});
  out.arrow = &arrow.gameObject();

  BuildHeader(w, &panel.gameObject());
  for (int r = 0; r < rows; ++r) {
    const std::string prefix = rows == 1 ? "" : (r == 0 ? "P1" : "P2");
    out.rows.push_back(BuildRow(w, &panel.gameObject(), art, r, prefix));
  }
  return out;
}

GameObject* BuildFlyingNumber(World& w, GameObject* parent) {
  ui::Text& text = ui::CreateText(w, "FlyingNumber", parent, {kBoxW + 30.0f, kBoxH}, "", 44);
  text.SetBold(true);
  text.SetAlignment(ui::TextAnchor::kMiddleCenter);
  text.SetHorizontalWrap(false);
  text.SetOutline(3.0f, kOutline);
  text.SetShadow({0.0f, -3.0f});
  // Gold and see-through to begin with; the board fades it to opaque white as it rises.
  text.SetColour({kGold.r, kGold.g, kGold.b, 0.0f});
  // Anchored to the top of the board, so the height it starts from is just above the board.
  ui::RectTransform& rect = text.rectTransform();
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  return &text.gameObject();
}

void SetAvatar(ui::Image* image, const ui::Sprite* sprite) {
  if (image != nullptr && sprite != nullptr && !sprite->IsNone()) image->SetSprite(*sprite);
}

const ui::Sprite* OpponentSprite() {
  const std::vector<ui::Sprite>& avatars = data::GeneralDataManager::ProfileSprite();
  const GameManager* gm = GameManager::Instance();
  const int index = gm != nullptr ? gm->OpponentProfileIndex : 0;
  if (index < 0 || static_cast<size_t>(index) >= avatars.size()) return nullptr;
  return &avatars[static_cast<size_t>(index)];
}

}  // namespace

void BuildScoreBoardUi(LaneSceneParts& parts) {
  World& w = *parts.world;
  RenderSystem* render = RenderSystem::Current();
  const ScoreBoardArt& art = ScoreBoardArtFor(render != nullptr ? &render->renderer() : nullptr);
  if (!w.HasTemplate(kFlyingNumberTemplate))
    w.RegisterTemplate(kFlyingNumberTemplate, BuildFlyingNumber);

  ScoreBoardController* controller = parts.gameplay->GetComponent<ScoreBoardController>();
  if (controller == nullptr) controller = parts.gameplay->AddComponent<ScoreBoardController>();

  GameObject* root = &ui::CreateRect(w, "ScoreBoard", parts.safe_area).gameObject();
  ui::RectOf(*root).Stretch();
  const Board single = BuildBoard(w, root, art, "ScoreBoardSingle", 1, kBoardAnchorY, controller);
  const Board multi = BuildBoard(w, root, art, "ScoreBoardMulti", 2, kBoardAnchorY, controller);

  controller->scoreBoardSinglePlayer = single.rect;
  controller->scoreBoardMultiPlayerPlayer = multi.rect;
  controller->singleExpandButton = single.arrow->ref();
  controller->multiExpandButton = multi.arrow->ref();
  controller->textAnimObj = kFlyingNumberTemplate;
  controller->EnableScoreBoard();

  // The two sheets sit with the turn flow, which enables the one the game type uses.
  auto* sf = parts.gameplay->AddComponent<ScorePanelSfController>();
  sf->firstPlayerScoresText = single.rows[0].boxes;
  sf->firstPlayerRoundScoresText = single.rows[0].totals;
  sf->grandTotalSinglePlayer = single.rows[0].grand;
  auto* mf = parts.gameplay->AddComponent<ScorePanelMfController>();
  mf->firstPlayerScoresText = multi.rows[0].boxes;
  mf->firstPlayerRoundScoresText = multi.rows[0].totals;
  mf->grandTotalMultiFirstPlayer = multi.rows[0].grand;
  mf->secondPlayerScoresText = multi.rows[1].boxes;
  mf->secondPlayerRoundScoresText = multi.rows[1].totals;
  mf->grandTotalMultiOpponentPlayer = multi.rows[1].grand;

  // Avatars as the scene starts; the turn flow sets them again on its first frame.
  SetAvatar(single.rows[0].avatar, data::GeneralDataManager::PlayerSprite());
  SetAvatar(multi.rows[0].avatar, data::GeneralDataManager::PlayerSprite());
  SetAvatar(multi.rows[1].avatar, OpponentSprite());
  if (GamePlayController* flow = parts.flow) {
    flow->singleScoreBoardPlayerImage = single.rows[0].avatar;
    flow->fullScoreBoardFirstPlayerImage = multi.rows[0].avatar;
    flow->fullScoreBoardSecondPlayerImage = multi.rows[1].avatar;
  }

  BuildCallouts(w, parts.safe_area, art);
}

}  // namespace lb::content
