/*
 * Keeps the marked attributes in one process-wide list, searched linearly, where each entry owns
 * one reference; the count of report-done calls is independent of it.
 */
#include "KyrOrxAttributeReportedMark.h"

#include <algorithm>
#include <vector>

#include "KyrOrxAttribute.h"

namespace {
std::vector<KyrOrxAttribute*>& Marked() {
  static std::vector<KyrOrxAttribute*> marked;
  return marked;
}
int reportDoneCount = 0;
}  // namespace

bool KyrOrxAttributeIsReported(const KyrOrxAttribute* attribute) {
  if (!attribute) return false;
  const auto& marked = Marked();
  return std::find(marked.begin(), marked.end(), attribute) != marked.end();
}

void KyrOrxAttributeSetReported(KyrOrxAttribute* attribute) {
  // Marking twice adds no second entry or reference, so a single clear undoes it.
  if (!attribute || KyrOrxAttributeIsReported(attribute)) return;
  attribute->AddRef();
  Marked().push_back(attribute);
}

void KyrOrxAttributeClearReported(KyrOrxAttribute* attribute) {
  auto& marked = Marked();
  auto it = std::find(marked.begin(), marked.end(), attribute);
  // Null is never entered in the list, so it also ends here.
  if (it == marked.end()) return;
  // The entry goes before Release, which may destroy the attribute, so no dangling pointer stays
  // listed.
  marked.erase(it);
  attribute->Release();
}

void kyrorxreportdone() { ++reportDoneCount; }

int KyrOrxReportDoneCount() { return reportDoneCount; }

void KyrOrxResetReportDoneCount() { reportDoneCount = 0; }
