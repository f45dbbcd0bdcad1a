// Which result face of a disconnected face carries on the confusion of one of its confused
// contents: the candidates that lack an edge of the reference face (the content's partner)
// are eliminated edge after edge.

#include <vector>

#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"


namespace {

constexpr const char* kLucarneName = "Orx_Versionning_Compatible_Lucarne";

int SixEdgesLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Disconnect_SolutionFor6Edges");
    return forced != -2 ? forced : KyrOrxVersionLevel_Disconnect_SolutionFor6Edges;
  });
}

// The bounding edges of `loop` in chain order.
std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqLoop* loop) {
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edges.push_back(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return edges;
}

}  // namespace

KyrSubdFace* KyrSubdFace::FindFutureConfusedFaceByElimination(KyrSubdFace* disconnected,
                                                              KyrSubdArrayOccurenceP& results) {
  if (!IsLive(this) || !disconnected) KyrSubdBlockThrowInternalError();
  if (!_ConfusedFace && !_FlattenedFace) KyrSubdBlockThrowInternalError(0x2000c);
  if (!GetFirstOuterLoop()) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP candidates(results.GetCount() > 0 ? results.GetCount() : 1);
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    if (!face || face->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    candidates.Add(face);
  }
  if (candidates.GetCount() == 1) return candidates[0];
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel(kLucarneName) : 0;
  const bool sameLocationOnly = level >= SixEdgesLevel();

  std::vector<bool> alive(candidates.GetCount(), true);
  int aliveCount = candidates.GetCount();
  KyrSubdFace* answer = nullptr;
  KyrSubdArrayVqEdgeP met(5);
  try {
    for (int d = 0; d < _FaceDomains.Size() && aliveCount >= 2; ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      _FaceDomains.Access(d, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) continue;
      for (KyrSubdBoundingEdge* edge : EdgesOf(loop)) {
        if (aliveCount < 2) break;
        KyrVqEdge* model = edge->GetVqEdge();
        if (!model) {
          KyrSubdBoundingVertex* start = edge->GetStart();
          KyrSubdBoundingVertex* end = edge->GetEnd();
          if (!start || !end || start->GetClass() != end->GetClass())
            KyrSubdBlockThrowInternalError();
          continue;
        }
        met.FindOrAdd(model);
        // The model edge across the confusion, for a confusion-limit edge.
        KyrVqEdge* across = nullptr;
        if (edge->IsCLE() == KyrSubdBooleanTrue)
          if (auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge))
            if (KyrSubdConfusionLimitEdge* partner = limit->GetInternalAdjacent())
              across = partner->GetVqEdge();
        for (int c = 0; c < candidates.GetCount() && aliveCount >= 2; ++c) {
          if (!alive[c]) continue;
          KyrSubdFace* candidate = candidates[c];
          bool holds = false;
          if (candidate->_ConfusedFace == disconnected->_ConfusedFace) {
            for (int k = 0; k < candidate->_FaceDomains.Size() && !holds; ++k) {
              KyrVqDomain* other = nullptr;
              short otherLocation = 0;
              candidate->_FaceDomains.Access(k, other, otherLocation);
              KyrVqLoop* otherLoop = other ? other->CastToLoop() : nullptr;
              if (!otherLoop) continue;
              if (otherLocation != location && sameLocationOnly) continue;
              for (KyrSubdBoundingEdge* own : EdgesOf(otherLoop)) {
                KyrVqEdge* ownModel = own->GetVqEdge();
                if (ownModel && (ownModel == model || ownModel == across)) {
                  holds = true;
                  break;
                }
              }
            }
          }
          if (holds) {
            answer = candidate;
          } else {
            alive[c] = false;
            --aliveCount;
          }
        }
      }
    }
  } catch (KyrError& error) {
    // A candidate that cannot be read leaves the search to the edge comparison below.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    answer = nullptr;
  }
  if (aliveCount == 1) {
    for (int c = 0; c < candidates.GetCount(); ++c)
      if (alive[c]) answer = candidates[c];
  }
  if (!answer || aliveCount >= 2) {
    answer = FindFaceWithSameEdges(candidates, &met);
    if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  }
  return answer;
}
