#include "shell/hangup.h"

#include <signal.h>

namespace shell {

namespace {

volatile sig_atomic_t hung_up = 0;

void on_hangup(int) { hung_up = 1; }

}  // namespace

void end_the_game_on_hangup() {
  struct sigaction action {};
  action.sa_handler = on_hangup;
  sigemptyset(&action.sa_mask);
  // A read of the script or a wait of the writer goes on; the frame loop sees the flag.
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

bool hangup_received() { return hung_up != 0; }

}  // namespace shell
