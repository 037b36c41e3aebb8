/*
 * Keeps one process-wide AppNames, built on first use, which the setter replaces whole.
 */
#include "engine/app_names.h"

#include <utility>

namespace engine {

namespace {

AppNames& current() {
  static AppNames names;
  return names;
}

}  // namespace

void set_app_names(AppNames names) { current() = std::move(names); }

const AppNames& app_names() { return current(); }

}  // namespace engine
