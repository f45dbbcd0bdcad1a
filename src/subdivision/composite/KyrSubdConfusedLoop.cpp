#include "KyrSubdConfusedLoop.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeOwed.h"
#include "KyrSubdInternalError.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusedLoop)

namespace {

constexpr unsigned kOrientationError = 0x20006;
constexpr unsigned kNoFirstEdge = 0x2000e;

bool IsSide(KyrSubdBoolean b) { return b == KyrSubdBooleanTrue || b == KyrSubdBooleanFalse; }

// The container edge of a limit edge: the intersection edge that holds it, as an engine edge.
KyrSubdEdge* ContainerEdge(KyrSubdBoundingEdge* edge) {
  KyrSubdIntersectionEdge* limit = edge->RetrieveIE();
  KyrSubdOccurence* occurrence =
      limit ? KyrSubdCompositeOwed::IntersectionEdgeOccurrence(limit) : nullptr;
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

void KyrSubdConfusedLoop::VisuLoop(int, int, int) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::VisuLoop");
}

void KyrSubdConfusedLoop::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP&,
                                               KyrSubdArrayBarP&) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::AddConnectorsAndBars");
}

void KyrSubdConfusedLoop::IsolateConfused() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::IsolateConfused");
}

KyrSubdBoolean KyrSubdConfusedLoop::IsolateCleaner() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::IsolateCleaner");
}

KyrSubdPosition KyrSubdConfusedLoop::PositionVsSeparatingFace() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::PositionVsSeparatingFace");
}

void KyrSubdConfusedLoop::LinkContainerEdgesToFace(KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::LinkContainerEdgesToFace");
}

void KyrSubdConfusedLoop::PropagateLimitPositions() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::PropagateLimitPositions");
}

void KyrSubdConfusedLoop::DuplicateOnFace(KyrSubdConfusedLoop*, KyrSubdConfusedLoop*,
                                          KyrSubdBoundingBox*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::DuplicateOnFace");
}
