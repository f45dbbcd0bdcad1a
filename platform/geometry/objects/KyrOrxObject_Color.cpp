// Debug colours of modeler objects. Few objects ever carry one, so they are kept in a table
// beside the objects rather than in every object; an object leaving forgets its entry.

#include <array>
#include <unordered_map>

#include "KyrOrxObject.h"

namespace {
std::unordered_map<const KyrOrxObject*, std::array<int, 3>>& Colors() {
  static auto* colors = new std::unordered_map<const KyrOrxObject*, std::array<int, 3>>;
  return *colors;
}
}  // namespace

void KyrOrxForgetColor(const KyrOrxObject* object) {
  auto& colors = Colors();
  if (!colors.empty()) colors.erase(object);
}

void KyrOrxObject::PutColor(int red, int green, int blue) { Colors()[this] = {red, green, blue}; }

bool KyrOrxObject::GetColor(int& red, int& green, int& blue) const {
  const auto& colors = Colors();
  const auto found = colors.find(this);
  if (found == colors.end()) return false;
  red = found->second[0];
  green = found->second[1];
  blue = found->second[2];
  return true;
}
