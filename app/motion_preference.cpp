/*
 * Hands the platform's wish to the common code as a default.
 */
#include "app/motion_preference.h"

#include "common/reduced_motion.h"

namespace app {

void set_platform_prefers_reduced_motion(bool on) { common::set_reduced_motion_by_default(on); }

}  // namespace app
