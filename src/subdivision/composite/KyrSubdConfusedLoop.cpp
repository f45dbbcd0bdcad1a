#include "KyrSubdConfusedLoop.h"

#include <functional>

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusedLoop)

namespace {

constexpr unsigned kOrientationError = 0x20006;
constexpr unsigned kNoFirstEdge = 0x2000e;
constexpr unsigned kMissingContainer = 0x2000c;
constexpr unsigned kBadPosition = 0x20003;

bool IsSide(KyrSubdBoolean b) { return b == KyrSubdBooleanTrue || b == KyrSubdBooleanFalse; }

// The container edge of a limit edge: the intersection edge that holds it, as an engine edge.
KyrSubdEdge* ContainerEdge(KyrSubdBoundingEdge* edge) {
  KyrSubdIntersectionEdge* limit = edge->RetrieveIE();
  KyrSubdOccurence* occurrence = limit;
  if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToEdge())
    KyrSubdBlockThrowInternalError();
  return occurrence->CastToEdge();
}

// The vertex of a container edge at the end (`atEnd`) or start of the run that `edge` makes
// along it: the product of its orientation against the domain and against its limit decides.
KyrSubdBoundingVertex* ContainerVertex(KyrSubdBoundingEdge* edge, bool atEnd) {
  KyrSubdEdge* container = ContainerEdge(edge);
  const KyrSubdBoolean a = edge->GetOriVsEdgeDomain();
  const KyrSubdBoolean b = edge->RetrieveOriVsLimit();
  if (!IsSide(a) || !IsSide(b)) KyrSubdBlockThrowInternalError(kOrientationError);
  const bool forward = static_cast<int>(a) * static_cast<int>(b) == 1;
  KyrSubdBoundingVertex* vertex = (forward == atEnd) ? container->GetEnd() : container->GetStart();
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// Makes two vertices each other's adjacent vertex unless they already are.
void Join(KyrSubdBoundingVertex* first, KyrSubdBoundingVertex* second) {
  if (first->GetAdjacentVertex() == second && second->GetAdjacentVertex() == first) return;
  first->SetAdjacentVertex(second);
}

}  // namespace

int KyrSubdOrientationPairToCorner(KyrSubdBoolean first, KyrSubdBoolean second) {
  if (!IsSide(first) || !IsSide(second)) KyrSubdBlockThrowInternalError();
  return 2 * (first == KyrSubdBooleanTrue ? 0 : 1) + (second == KyrSubdBooleanTrue ? 0 : 1);
}

