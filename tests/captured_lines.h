#pragma once
// A thread-safe list of captured lines (log or trace) for tests, as the host's threads write them
// too: add from any thread, take them all at once.
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw::testing {

class Lines {
 public:
  void add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace bw::testing
