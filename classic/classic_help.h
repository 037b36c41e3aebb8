#pragma once
// How to play Classic, made from its rules table.
#include "common/help_pages.h"

namespace classic {

common::HelpPage help_page();

}  // namespace classic