void KyrSubdCornerToOrientationPair(int index, KyrSubdBoolean& first, KyrSubdBoolean& second) {
  if (index < 0 || index > 3) KyrSubdBlockThrowInternalError();
  first = index / 2 == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  second = index % 2 == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdConfusedLoop::KyrSubdConfusedLoop(KyrOrxContainer* container) : KyrVqLoop(container) {}

KyrSubdConfusedLoop::~KyrSubdConfusedLoop() { reserved_ = 0; }

KyrSubdBoolean KyrSubdConfusedLoop::IsConfusedLoop() { return KyrSubdBooleanTrue; }

KyrVqLoop* KyrSubdConfusedLoop::GetConfusedLoop() { return this; }

// Each limit edge and the one that follows it meet at one junction: their vertices there, in
// the loop's direction, become adjacent, and so do the vertices of their container edges.
void KyrSubdConfusedLoop::Close() {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(kNoFirstEdge);
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* edge = first;
  do {
    KyrSubdBoundingEdge* next = edge->GetNextInEdgeDomainBis();
    if (!next) break;
    if (!KyrSubdOccurence::IsLive(next)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* edgeStart = nullptr;
    KyrSubdBoundingVertex* edgeEnd = nullptr;
    KyrSubdBoundingVertex* nextStart = nullptr;
    KyrSubdBoundingVertex* nextEnd = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(edgeStart, edgeEnd);
    next->RetrieveLimitsVsEdgeDomain(nextStart, nextEnd);
    Join(edgeEnd, nextStart);
    Join(ContainerVertex(edge, true), ContainerVertex(next, false));
    edge = next;
  } while (edge != first);
}

void KyrSubdConfusedLoop::CheckUp() { KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::CheckUp"); }

void KyrSubdConfusedLoop::SubdCheck() { KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::SubdCheck"); }

void KyrSubdConfusedLoop::Destroy(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::Destroy");
}

void KyrSubdConfusedLoop::_SubdCheck(KyrSubdCheckParameters*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::_SubdCheck");
}

// Without colours, a container edge that lies on a confusion of its own shows apart.
void KyrSubdConfusedLoop::VisuLoop(int red, int green, int blue) {
  const bool chosen = red != 0 || green != 0 || blue != 0;
  ForEachContainerEdge([&](KyrSubdEdge* container) {
    if (chosen)
      container->VisuEdge(red, green, blue);
    else if (container->GetConfusedEdge())
      container->VisuEdge(15, 7, 0);
    else
      container->VisuEdge(0, 15, 0);
  });
}

void KyrSubdConfusedLoop::AddConnectorsAndBars(KyrSubdBoolean flag,
                                               KyrSubdArrayConnectorP& connectors,
                                               KyrSubdArrayBarP& bars) {
  ForEachContainerEdge(
      [&](KyrSubdEdge* container) { container->AddConnectorsAndBars(flag, connectors, bars); });
}

// Each limit edge of the chain, from the first until the chain comes back to it, hands its
// container edge (live, else 0x2000c) to `work`.
void KyrSubdConfusedLoop::ForEachContainerEdge(const std::function<void(KyrSubdEdge*)>& work) {
  ForEachLimitEdge([&](KyrSubdBoundingEdge*, KyrSubdEdge* container) { work(container); });
}

void KyrSubdConfusedLoop::ForEachLimitEdge(
    const std::function<void(KyrSubdBoundingEdge*, KyrSubdEdge*)>& work) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdIntersectionEdge* limit = edge->RetrieveIE();
    KyrSubdOccurence* occurrence = limit;
    KyrSubdEdge* container = occurrence ? occurrence->CastToEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(occurrence) || !container)
      KyrSubdBlockThrowInternalError(kMissingContainer);
    work(edge, container);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

// Isolates and collects the container edge of a limit edge once no corner holds a limit.
static void CollectFreedContainerEdge(KyrSubdEdge* container) {
  KyrSubdIntersectionEdge* limit = container->CastToIntersectionEdge();
  if (limit && limit->HasConfusionLimit() == KyrSubdBooleanTrue) return;
  container->Isolate();
  KyrSubdOccurence* occurrence = container;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Every limit edge of the loop is isolated and collected, the first one last, and so is each
// container edge left without limit.
void KyrSubdConfusedLoop::IsolateConfused() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* edge = GetNextEdgeInDomain(first);
  while (edge && edge != first) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
    if (domain == this) {
      if (edge->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* container = ContainerEdge(edge);
      ChainRemove(edge);
      edge->Isolate();
      KyrSubdOccurence* occurrence = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      CollectFreedContainerEdge(container);
    } else if (domain) {
      KyrSubdBlockThrowInternalError();
    }
    edge = next;
  }
  if (first->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* container = ContainerEdge(first);
  ChainRemove(first);
  SetFirstEdge(nullptr);
  first->Isolate();
  KyrSubdOccurence* occurrence = first;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  CollectFreedContainerEdge(container);
  SetFace(nullptr);
}

// The first edge is taken again and again until the chain is empty; an edge that cannot be
// cleaned here (of another domain, or not modifiable) only leaves the chain, and the answer is
// FALSE, so that the cleaning always ends.
KyrSubdBoolean KyrSubdConfusedLoop::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  Dishermetise();
  while (KyrSubdBoundingEdge* first = GetFirstEdge()) {
    const bool ours = first->RetrieveEdgeDomain() == this;
    const bool modifiable = ours && first->IsModifiable() == KyrSubdBooleanTrue;
    // An edge chained here that names another domain holds a stale domain link: it is dropped
    // so that the edge can leave this chain.
    if (!ours) first->SetEdgeDomain(nullptr);
    ChainRemove(first);
    if (!modifiable) {
      answer = KyrSubdBooleanFalse;
      continue;
    }
    if (first->IsolateCleaner() != KyrSubdBooleanTrue) answer = KyrSubdBooleanFalse;
    KyrSubdOccurence* occurrence = first;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  SetFace(nullptr);
  return answer;
}

// A loop whose position is not yet In or Out asks the first container edge that lies on a
// single confusion: the side of the confusion's container, of the limit edge and of the
// container edge against its confused edge decide together, and the whole loop follows.
KyrSubdPosition KyrSubdConfusedLoop::PositionVsSeparatingFace() {
  const KyrSubdPosition known = RetrievePositionVs2DDisconnector();
  switch (known) {
    case KyrSubdPositionOut:
    case KyrSubdPositionIn:
      return known;
    case KyrSubdPositionUnknown:
    case KyrSubdPositionBoundary:
    case KyrSubdPositionUnset:
      break;
    default:
      KyrSubdBlockThrowInternalError(kBadPosition);
  }
  KyrSubdPosition decided = KyrSubdPositionUnknown;
  KyrSubdConfusionLimitEdge* deciding = nullptr;
  ForEachLimitEdge([&](KyrSubdBoundingEdge* edge, KyrSubdEdge* container) {
    if (deciding) return;
    KyrSubdEdge* confused = container->GetConfusedEdge();
    if (container->GetMultiConfused() != KyrSubdBooleanFalse || !confused) return;
    if (edge->GetConfusedEdge()) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* holder = confused->GetContainer();
    if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
    const int a = holder->RetrieveOriVsMaterial();
    const int b = edge->RetrieveOriVsMaterial();
    const int c = container->RetrieveConfusionRelativeOri();
    if (a == 2 || b == 2 || c == 2) KyrSubdBlockThrowInternalError(kOrientationError);
    const int product = a * b * c;
    if (product == 1)
      decided = KyrSubdPositionIn;
    else if (product == -1)
      decided = KyrSubdPositionOut;
    else
      KyrSubdBlockThrowInternalError(kBadPosition);
    deciding = edge->CastToCLE();
    if (!deciding) KyrSubdBlockThrowInternalError();
  });
  if (!deciding) return KyrSubdPositionUnknown;
  deciding->SetPropagPosiVs2DDisco(decided);
  PropagateLimitPositions();
  return decided;
}

// Container edges that lie on a confusion of their own stay where that confusion puts them.
void KyrSubdConfusedLoop::LinkContainerEdgesToFace(KyrSubdFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  ForEachContainerEdge([&](KyrSubdEdge* container) {
    if (container->GetConfusedEdge()) return;
    KyrSubdOccurence* holder = container->GetContainer();
    if (!holder)
      face->LinkLowerDimContent(container, 0);
    else if (holder != face)
      KyrSubdBlockThrowInternalError();
  });
}

void KyrSubdConfusedLoop::PropagateLimitPositions() {
  ForEachLimitEdge([](KyrSubdBoundingEdge* edge, KyrSubdEdge*) {
    KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
    if (!limit) KyrSubdBlockThrowInternalError();
    limit->PropagatePositionVs2DDisco();
  });
}

void KyrSubdConfusedLoop::DuplicateOnFace(KyrSubdConfusedLoop*, KyrSubdConfusedLoop*,
                                          KyrSubdBoundingBox*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::DuplicateOnFace");
}
