// The vertex's checks of the wires that pass through it.

#include <vector>

#include "KyrOrxnull.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVertexDecompositionCheckDiagnosis.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The wire of the edge that each engine occurrence in `occurrences` lies on, once per
// occurrence, when that edge belongs to a wire. A null occurrence raises 0x2000d.
std::vector<KyrVqWire*> WiresAt(KyrSubdArrayMemVertexP& occurrences) {
  std::vector<KyrVqWire*> wires;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
    KyrSubdEdge* carrier = bounding ? bounding->GetEdge() : nullptr;
    if (!carrier) continue;
    if (KyrVqWire* wire = carrier->ReturnWire()) wires.push_back(wire);
  }
  return wires;
}

// The number of times `wires[i]` stands in `wires` from index `i` on, each of those places
// marked in `counted`.
int CountAppearances(const std::vector<KyrVqWire*>& wires, std::size_t i,
                     std::vector<bool>& counted) {
  int appearances = 0;
  for (std::size_t k = i; k < wires.size(); ++k) {
    if (wires[k] != wires[i]) continue;
    counted[k] = true;
    ++appearances;
  }
  return appearances;
}

}  // namespace

// The wires are collected once per engine vertex that lies on an edge of a wire: a wire met
// twice has two of its ends here, which only a closed wire may have.
unsigned char KyrVqVertex::CheckWireDecomposition() {
  const std::vector<KyrVqWire*> wires = WiresAt(subdVertices_);
  if (wires.size() < 2) return 1;
  if (wires.size() == 2) return wires[0] == wires[1] ? 1 : 0;
  std::vector<bool> counted(wires.size(), false);
  for (std::size_t i = 0; i < wires.size(); ++i) {
    if (counted[i]) continue;
    const int appearances = CountAppearances(wires, i, counted);
    if (appearances > 2) return 0;
    if (appearances == 2 && !wires[i]->IsClosed()) return 0;
  }
  return 1;
}

namespace {

// A bad decomposition at `vertex` with `wire` among the wires there: a diagnosis on both in the
// parameters' diagnosis mode.
void ReportBadDecomposition(KyrVqVertex* vertex, KyrVqWire* wire,
                            KyrSubdCheckParameters* parameters) {
  if (parameters->GetDiagnosisMode() != KyrSubdBooleanTrue) return;
  auto* diagnosis = new KyrVertexDecompositionCheckDiagnosis(
      static_cast<KyrVertex*>(vertex->GetInterface()), static_cast<KyrWire*>(wire->GetInterface()));
  if (parameters->AddDiagnosis(diagnosis) != KyrSubdBooleanTrue) delete diagnosis;
}

}  // namespace

KyrSubdBoolean KyrVqVertex::CheckWireDecomposition(KyrSubdCheckParameters* parameters) {
  const std::vector<KyrVqWire*> wires = WiresAt(subdVertices_);
  if (wires.size() < 2) return KyrSubdBooleanTrue;
  if (wires.size() == 2) {
    if (wires[0] == wires[1]) return KyrSubdBooleanTrue;
    if (!parameters)
      KyrOrxnull(__FILE__, __LINE__);
    else
      ReportBadDecomposition(this, wires[0], parameters);
    return KyrSubdBooleanFalse;
  }
  // Among more than two, once the answer is FALSE every further distinct wire is reported too.
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  std::vector<bool> counted(wires.size(), false);
  for (std::size_t i = 0; i < wires.size(); ++i) {
    if (counted[i]) continue;
    const int appearances = CountAppearances(wires, i, counted);
    if (appearances > 2 || (appearances == 2 && !wires[i]->IsClosed()))
      result = KyrSubdBooleanFalse;
    if (result != KyrSubdBooleanFalse) continue;
    if (!parameters) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrSubdBooleanFalse;
    }
    ReportBadDecomposition(this, wires[i], parameters);
  }
  return result;
}
