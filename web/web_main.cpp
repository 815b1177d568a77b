// Brimwash in the browser, as the page that is served (web/index.html) runs it: the game alone,
// with neither the script runner, the test driver nor the players (the web build checks its
// symbols); the test build of the page beside it is web_test_main.cpp.
#include "web/page_launch.h"

int main() {
  brimwash::launchPage();
  return 0;
}
