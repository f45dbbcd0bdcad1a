// The self-check of an edge curve: the engine edge's check against its class model edge, then
// the links of the edge domain's chain on both sides of the edge.

#include <utility>
#include <vector>

#include "KyrSubdEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

}  // namespace

void KyrSubdEdgeCurve::CheckUp(KyrVq_CHECKUP& report) {
  KyrVqEdge* model = GetVqEdge();
  CheckUpInternal(model, report);
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  if (!domain) return;
  auto record = [&](const char* name) {
    std::vector<KyrOrxObject*> objects;
    if (model) objects.push_back(model);
    report.AddReport(new KyrVqReport(name, std::move(objects), {}, kStructureFault));
  };
  // The stored links, as the chain keeps them: a gap is a neighbour like any other edge.
  KyrSubdBoundingEdge* const next = GetNextLink();
  KyrSubdBoundingEdge* const previous = GetPreviousLink();
  const std::pair<KyrSubdBoundingEdge*, bool> sides[2] = {{next, true}, {previous, false}};
  for (const auto& [neighbour, isNext] : sides) {
    if (!neighbour) continue;
    if (!IsLive(neighbour)) {
      record("SubdEdge.DeadNeighbourInDomain");
      continue;
    }
    const KyrSubdBoundingEdge* back =
        isNext ? neighbour->GetPreviousLink() : neighbour->GetNextLink();
    if (back != this) record("SubdEdge.ChainNotMutual");
    if (neighbour->ReturnEdgeDomain() != domain) record("SubdEdge.NeighbourInAnotherDomain");
  }
}
