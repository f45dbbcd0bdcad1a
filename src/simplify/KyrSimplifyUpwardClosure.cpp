#include "KyrSimplifyUpwardClosure.h"

#include <algorithm>

#include "KyrOrxnull.h"
#include "KyrVqTopology.h"

// The collecting walk with no target enters every upper topology that is not being removed, each
// once: the superset of what any filtered search from the same cell can enter. The null-report
// count tells whether a null cut the walk short.
KyrSimplifyUpwardClosure::KyrSimplifyUpwardClosure(KyrVqTopology* from) {
  if (!from) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const long reportsBefore = KyrOrxnullHooks::Count();
  from->Up(KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect, this,
           static_cast<KyrVqTopology*>(nullptr), 1);
  complete_ = KyrOrxnullHooks::Count() == reportsBefore;
  std::sort(above_.begin(), above_.end());
}

KyrSimplifyUpwardClosure::~KyrSimplifyUpwardClosure() = default;

const char* KyrSimplifyUpwardClosure::IsA() const { return "KyrSimplifyUpwardClosure"; }

void KyrSimplifyUpwardClosure::statistics(int count, KyrVqTopology** visited) {
  above_.clear();
  if (count <= 1) return;
  if (!visited) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  above_.assign(visited + 1, visited + count);
}

bool KyrSimplifyUpwardClosure::Reaches(const KyrVqTopology* topology) const {
  return topology && std::binary_search(above_.begin(), above_.end(), topology);
}
