/*
 * Keeps the menu state in a function-local static, built on the first call, so its values outlive
 * each MainMenu layer.
 */
#include "menu/menu_state.h"

namespace menu {

MenuState& menu_state() {
  static MenuState state;
  return state;
}

}  // namespace menu
