#include "menu/menu_state.h"

MenuState& menu_state() {
  static MenuState state;
  return state;
}
