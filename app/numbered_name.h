#pragma once
// Picture names with a number in them ("LS_Car_%d.png" with 3 gives "LS_Car_3.png").
#include <cstdio>
#include <string>

namespace brimwash {

inline std::string numberedName(const char* pattern, int n) {
  char name[128];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

}  // namespace brimwash
