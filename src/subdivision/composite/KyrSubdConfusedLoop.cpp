#include "KyrSubdConfusedLoop.h"

#include <functional>
#include <utility>
#include <vector>

#include "KyrCheckDiagnosisList.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertexRefresh.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrVqCell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"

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

// The loop's own check, run on fresh parameters of the engine's factory; the diagnoses are
// printed when they ask to be.
void KyrSubdConfusedLoop::SubdCheck() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdCheckParameters check(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  _SubdCheck(&check);
  KyrCheckDiagnosisList* diagnoses = check.GetDiagnosisList();
  if (!diagnoses) KyrSubdBlockThrowInternalError();
  if (diagnoses->MustDump()) {
    static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRule << "\n";
    out << "   Check of ConfuseLoop " << 0 << ":"
        << "\n";
    diagnoses->Dump(out, 1);
    out << kRule << "\n";
  }
  if (diagnoses->MustThrow()) KyrSubdBlockThrowInternalError();
}

namespace {

// The general level of the running session's configuration; 0 outside a session or without
// configuration.
int GeneralLevel() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("") : 0;
}

// The container edge of a limit edge when it is a live intersection edge, else null.
KyrSubdIntersectionEdge* LiveContainer(KyrSubdBoundingEdge* edge) {
  KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
  KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
  KyrSubdOccurence* occurrence = container;
  return KyrSubdOccurence::IsLive(occurrence) ? container : nullptr;
}

// Whether `container` holds a limit other than `limit` at one of its corners.
bool HoldsOtherLimit(KyrSubdIntersectionEdge* container, KyrSubdConfusionLimitEdge* limit) {
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* held = container->GetConfusionLimit(corner);
    if (held && held != limit) return true;
  }
  return false;
}

// Whether the pair of container edges `container` and `twin` was only this confusion: neither
// side lies on a confused edge of its own, or one of them does not, both are still not
// redressed, and the limit was never flattened.
bool IsConfusionOnly(KyrSubdConfusionLimitEdge* limit, KyrSubdIntersectionEdge* container,
                     KyrSubdIntersectionEdge* twin) {
  if (container->GetConfusedEdge() && twin->GetConfusedEdge()) return false;
  if (container->GetTopoStatus() != KyrSubdIntersectionEdge::kNonRedressed ||
      twin->GetTopoStatus() != KyrSubdIntersectionEdge::kNonRedressed)
    return false;
  if (!limit) return true;
  return limit->GetFlattened() == nullptr && limit->GetFromFlattened() == KyrSubdBooleanFalse;
}

