// InputField: a one-line text box the player types into.
//
// Rules:
// - A click (press and release over it) focuses the field; only one field is focused at a time.
//   While focused, typed text from the input system's text events is appended (control
//   characters dropped, up to characterLimit code points when the limit is above 0), backspace
//   removes the last code point, and return ends the edit. A press anywhere outside the field, the
//   field being disabled, or DeactivateInputField also end the edit. Ending an edit runs onEndEdit
//   with the text, once.
// - Every change of the text (typed or set with SetText) runs onValueChanged with the new text;
//   SetTextWithoutNotify does not. SetText applies the character limit too.
// - textComponent shows the text; placeholder (any graphic) is shown only while the text is empty.
//   While focused a caret blinks after the text (0.5 s on, 0.5 s off, on game time).
// - Focusing and ending an edit call the UiSystem's text-input hook, so the app can start and stop
//   the window's text input (the on-screen keyboard on a phone).
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"

namespace lb::ui {

class InputField : public Selectable, public UiOverlayDrawer {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return text_component_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);
  UiEvent<const std::string&>& onValueChanged() { return on_changed_; }
  UiEvent<const std::string&>& onEndEdit() { return on_end_edit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // A text event while focused (the UiSystem routes them here).
  void HandleTextEvent(const InputEvent& event);

  void OnUiRelease(const UiPointer& pointer, bool over) override;
  void DrawOverlay(const UiDrawContext& context) override;

 protected:
  void OnDisable() override;

 private:
  friend class UiSystem;
  void Apply(std::string text, bool notify);
  void Refresh();
  // Called by the UiSystem as focus moves.
  void SetFocusedState(bool focused);

  std::string text_;
  int limit_ = 0;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  UiEvent<const std::string&> on_changed_;
  UiEvent<const std::string&> on_end_edit_;
  bool focused_ = false;
  double focus_time_ = 0.0;
};

// The text cut to `limit` code points (no cut when limit <= 0), with control characters removed
// and bad bytes turned into U+FFFD, so a field's text is always valid UTF-8.
std::string LimitText(std::string_view text, int limit);

}  // namespace lb::ui
