// One cell of the catalogue's grids: ThemeItemController, BallItemController and
// PinItemController are one component in three variants that differ only in the kind they serve
// (their icon field, thumbnails, item in use, the popup's tap handler and their refresh operation).
//
// Rules:
// - SetThis: the cell's index is its position among its siblings (the grid's content); its icon
//   shows the thumbnail named by that index; the outline and the check mark show exactly when it
//   is the item in use. The cell's object is named by its index ("0", "1", ...), so a script
//   reaches it as .../<Kind>Scroll/Content/<index>.
// - Btn_Click (the cell's own button): the outline moves to this cell among all cells of its kind,
//   then the catalogue popup selects the index (OnThemeClick, OnBallClick or OnPinClick).
// - The refresh operation (OnThemeChange, OnBallChange, OnPinChange) shows the check mark exactly
//   on the item in use and leaves the outline alone.
#pragma once

#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "game/data/owned_items.h"

namespace lb {

class CatalogueItemController : public Component {
 public:
  ObjectRef outLine;    // shown around the cell tapped last
  ObjectRef checkMark;  // shown on the cell in use

  void SetThis();
  void Btn_Click();

  data::ItemKind kind() const { return kind_; }
  int32_t index() const { return _index; }

 protected:
  explicit CatalogueItemController(data::ItemKind kind) : kind_(kind) {}
  virtual Ref<ui::Image>& Icon() = 0;
  // Shows the check mark exactly on the item in use.
  void Refresh();

  int32_t _index = 0;

 private:
  data::ItemKind kind_;
};

class ThemeItemController : public CatalogueItemController {
 public:
  ThemeItemController() : CatalogueItemController(data::ItemKind::kTheme) {}
  Ref<ui::Image> themeIcn;
  void OnThemeChange() { Refresh(); }

 protected:
  Ref<ui::Image>& Icon() override { return themeIcn; }
};

class BallItemController : public CatalogueItemController {
 public:
  BallItemController() : CatalogueItemController(data::ItemKind::kBall) {}
  Ref<ui::Image> ballIcn;
  void OnBallChange() { Refresh(); }

 protected:
  Ref<ui::Image>& Icon() override { return ballIcn; }
};

class PinItemController : public CatalogueItemController {
 public:
  PinItemController() : CatalogueItemController(data::ItemKind::kPin) {}
  Ref<ui::Image> pinIcn;
  void OnPinChange() { Refresh(); }

 protected:
  Ref<ui::Image>& Icon() override { return pinIcn; }
};

}  // namespace lb
