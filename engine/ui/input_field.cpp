/*
 * Edits one line of text through two central methods. Apply handles text changes: it limits the
 * text, stores it, refreshes the widgets and only then notifies, so listeners find the field up to
 * date. SetFocusedState handles focus changes and runs the end-edit listeners when focus is lost.
 * Activating and deactivating go through the UiSystem when there is one, and otherwise switch the
 * state directly.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_system.h"

namespace lb::ui {
namespace {

double Now() {
  return Clock::HasCurrent() ? Clock::Current().gameTime() : 0.0;
}

}  // namespace

std::string LimitText(std::string_view text, int limit) {
  std::string out;
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = DecodeUtf8(text, pos);
    // Skipped before the limit is tested, so dropped control characters do not use up any of the
    // limit.
    if (cp < 0x20 || cp == 0x7F) continue;
    if (limit > 0 && count >= limit) break;
    AppendUtf8(out, cp);
    ++count;
  }
  return out;
}

void InputField::Apply(std::string text, bool notify) {
  text = LimitText(text, limit_);
  // Compared after limiting: typing into a full field leaves the text the same and notifies
  // nobody.
  const bool changed = text != text_;
  text_ = std::move(text);
  Refresh();
  if (changed && notify) on_changed_.Invoke(text_);
}

void InputField::SetText(std::string text) {
  Apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
  Apply(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = limit < 0 ? 0 : limit;
  // Runs the present text through the new limit, so lowering it can shorten the text and notify.
  Apply(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  text_component_ = Ref<Text>(text);
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = Ref<Graphic>(placeholder);
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = text_component_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled()) return;
  if (UiSystem::HasCurrent()) {
    UiSystem::Current().SetFocus(this);
  } else {
    SetFocusedState(true);
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // The UiSystem is asked to clear the focus only if this field holds it; otherwise another field
  // would lose its focus.
  if (UiSystem::HasCurrent() && UiSystem::Current().focused() == this) {
    UiSystem::Current().SetFocus(nullptr);
  } else {
    SetFocusedState(false);
  }
}

void InputField::SetFocusedState(bool focused) {
  if (focused == focused_) return;
  // Stored before the listeners run, so a listener that deactivates the field again returns early
  // and the edit ends once.
  focused_ = focused;
  if (focused) {
    focus_time_ = Now();
  } else {
    on_end_edit_.Invoke(text_);
  }
}

void InputField::HandleTextEvent(const InputEvent& event) {
  if (!focused_) return;
  switch (event.kind) {
    case InputEventKind::kText:
      Apply(text_ + event.text, true);
      break;
    case InputEventKind::kBackspace: {
      if (text_.empty()) break;
      // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back over them to the
      // lead byte. For the two bytes C3 A9 it goes from 1 to 0 and both are removed.
      size_t cut = text_.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
      Apply(text_.substr(0, cut), true);
      break;
    }
    case InputEventKind::kReturn:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::OnUiRelease(const UiPointer& pointer, bool over) {
  // Saved first because the base call clears the pressed flag.
  const bool was_pressed = isPressed();
  Selectable::OnUiRelease(pointer, over);
  if (was_pressed && over && IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::DrawOverlay(const UiDrawContext& context) {
  if (!focused_ || context.renderer == nullptr) return;
  // The phase counts from the moment of focus, so the caret starts out visible; after 1.7 s the
  // remainder is 0.7 and it is hidden.
  if (std::fmod(Now() - focus_time_, 1.0) >= 0.5) return;
  Text* t = text_component_.get();
  if (t == nullptr || !t->isActiveAndEnabled()) return;
  float height = 0.0f;
  const Vec2 end = t->EndOfTextLocal(&height);
  // Falls back to the font size when the text reports no line height, so the caret still has a
  // height.
  if (height <= 0.0f) height = static_cast<float>(t->fontSize());
  // The caret is drawn in the text's own space.
  UiDrawContext caret = context;
  caret.matrix = t->transform().WorldMatrix();
  render::Quad2D quad;
  quad.rect = {end.x + 2.0f, end.y, 4.0f, height};
  quad.colour = t->DrawColour();
  caret.EmitQuad(quad);
}

}  // namespace lb::ui
