/*
 * Keeps continuity and convexity values in one ordered map whose key starts with the edge curve's
 * address. The entries of one edge curve therefore lie side by side, and counting or dropping them
 * scans a single range. The keys hold no references, so entries must be dropped before the address
 * can serve another edge curve.
 */
#include "KyrEdgeCurveSharpness.h"

#include <map>
#include <tuple>

#include "KyrOrxnull.h"

namespace {

using Key = std::tuple<const KyrEdgeCurve*, const KyrOrxObject*, const KyrOrxObject*>;
struct Value {
  short continuity;
  short convexity;
};

// Never destroyed: edge curves that live until the process ends may go after it otherwise.
std::map<Key, Value>& Table() {
  static auto* table = new std::map<Key, Value>;
  return *table;
}

}  // namespace

bool KyrEdgeCurveSetSharpness(const KyrEdgeCurve* curve, const KyrOrxObject* first,
                              const KyrOrxObject* second, short continuity, short convexity) {
  if (!curve || !first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  Table()[Key(curve, first, second)] = Value{continuity, convexity};
  return true;
}

bool KyrEdgeCurveGetSharpness(const KyrEdgeCurve* curve, const KyrOrxObject* first,
                              const KyrOrxObject* second, short& continuity, short& convexity) {
  if (!curve || !first || !second) return false;
  // The order of the pair matters: a value stored for (a, b) is not found for (b, a).
  const auto found = Table().find(Key(curve, first, second));
  if (found == Table().end()) return false;
  continuity = found->second.continuity;
  convexity = found->second.convexity;
  return true;
}

int KyrEdgeCurveCountSharpness(const KyrEdgeCurve* curve) {
  if (!curve) return 0;
  const auto& table = Table();
  const auto low = table.lower_bound(Key(curve, nullptr, nullptr));
  int count = 0;
  for (auto it = low; it != table.end() && std::get<0>(it->first) == curve; ++it) ++count;
  return count;
}

void KyrEdgeCurveForgetSharpness(const KyrEdgeCurve* curve) {
  if (!curve) return;
  auto& table = Table();
  // erase answers the entry after the removed one, which keeps the iterator valid until the range
  // ends.
  auto it = table.lower_bound(Key(curve, nullptr, nullptr));
  while (it != table.end() && std::get<0>(it->first) == curve) it = table.erase(it);
}