// A live vertex, else the engine internal error.
KyrSubdBoundingVertex* LiveVertex(KyrSubdBoundingVertex* vertex) {
  KyrSubdOccurence* occurrence = vertex;
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The pair stays: its other side goes on as a piece, both sides are positioned again (their
// side positions unset) and so are their four vertices. A side lying on a confused edge that
// holds it nowhere stays the same way: positioning it again is its caller's part.
void KeepPair(KyrSubdIntersectionEdge* container, KyrSubdIntersectionEdge* twin,
              KyrSubdArrayOccurenceP& pieces) {
  KyrSubdBoundingVertex* vertices[4] = {
      LiveVertex(container->GetStart()), LiveVertex(container->GetEnd()),
      LiveVertex(twin->GetStart()), LiveVertex(twin->GetEnd())};
  KyrSubdOccurence* asContainer = container;
  KyrSubdOccurence* asTwin = twin;
  if (pieces.Find(asContainer) < 0 && pieces.Find(asTwin) < 0) pieces.Add(asTwin);
  const int32_t unset = KyrSubdIntersectionEdge::kSideUnset;
  container->SetSidePositions(unset, unset, unset, unset);
  twin->SetSidePositions(unset, unset, unset, unset);
  for (KyrSubdBoundingVertex* vertex : vertices) KyrSubdRefreshBoundingVertex(vertex);
}

// The vertex of the edge that continues the border past `vertex` (a vertex of the limit edge):
// through its adjacent vertex, the container edge of that vertex's edge, at its start for the
// adjacent vertex's orientation 1 and at its end for -1; null when nothing continues.
KyrSubdBoundingVertex* Continuation(KyrSubdBoundingVertex* vertex) {
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  KyrSubdOccurence* occurrence = adjacent;
  if (!KyrSubdOccurence::IsLive(occurrence)) return nullptr;
  KyrSubdEdge* next = adjacent->GetEdge();
  KyrSubdBoundingEdge* bounding = next ? next->CastToBoundingEdge() : nullptr;
  KyrSubdIntersectionEdge* continued = bounding ? LiveContainer(bounding) : nullptr;
  if (!continued) return nullptr;
  const KyrSubdBoolean orientation = adjacent->GetOriVsEdge();
  if (orientation == KyrSubdBooleanTrue) return continued->GetStart();
  if (orientation == KyrSubdBooleanFalse) return continued->GetEnd();
  KyrSubdBlockThrowInternalError(kOrientationError);
  return nullptr;
}

// The intersection vertex "at the swapped corner" of the twin `twin` for the end `atEnd` of the
// run of `limit` along `container`: the twin intersection vertex of the same end of the limit
// edge that the twin holds at the corner of `limit` with its limit side swapped; null when that
// corner holds no live limit edge or its vertex there no live intersection vertex other than
// `inter`.
KyrSubdIntersectionVertex* SwappedCornerVertex(KyrSubdConfusionLimitEdge* limit,
                                               KyrSubdIntersectionEdge* container,
                                               KyrSubdIntersectionEdge* twin, bool atEnd,
                                               KyrSubdIntersectionVertex* inter) {
  if (!limit) return nullptr;
  const int corner = KyrSubdLimitSideSwap(container->GetConfusionLimitCorner(limit));
  KyrSubdConfusionLimitEdge* facing = twin->GetConfusionLimit(corner);
  KyrSubdOccurence* checked = facing;
  if (!KyrSubdOccurence::IsLive(checked)) return nullptr;
  KyrSubdBoundingVertex* vertex = atEnd ? facing->GetEnd() : facing->GetStart();
  KyrSubdOccurence* vertexChecked = vertex;
  if (!KyrSubdOccurence::IsLive(vertexChecked)) return nullptr;
  KyrSubdIntersectionVertex* found = vertex->GetTwinInter();
  KyrSubdOccurence* foundChecked = found;
  if (!KyrSubdOccurence::IsLive(foundChecked) || found == inter) return nullptr;
  return found;
}

// The pair was only this confusion: the intersection vertex at each end of the container edge
// lets go of it for the edge that continues the border there, the two sides forget each other
// and the container edge goes. Where nothing continues the border, the intersection vertex at
// the swapped corner of the twin takes over: it lets go of its own bounding vertices and takes
// the other bounding link of the first one, and goes on as a piece; when there is none either,
// the first one keeps its links (the container edge's destruction drops the one to it). A
// continuation that another intersection vertex at that point holds already stays with it: the
// first one only lets go of the container edge. Everything is looked at before anything moves.
void DissolvePair(KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge* container,
                  KyrSubdIntersectionEdge* twin, KyrSubdArrayOccurenceP& pieces) {
  struct Move {
    KyrSubdIntersectionVertex* inter = nullptr;
    int side = 0;
    KyrSubdBoundingVertex* target = nullptr;
    KyrSubdIntersectionVertex* taker = nullptr;
    bool held = false;
  } moves[2];
  for (int k = 0; k < 2; ++k) {
    const bool atEnd = k == 1;
    KyrSubdBoundingVertex* end = LiveVertex(ContainerVertex(edge, atEnd));
    KyrSubdIntersectionVertex* inter = end->GetTwinInter();
    KyrSubdOccurence* occurrence = inter;
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    Move& move = moves[k];
    move.inter = inter;
    if (inter->GetBoundingLink(1) == end)
      move.side = 1;
    else if (inter->GetBoundingLink(-1) == end)
      move.side = -1;
    else
      KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* limitVertex = LiveVertex(atEnd ? edge->GetEnd() : edge->GetStart());
    move.target = Continuation(limitVertex);
    if (!move.target) {
      move.taker = SwappedCornerVertex(edge->CastToCLE(), container, twin, atEnd, inter);
      // Neither a continuation nor a vertex to take over: the link to the container edge stays.
      if (!move.taker) move.inter = nullptr;
      continue;
    }
    LiveVertex(move.target);
    KyrSubdTwinVertexData* data = move.target->GetTwinData();
    // A continuation already held by another intersection vertex at that point: that vertex
    // stands for the point on the border; this one only lets go of the container edge.
    // So does a continuation this very vertex holds already on its other side: taking it again
    // would link one bounding vertex on both sides, and whichever side a later take-over moves
    // would leave the other behind.
    if ((data && data->GetInter() && data->GetInter() != inter) ||
        inter->GetBoundingLink(-move.side) == move.target) {
      move.target = nullptr;
      move.held = true;
    }
  }
  // The takers let go of their own links first, so that each has room for the links it takes.
  for (Move& move : moves)
    if (move.taker)
      for (int side : {1, -1})
        if (KyrSubdVertex* own = move.taker->GetBoundingLink(side))
          move.taker->UnlinkBoundingVertex(own);
  for (int k = 0; k < 2; ++k) {
    Move& move = moves[k];
    if (!move.inter) continue;
    move.inter->UnlinkBoundingVertex(ContainerVertex(edge, k == 1));
    if (move.held) continue;
    if (move.taker) {
      move.taker->TransferLinks(move.inter);
      KyrSubdOccurence* asInter = move.inter;
      KyrSubdOccurence* asTaker = move.taker;
      if (pieces.Find(asInter) < 0 && pieces.Find(asTaker) < 0) pieces.Add(asTaker);
      continue;
    }
    move.inter->SetBoundingLink(move.side, move.target);
    if (!move.target->GetTwinData()) move.target->CreateTwinData();
    move.target->GetTwinData()->SetInter(move.inter);
  }
  container->SetInter(nullptr);
  twin->SetInter(nullptr);
  // An edge kept as a piece by an earlier loop (the twin of a pair that stayed there) goes
  // now: it leaves the pieces, which the caller goes on to position.
  KyrSubdOccurence* destroyed = container;
  while (pieces.Find(destroyed) >= 0) pieces.Remove(destroyed);
  container->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(destroyed);
}

// A container edge with a twin that was nothing but this confusion goes and its intersection
// vertices move off it; a pair that is more than this confusion stays, to be positioned again.
void KeepOrDissolvePair(KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge* container,
                        KyrSubdIntersectionEdge* twin, KyrSubdArrayOccurenceP& pieces) {
  if (!KyrSubdOccurence::IsLive(static_cast<KyrSubdOccurence*>(twin)))
    KyrSubdBlockThrowInternalError(kMissingContainer);
  if (IsConfusionOnly(edge->CastToCLE(), container, twin)) {
    DissolvePair(edge, container, twin, pieces);
    return;
  }
  KeepPair(container, twin, pieces);
}

}  // namespace

// A container edge that holds only this loop's limit goes with the loop; one shared with other
// limits only lets go of it (from the level that asks for it).
void KyrSubdConfusedLoop::Destroy(KyrSubdArrayOccurenceP& pieces) {
  const int level = GeneralLevel();
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edges.push_back(edge);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  for (KyrSubdBoundingEdge* edge : edges) {
    KyrSubdIntersectionEdge* container = LiveContainer(edge);
    if (!container) continue;
    KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
    if (HoldsOtherLimit(container, limit)) {
      if (level < KyrOrxVersionLevel_SubdConfusedLoop_AlwaysUnlinkIEandCLE) continue;
      for (int corner = 0; corner < 4; ++corner)
        if (container->GetConfusionLimit(corner) == limit) container->DetachConfusionLimit(corner);
      continue;
    }
    if (KyrSubdIntersectionEdge* twin = container->GetInter()) {
      KeepOrDissolvePair(edge, container, twin, pieces);
      continue;
    }
    // Without twin the container edge goes; the intersection vertices at the limit's ends let
    // go of its vertices and go too once nothing holds them.
    KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
    KyrSubdIntersectionVertex* inters[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
      if (KyrSubdOccurence::IsLive(ends[i])) inters[i] = ends[i]->GetTwinInter();
    container->Destroy(nullptr);
    KyrSubdOccurence* destroyed = container;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(destroyed);
    bool firstCollected = false;
    for (int i = 0; i < 2; ++i) {
      KyrSubdIntersectionVertex* inter = inters[i];
      // One vertex at both ends is handled once it is gone (it may have been deleted).
      if (i == 1 && inter == inters[0] && firstCollected) continue;
      KyrSubdOccurence* occurrence = inter;
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      if (inter->GetMultiConfused() != KyrSubdBooleanFalse) continue;
      inter->UnlinkBoundingVertex(ends[i]);
      if (inter->IsFree() != KyrSubdBooleanTrue) continue;
      inter->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      if (i == 0) firstCollected = true;
    }
  }
}

// The check of the edge domain runs in check mode; the mode the session had comes back after
// it, also on failure.
void KyrSubdConfusedLoop::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (IsHermetic() == KyrSubdBooleanTrue &&
      parameters->CreateInvalidTopologicalDataCheckDiagnosis(
          GetInterface(), static_cast<KyrCheckDiagnosis::MessageId>(23), KyrSubdBooleanTrue,
          KyrSubdBooleanTrue, KyrSubdBooleanFalse,
          "Confused Loop hermetised") == KyrSubdBooleanTrue)
    return;
  KyrSubdParameters* session =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  struct CheckMode {
    KyrSubdParameters* session;
    int previous;
    ~CheckMode() {
      if (session) session->_CheckMode = previous;
    }
  } mode{session, session ? session->_CheckMode : 0};
  if (session) session->_CheckMode = 1;
  KyrVqEdgeDomain::_SubdCheck(parameters);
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
// container edge against its confused edge decide together, and the whole loop follows. A
// confused loop has no bounding face to turn its edges against the material: a loop that turns
// against its location on its face (a piece cut from a copy that runs against the confused
// face) has the material on the other side of its edges, and its limit edge is read reversed.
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
  int turning = 0;  // 1 with the material, -1 against it, read once for the deciding edge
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
    if (turning == 0) turning = TurningVsMaterial();
    const int product = a * b * c * (turning == -1 ? -1 : 1);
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

int KyrSubdConfusedLoop::TurningVsMaterial() {
  if (GetLocation() == KyrLocationFull) return 1;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const KyrSubdBoolean sense =
      MathematicalCalculateOrientation(parameters ? parameters->_SoftwareConfiguration : nullptr);
  if (sense != KyrSubdBooleanTrue && sense != KyrSubdBooleanFalse) return 1;
  const int expected = GetLocation() == KyrLocationInner ? -1 : 1;
  const int effective = IsReversedInFace() ? -sense : sense;
  return effective == expected ? 1 : -1;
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

namespace {

int Product(int a, int b) { return a == 2 || b == 2 ? 2 : a * b; }

// Whether `loop` is a loop of the engine face `face` (a null face holds none).
bool HeldByFace(KyrVqLoop* loop, KyrSubdFace* face) {
  return face && loop && loop->GetOwningSubdFace() == face;
}

// The corner of `edge` holding a limit edge whose face is `face` (the engine face owning the
// limit's loop), `preferred` winning when several do; -1 when none does.
int FindCornerOnFace(KyrSubdIntersectionEdge* edge, int preferred, KyrSubdFace* face) {
  int found = -1;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    KyrVqLoop* loop = limit ? limit->ReturnLoop() : nullptr;
    if (!loop || loop->GetOwningSubdFace() != face) continue;
    if (found < 0 || corner == preferred) found = corner;
  }
  return found;
}

// Whether the intersection edge `edge` lies in the face `container`: among its contents, or,
// held by no container, confused with an edge of that face's border (an intersection edge
// along a border edge is no content of the face; its confused edge lies on the border edge).
bool LiesInFace(KyrSubdIntersectionEdge* edge, KyrSubdOccurence* container) {
  if (!edge || !container) return false;
  KyrSubdOccurence* holder = edge->GetContainer();
  if (holder) return holder == container;
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  KyrSubdOccurence* on = confused ? confused->GetContainer() : nullptr;
  KyrSubdBoundingEdge* border = on ? on->CastToBoundingEdge() : nullptr;
  KyrSubdOccurence* face = border ? border->RetrieveFace() : nullptr;
  return face && face == container;
}

// The intersection edge of `face` standing for `source` when there is one already: its partner,
// lying in the face's container.
KyrSubdIntersectionEdge* ExistingTargetEdge(KyrSubdIntersectionEdge* source, KyrSubdFace* face) {
  KyrSubdIntersectionEdge* partner = source->GetInter();
  return LiesInFace(partner, face->GetContainer()) ? partner : nullptr;
}

// The projection of `source` onto the target face (several pieces when its image there runs
// across a seam: then none, and `cuttings` holds the vertices cutting `source` between them).
void ProjectOnFace(KyrSubdIntersectionEdge* source, KyrSubdFace* face, KyrSubdBoundingBox* box,
                   KyrSubdArrayOccurenceP& pieces, KyrSubdArrayIntersectionVertexP& cuttings) {
  source->IsProjectedXYZOnFace(face, box, KyrSubdBooleanFalse, pieces, &cuttings,
                               KyrSubdBooleanFalse);
}

// `edge`, a limit of `loop` at `corner` of its intersection edge S, after S has been cut at the
// cuttings its projection put on it: S's pieces carry the pieces of the limit, which took its
// place in the loop. Answers the piece of the limit that the loop meets first (the one not
// following another piece), `first` moving onto it when it was the limit.
KyrSubdBoundingEdge* CutAtProjectionCuttings(KyrSubdIntersectionEdge* source, int corner,
                                             KyrSubdConfusedLoop* loop, KyrSubdBoundingEdge* edge,
                                             KyrSubdBoundingEdge*& first) {
  KyrSubdArrayOccurenceP parts;
  const KyrSubdStatus status = source->EdgeDisconnectInterior(parts, nullptr, nullptr);
  if (status != KyrSubdStatusReplaced || parts.GetCount() < 2) KyrSubdBlockThrowInternalError();
  std::vector<KyrSubdBoundingEdge*> limits;
  for (int i = 0; i < parts.GetCount(); ++i) {
    KyrSubdIntersectionEdge* part = parts[i] ? parts[i]->CastToIntersectionEdge() : nullptr;
    KyrSubdConfusionLimitEdge* limit = part ? part->GetConfusionLimit(corner) : nullptr;
    if (!limit || !KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
    limits.push_back(limit);
  }
  KyrSubdBoundingEdge* met = nullptr;
  for (KyrSubdBoundingEdge* limit : limits) {
    bool follows = false;
    for (KyrSubdBoundingEdge* other : limits)
      if (other != limit && loop->GetNextEdgeInDomain(other) == limit) follows = true;
    if (!follows) {
      if (met) KyrSubdBlockThrowInternalError();
      met = limit;
    }
  }
  if (!met) KyrSubdBlockThrowInternalError();
  if (first == edge) first = met;
  return met;
}

// The intersection edge of the target face standing for `source` made from `piece`, the one
// piece of its projection onto the target face.
KyrSubdIntersectionEdge* AdoptProjection(KyrSubdIntersectionEdge* source, KyrSubdOccurence* piece,
                                         KyrSubdFace* face, int relative) {
  KyrSubdOccurence* container = face->GetContainer();
  auto* target = dynamic_cast<KyrSubdIntersectionEdge*>(piece);
  if (!target || !KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
  if (!target->GetClass()) {
    auto* model = source->GetClass();
    if (!model) KyrSubdBlockThrowInternalError();
    model->LinkOccurence(target);
  }
  target->SetIntersectionSign(relative == 1 ? 3 : 4);
  if (container) container->LinkLowerDimContent(target, 0);
  if (KyrSubdIntersectionEdge* former = source->GetInter()) {
    if (former->GetInter() == source) former->SetInter(nullptr);
    source->SetInter(nullptr);
  }
  const int along = Product(source->GetOriVsClass(), target->GetOriVsClass());
  if (along == 2) KyrSubdBlockThrowInternalError(0x20006);
  source->LinkInter(target, static_cast<KyrSubdBoolean>(along));
  KyrSubdBoundingVertex* ends[2] = {target->GetStart(), target->GetEnd()};
  KyrSubdBoundingVertex* theirs[2] = {source->GetStart(), source->GetEnd()};
  if (along == -1) std::swap(theirs[0], theirs[1]);
  for (int k = 0; k < 2; ++k) {
    if (!ends[k] || !theirs[k]) KyrSubdBlockThrowInternalError();
    ends[k]->CreateTwinData();
    theirs[k]->CreateTwinData();
    ends[k]->LinkTwin(theirs[k]);
  }
  return target;
}

// The orientation in the target loop of `made`, the counterpart of the source limit `edge`: it
// runs along the model edge the way `edge` runs along it in the source loop, turned by the
// relative orientation of the two faces.
int InLoopOrientation(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* made, int relative) {
  const int alongClass = Product(edge->GetOriVsEdgeDomain(), edge->GetOriVsClass());
  return Product(Product(alongClass, relative), made->GetOriVsClass());
}

}  // namespace

// Each limit edge of `source` gets its counterpart on the intersection edge of the target face
// that stands for its container edge; limits made new are appended to `target`, which is closed
// at the end.
void KyrSubdConfusedLoop::DuplicateOnFace(KyrSubdConfusedLoop* target, KyrSubdConfusedLoop* source,
                                          KyrSubdBoundingBox* box, KyrSubdFace* lookupFace) {
  KyrSubdFace* targetFace = target ? target->GetOwningSubdFace() : nullptr;
  KyrSubdFace* sourceFace = source ? source->GetOwningSubdFace() : nullptr;
  if (!targetFace || !sourceFace) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdBoundingEdge* first = source->GetFirstEdge();
  if (!first) KyrSubdBlockThrowInternalError(0x2000c);
  const int relative = Product(targetFace->GetOriVsClass(), sourceFace->GetOriVsClass());

  // A counterpart already standing on an existing intersection edge of the target face is taken
  // as it is when the target's loops hold it, and leaves its loop for the target's when a loop
  // of the lookup face holds it (the face whose loops the pieces' copies replace: the limit
  // goes with the piece whose border it lies on). Held by a loop of any other face, it would
  // have to leave a loop that nothing rebuilds: checked before anything moves; broken links
  // are left to the walk below.
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
    KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
    KyrSubdIntersectionEdge* existing = nullptr;
    if (container) existing = ExistingTargetEdge(container, targetFace);
    if (existing) {
      const int corner = container->GetConfusionLimitCorner(limit);
      const int swapped = KyrSubdLimitSideSwap(corner);
      int at = lookupFace ? FindCornerOnFace(existing, swapped, lookupFace) : -1;
      if (at < 0) at = swapped;
      KyrSubdConfusionLimitEdge* held = existing->GetConfusionLimit(at);
      KyrVqLoop* loop = held ? held->ReturnLoop() : nullptr;
      if (loop && loop != target && !HeldByFace(loop, targetFace) &&
          !HeldByFace(loop, lookupFace))
        KYR_NOT_YET_BUILT(
            "KyrSubdConfusedLoop::DuplicateOnFace (a limit held by another face's loop)");
    }
    edge = source->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }

  bool appended = false;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdOccurence* checked = edge;
    if (!KyrSubdOccurence::IsLive(checked)) KyrSubdBlockThrowInternalError();
    KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
    KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
    KyrSubdOccurence* held = container;
    if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError(0x2000c);
    KyrSubdOccurence* ends[2] = {container->GetStart(), container->GetEnd()};
    for (KyrSubdOccurence* end : ends)
      if (!KyrSubdOccurence::IsLive(end) || !end->GetClass()) KyrSubdBlockThrowInternalError();
    int corner = container->GetConfusionLimitCorner(limit);

    KyrSubdIntersectionEdge* onTarget = ExistingTargetEdge(container, targetFace);
    if (!onTarget) {
      KyrSubdArrayOccurenceP firstPieces, laterPieces;
      KyrSubdArrayOccurenceP* pieces = &firstPieces;
      KyrSubdArrayIntersectionVertexP cuttings, laterCuttings;
      ProjectOnFace(container, targetFace, box, firstPieces, cuttings);
      if (firstPieces.GetCount() == 0 && cuttings.GetCount() > 0) {
        // S's image on the target face runs across its seam: S is cut where it crosses, and the
        // walk goes on from the piece of the limit it meets first (the later pieces come next in
        // the loop), whose own S projects in one piece.
        edge = CutAtProjectionCuttings(container, corner, source, edge, first);
        limit = edge->CastToCLE();
        container = limit ? limit->GetLimit() : nullptr;
        if (!container) KyrSubdBlockThrowInternalError(0x2000c);
        corner = container->GetConfusionLimitCorner(limit);
        ProjectOnFace(container, targetFace, box, laterPieces, laterCuttings);
        pieces = &laterPieces;
      }
      if (pieces->GetCount() != 1)
        KYR_NOT_YET_BUILT("KyrSubdConfusedLoop::DuplicateOnFace (projection in several pieces)");
      onTarget = AdoptProjection(container, (*pieces)[0], targetFace, relative);
    }
    const int swapped = KyrSubdLimitSideSwap(corner);
    int at = lookupFace ? FindCornerOnFace(onTarget, swapped, lookupFace) : -1;
    if (at < 0) at = swapped;
    KyrSubdConfusionLimitEdge* made = onTarget->GetConfusionLimit(at);
    KyrVqLoop* holder = made ? made->ReturnLoop() : nullptr;
    const bool taken = holder && holder != target && HeldByFace(holder, lookupFace) &&
                       !HeldByFace(holder, targetFace);
    if (taken) {
      // The limit of the replaced face's loop goes with this piece: out of its loop, into the
      // target's, where a new limit would have gone.
      const int inLoop = InLoopOrientation(edge, made, relative);
      if (inLoop == 2) KyrSubdBlockThrowInternalError(0x20006);
      holder->RemoveEdge(made);
      target->LinkBoundary(made, static_cast<KyrSubdBoolean>(inLoop));
      if (relative == -1) target->SetFirstEdge(made);
      appended = true;
    } else if (!made) {
      const KyrSubdBoolean orientation = onTarget->GetOriVsClass();
      if (orientation == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
      made = new KyrSubdConfusionLimitEdge(onTarget->RetrievePCurve(),
                                           onTarget->GetStart()->RetrievePOEC(),
                                           onTarget->GetEnd()->RetrievePOEC());
      made->SetOriVsClass(orientation);
      // The new limit's ends stand for the model vertices at the target edge's ends.
      KyrSubdBoundingVertex* pairs[2][2] = {{made->GetStart(), onTarget->GetStart()},
                                            {made->GetEnd(), onTarget->GetEnd()}};
      for (auto& pair : pairs) {
        KyrVqCell* model = pair[1] ? pair[1]->GetClass() : nullptr;
        if (!pair[0] || !model) KyrSubdBlockThrowInternalError();
        if (!pair[0]->GetClass()) model->LinkOccurence(pair[0]);
      }
      onTarget->AttachConfusionLimit(at, made, KyrSubdBooleanTrue);
      const int inLoop = InLoopOrientation(edge, made, relative);
      if (inLoop == 2) KyrSubdBlockThrowInternalError(0x20006);
      target->LinkBoundary(made, static_cast<KyrSubdBoolean>(inLoop));
      // Against the source (relative orientation -1) the target loop runs the source's corners
      // backwards: each new limit meets the previous one at its end, so it goes first in the
      // chain, where the closing walk expects it.
      if (relative == -1) target->SetFirstEdge(made);
      appended = true;
    }
    edge = source->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  if (appended) target->Close();
}
