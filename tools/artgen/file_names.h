#pragma once
// The file names of a list of recipes (sounds, particle files, particle textures), in the
// list's order: every recipe's `fileName`, or only those that `keep` picks.
#include <string>
#include <vector>

namespace artgen {

template <typename Recipe, typename Keep>
std::vector<std::string> fileNamesOf(const std::vector<Recipe>& recipes, Keep keep) {
  std::vector<std::string> names;
  for (const Recipe& recipe : recipes)
    if (keep(recipe)) names.push_back(recipe.fileName);
  return names;
}

template <typename Recipe>
std::vector<std::string> fileNamesOf(const std::vector<Recipe>& recipes) {
  return fileNamesOf(recipes, [](const Recipe&) { return true; });
}

}  // namespace artgen
