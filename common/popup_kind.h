#pragma once
// The kinds of popup alert, as the boards' models name them. Plain data: the models that return
// them include no engine header.

namespace common {

enum class PopupKind {
  Default,
  // A refused move or a wrong word: the red plate.
  Error,
  // An award: the green plate.
  Bonus,
  // A special spent: the special plate with the HUD-coloured text.
  Special,
  // Looks like Default.
  Warning,
};

// The name the popup stack knows the kind by.
constexpr const char* popup_kind_name(PopupKind kind) {
  switch (kind) {
    case PopupKind::Error:
      return "error";
    case PopupKind::Bonus:
      return "bonus";
    case PopupKind::Special:
      return "special";
    case PopupKind::Warning:
      return "warning";
    case PopupKind::Default:
      break;
  }
  return "default";
}

}  // namespace common
