// A touched full loop of a face (a loop without interior, run along both sides of its edges)
// is cut into loops of two edges: each edge is paired with the edge that runs it back, found
// through the adjacency across the current shell, or by their model edges on a confused face.

#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

using Pair = std::pair<KyrSubdBoundingEdge*, KyrSubdBoundingEdge*>;

// The edge adjacent to `edge` across `shell`; no shell, or an edge that is not an edge curve,
// has no partner.
KyrSubdBoundingEdge* AdjacentAcross(KyrSubdBoundingEdge* edge, KyrVqShell* shell) {
  KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
  if (!curve || !shell) return nullptr;
  return KyrSubdEdgeGetAdjacentEdge(curve, shell, 1);
}

}  // namespace

void KyrSubdFace::TreatTouchedFullLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdFace* owner = loop->RetrieveFace();
  if (owner != this) KyrSubdBlockThrowInternalError();
  loop->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  int count = 0;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    ++count;
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int general = configuration ? configuration->GetOrxLevel("") : 0;
  const bool byClasses =
      IsCF() == KyrSubdBooleanTrue && first->IsCLE() == KyrSubdBooleanTrue &&
      (!shell || general >= KyrOrxVersionLevel_CompatibleFull_ConfusedFaceDiscoFix);
  // Without a current shell no edge has a partner by adjacency.
  auto adjacent = [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingEdge* partner = AdjacentAcross(edge, shell);
    if (!partner) KyrSubdBlockThrowInternalError();
    return partner;
  };

  std::vector<Pair> pairs;
  try {
    // 1. The start: the first edge run back by the edge before it.
    KyrSubdBoundingEdge* start = nullptr;
    KyrSubdBoundingEdge* edge = first;
    for (int i = 0; i <= count && edge && !start; ++i) {
      KyrSubdBoundingEdge* previous = edge->GetPreviousInEdgeDomain();
      if (byClasses) {
        if (previous && previous->GetVqEdge() == edge->GetVqEdge()) start = edge;
      } else if (AdjacentAcross(edge, shell) == previous && previous) {
        start = edge;
      }
      if (!start) edge = loop->GetNextEdgeInDomain(edge);
    }
    if (!start) KyrSubdBlockThrowInternalError();
    // 2. The pairs, forwards from the start, up to the one whose partner is the next edge.
    KyrSubdBoundingEdge* partner = nullptr;
    for (edge = start; edge;) {
      if (byClasses)
        partner = (partner ? partner : edge)->GetPreviousInEdgeDomain();
      else
        partner = adjacent(edge);
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
      if (!IsLive(partner) || !IsLive(next)) KyrSubdBlockThrowInternalError();
      pairs.emplace_back(edge, partner);
      if (partner == next || static_cast<int>(pairs.size()) > count)
        break;
      edge = next;
    }
    if (pairs.empty() || pairs.back().second != loop->GetNextEdgeInDomain(pairs.back().first))
      KyrSubdBlockThrowInternalError();
    // Every pair after the first becomes a full loop of its own in the face; taking its edges
    // out of the treated loop first leaves the first pair linked to each other there.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
      KyrVqLoop* made = CreateLoop();
      if (!made) KyrSubdBlockThrowInternalError();
      for (KyrSubdBoundingEdge* member : {pairs[i].first, pairs[i].second})
        made->ExportEdgeInLoop(member, member->GetOriVsEdgeDomain());
      made->Close();
      AddFullLoop(made);
    }
    // The first pair closes the treated loop on its two edges.
    KyrSubdBoundingEdge* e0 = pairs[0].first;
    KyrSubdBoundingEdge* p0 = pairs[0].second;
    e0->SetNextInEdgeDomain(p0);
    e0->SetPreviousInEdgeDomain(p0);
    p0->SetNextInEdgeDomain(e0);
    p0->SetPreviousInEdgeDomain(e0);
    loop->SetFirstEdge(e0);
    KyrSubdBoundingVertex* unused = nullptr;
    KyrSubdBoundingVertex* e0End = nullptr;
    KyrSubdBoundingVertex* p0Start = nullptr;
    e0->RetrieveLimitsVsEdgeDomain(unused, e0End);
    p0->RetrieveLimitsVsEdgeDomain(p0Start, unused);
    if (!IsLive(e0End) || !IsLive(p0Start)) KyrSubdBlockThrowInternalError();
    if (e0End->GetAdjacentVertex() != p0Start || p0Start->GetAdjacentVertex() != e0End)
      e0End->SetAdjacentVertex(p0Start);
  } catch (KyrError& error) {
    // A loop that cannot be paired is left as it is.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}
