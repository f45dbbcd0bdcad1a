// Chaining of the confused edges of a solution's slots: a slot lists its confused edges in the
// order in which they were found; before solutions are compared and chosen, each slot of three
// or more is reordered so that confused edges that touch (share the model vertex of a limit)
// stand next to each other. A slot keeps exactly its confused edges.

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

constexpr const char* kChainLevelName = "Orx_Versionning_SmartProject_RI51097";

// The model vertex of the intersection vertex that the limit vertex `vertex` carries; the
// limit vertex and its intersection vertex must exist and be live (else 0x2000d).
KyrVqCell* KeyOf(KyrSubdBoundingVertex* vertex) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limitVertex = vertex->CastToCLV();
  KyrSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit->GetClass();
}

struct Keys {
  KyrVqCell* start = nullptr;
  KyrVqCell* end = nullptr;
  bool Touch(const Keys& other) const {
    return start == other.start || start == other.end || end == other.start || end == other.end;
  }
};

}  // namespace

void KyrVqWire::ChainSolutionSlots(KyrSubdArrayArrayConfusedEdgePP* solution) {
  if (!solution) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < solution->GetCount(); ++k)
    if (KyrSubdArrayConfusedEdgeP* slot = (*solution)[k]) ChainConfusedEdgeSlot(slot);
}

void KyrVqWire::ChainConfusedEdgeSlot(KyrSubdArrayConfusedEdgeP* slot) {
  if (!slot) KyrSubdBlockThrowInternalError();
  const int n = slot->GetCount();
  if (n < 3) return;
  const bool newer = RequiredLevel(kChainLevelName) >= KyrOrxVersionLevel_SmartProject_RI51097;
  // Every check before any entry moves.
  std::vector<Keys> keys(n);
  for (int i = 0; i < n; ++i) {
    KyrSubdConfusedEdge* confused = (*slot)[i];
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    keys[i].start = KeyOf(confused->GetStart());
    keys[i].end = KeyOf(confused->GetEnd());
  }

  std::vector<KyrSubdConfusedEdge*> chain{(*slot)[0]};
  Keys chainKeys = keys[0];
  Keys frontKeys = keys[0];
  std::vector<KyrSubdConfusedEdge*> result;
  if (newer) {
    std::vector<KyrSubdConfusedEdge*> front;
    auto close = [&] {
      result.insert(result.end(), front.rbegin(), front.rend());
      result.insert(result.end(), chain.begin(), chain.end());
      front.clear();
      chain.clear();
    };
    for (int i = 1; i < n; ++i) {
      KyrSubdConfusedEdge* confused = (*slot)[i];
      if (keys[i].Touch(chainKeys)) {
        chain.push_back(confused);
        chainKeys = keys[i];
      } else if (keys[i].Touch(frontKeys)) {
        front.push_back(confused);
        frontKeys = keys[i];
      } else {
        close();
        chain.push_back(confused);
        chainKeys = frontKeys = keys[i];
      }
    }
    close();
  } else {
    std::vector<KyrSubdConfusedEdge*> rest;
    bool keepOrder = false;
    for (int i = 1; i < n; ++i) {
      KyrSubdConfusedEdge* confused = (*slot)[i];
      if (keys[i].Touch(chainKeys)) {
        chain.push_back(confused);
      } else if (keys[i].Touch(frontKeys)) {
        chain.insert(chain.begin(), confused);
        frontKeys.start = frontKeys.end = keys[0].end;
        if (!rest.empty()) keepOrder = true;
      } else {
        rest.push_back(confused);
      }
      chainKeys = keys[i];
    }
    if (keepOrder) return;
    result = chain;
    result.insert(result.end(), rest.begin(), rest.end());
  }
  if (static_cast<int>(result.size()) != n) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < n; ++i) (*slot)[i] = result[i];
}
