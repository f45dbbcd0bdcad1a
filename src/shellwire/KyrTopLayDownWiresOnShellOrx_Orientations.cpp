// The orientation table of a lay-down: for each result edge and the wire it came from, whether
// it runs as the wire's edge, against it, or neither can be told.

#include "KyrLayDownOrientationTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

// An orientation as the table combines it: -1 and 1 stay, 0 and 2 (unset) become 2.
short Mapped(KyrSubdBoolean orientation) {
  switch (static_cast<int>(orientation)) {
    case -1:
      return -1;
    case 1:
      return 1;
    case 0:
    case 2:
      return 2;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The bounding edges of `wire` in edge-domain order, once each; each must be live with a model
// edge.
template <class Visit>
void ForEachBoundingEdge(KyrVqWire* wire, Visit&& visit) {
  if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
    visit(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
}

}  // namespace

KyrLayDownOrientationTable* KyrTopLayDownWiresOnShellOrx::ComputeOrientations(
    KyrSubdArrayVqWireP& wires) {
  int count = 0;
  for (int i = 0; i < wires.GetCount(); ++i) {
    if (!wires[i]) KyrSubdBlockThrowInternalError();
    ForEachBoundingEdge(wires[i], [&](KyrSubdBoundingEdge*) { ++count; });
  }
  auto* table = new KyrLayDownOrientationTable(wires.GetCount(), count);
  try {
    for (int i = 0; i < wires.GetCount(); ++i) {
      ForEachBoundingEdge(wires[i], [&](KyrSubdBoundingEdge* edge) {
        const short a = Mapped(edge->GetOriVsEdgeDomain());
        const short b = Mapped(edge->GetOriVsClass());
        (void)a;
        (void)b;
        KyrSubdArrayOccurenceP* cuttings = edge->GetIsoDimContents();
        for (int c = 0; cuttings && c < cuttings->GetCount(); ++c) {
          if (!(*cuttings)[c]) KyrSubdBlockThrowInternalError();
          KYR_NOT_YET_BUILT(
              "KyrTopLayDownWiresOnShellOrx::ComputeOrientations (direction of a cutting's "
              "projection result)");
        }
      });
    }
  } catch (...) {
    table->Release();
    throw;
  }
  return table;
}
