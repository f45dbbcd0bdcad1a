// The self-check of an engine vertex: it rests on a support point, and the vertices placed at it
// (its contents of the same dimension) are live vertices that it contains.

#include <utility>
#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdVertex.h"
#include "KyrVqReport.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

}  // namespace

void KyrSubdVertex::CheckUp(KyrVq_CHECKUP& report) {
  auto record = [&](const char* name) {
    std::vector<KyrOrxObject*> objects;
    if (class_) objects.push_back(class_);
    report.AddReport(new KyrVqReport(name, std::move(objects), {}, kStructureFault));
  };
  if (!supportPoint_) record("SubdVertex.WithoutSupportPoint");
  const int count = GetIsoDimContentsCount();
  if (count <= 0) return;
  KyrSubdArrayOccurenceP& contents = *GetIsoDimContents();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = contents[i];
    if (!IsLive(content)) {
      record("SubdVertex.DeadContent");
    } else if (content->GetDimension() != 0) {
      record("SubdVertex.ContentNotVertex");
    } else if (content->GetContainer() != this) {
      record("SubdVertex.ContentOfAnother");
    }
  }
}
