#include <vector>

#include "KyrCastCache.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdPath.h"
#include "KyrSubdSettings.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqLoop.h"

namespace {
// The new face at `i` of `faces`; a null entry raises 0x2000d.
KyrSubdFace* FaceAt(KyrSubdArrayOccurenceP* faces, int i) {
  KyrSubdOccurence* occurrence = (*faces)[i];
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* face = KyrCachedCast<KyrSubdFace>(occurrence);
  if (!face) KyrSubdBlockThrowInternalError();
  return face;
}

// The first loop of `location` among the face's domains; none raises the internal error.
KyrVqLoop* FirstLoopOf(KyrSubdFace* face, short location) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short at = 0;
    domains->Access(i, domain, at);
    if (at != location) continue;
    if (KyrVqLoop* loop = KyrCachedCast<KyrVqLoop>(domain)) return loop;
  }
  KyrSubdBlockThrowInternalError();
}
}  // namespace

void KyrSubdGraph::CreateFaces(KyrSubdFace* face, KyrSubdArrayOccurenceP* newFaces) {
  if (!KyrSubdOccurence::IsLive(face) || !newFaces) KyrSubdBlockThrowInternalError();
  // 1. One clone of the face per graph face, with the graph face's loops.
  for (int i = 0; i < _GraphFaces.GetCount(); ++i) {
    KyrSubdGraphFace* graphFace = _GraphFaces[i];
    if (!graphFace) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* clone = KyrCachedCast<KyrSubdFace>(face->CloneSelf());
    if (!clone) KyrSubdBlockThrowInternalError();
    newFaces->Add(clone);
    graphFace->ExportToFace(clone);
  }
  // 2. The full-loop rule: in a compatible operation, or in a boolean at the level of the
  // switch, the dangling vertices and edges go to the new faces around them.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int mode = static_cast<int>(parameters->_OperationType);
  if (mode != 11) {
    static KyrReadOnce<int> fullLoop;
    const int threshold =
        fullLoop.Get([] { return KyrSubdGraphReadThreshold("Boolean_ConsiderFullLoop"); });
    // A union or a difference places the dead ends its face decomposition kept where the
    // operands touch; any boolean places those of the full loops the cut face held.
    const bool touching = mode >= 0 && mode <= 3 && _DanglingConnectors.GetCount() > 0;
    if ((KyrSubdGraphGeneralLevel() < threshold || mode < 0 || mode > 3) && !touching) return;
  }
  if (!parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  // 3. Each dangling connector is an isolated vertex or the free end of a dangling chain; it
  // goes into the new face that surrounds it, as a domain without interior.
  for (int i = 0; i < _DanglingConnectors.GetCount(); ++i) {
    KyrSubdConnector* connector = _DanglingConnectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    const int bars = connector->_Bars.GetCount();
    if (bars == 0)
      PlaceDanglingVertex(face, connector, newFaces, parameters->_ContainerBody);
    else if (bars == 1)
      PlaceDanglingChain(face, connector, newFaces);
    else
      KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdGraph::PlaceDanglingVertex(KyrSubdFace* face, KyrSubdConnector* connector,
                                       KyrSubdArrayOccurenceP* newFaces, KyrVqBody* body) {
  KyrVqVertex* vertex = connector->_Vertex;
  KyrVqVertexInFace* found = nullptr;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; vertex && domains && i < domains->Size() && !found; ++i) {
    KyrVqDomain* domain = nullptr;
    short at = 0;
    domains->Access(i, domain, at);
    auto* vertexInFace = KyrCachedCast<KyrVqVertexInFace>(domain);
    if (vertexInFace && vertexInFace->GetVertex() == vertex) found = vertexInFace;
  }
  KyrVqVertexInFace* placed = nullptr;
  if (found && found->IsTouched()) {
    // A touched vertex in face stays with the cut face; the new face gets a copy of it.
    placed = body->CreateVertexInFaceInContainer();
    if (!placed) KyrSubdBlockThrowInternalError();
    constexpr uint32_t kKeptBit = 0x100000;
    const bool kept = vertex->HasStateBits(kKeptBit);
    if (kept) vertex->ClearStateBits(kKeptBit);
    placed->AddCellImpl(vertex, 1);
    if (kept) vertex->SetStateBits(kKeptBit);
    placed->SetPointOnSurface(found->GetPointOnSurface());
  } else if (found && face->IsModifiable() == KyrSubdBooleanTrue) {
    domains->Remove(found, 0);
    placed = found;
  }
  if (!placed) KyrSubdBlockThrowInternalError();
  KyrSubdFace* around = FindFaceAroundVertex(newFaces, placed);
  if (!around) KyrSubdBlockThrowInternalError();
  around->InsertInnerDomain(placed);
}

namespace {
// The loop of a dangling pair of edges (E1 of the bar, E2 of its opposite, both of one edge):
// the loop that already runs them both ways, taken out of its modifiable face.
KyrVqLoop* TakeLoopOfSingleEdge(KyrSubdEdge* first, KyrSubdEdge* second) {
  KyrVqLoop* loop = first->ReturnLoop();
  if (!loop) return nullptr;
  if (second->ReturnLoop() != loop) KyrSubdBlockThrowInternalError();
  if (loop->IsTouched()) return nullptr;
  KyrSubdBoundingFace* owner = loop->RetrieveFace();
  if (!owner || owner->IsModifiable() != KyrSubdBooleanTrue) return nullptr;
  if (loop->GetLocation() != KyrLocationFull) KyrSubdBlockThrowInternalError();
  owner->UnlinkLoop(loop);
  return loop;
}

// The loop of the cut face that already runs the pair, when it is untouched and the face is
// not a confused face: a loop without interior made of exactly these two edges. A loop belongs
// to one face: one held by a face that may change leaves it for the new face; one held by a
// frozen face stays there, and the pair gets a new loop of its own.
KyrVqLoop* KeepLoopOfPair(KyrSubdFace* face, KyrSubdEdge* first, KyrSubdEdge* second) {
  KyrVqLoop* loop = first->ReturnLoop();
  if (!loop || loop->IsTouched() || face->CastToConfusedFace()) return nullptr;
  auto* bounding = KyrCachedCast<KyrSubdBoundingEdge>(first);
  if (loop->GetLocation() != KyrLocationFull || !bounding ||
      bounding->GetNextInEdgeDomainBis() != second ||
      bounding->GetPreviousInEdgeDomain() != second)
    KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingFace* owner = loop->RetrieveFace()) {
    if (owner->IsModifiable() != KyrSubdBooleanTrue) return nullptr;
    owner->UnlinkLoop(loop);
  }
  return loop;
}
}  // namespace

void KyrSubdGraph::PlaceDanglingChain(KyrSubdFace* face, KyrSubdConnector* connector,
                                      KyrSubdArrayOccurenceP* newFaces) {
  KyrSubdBar* bar = connector->_Bars[0];
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBar* opposite = bar->_Opposite;
  if (!opposite || opposite->_EndConnector != connector) KyrSubdBlockThrowInternalError();
  const int n = bar->GetEdgeCount();
  if (n == 0 || opposite->GetEdgeCount() != n) KyrSubdBlockThrowInternalError();
  KyrSubdFace* around = nullptr;
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* first = bar->GetEdge(i);
    KyrSubdEdge* second = opposite->GetEdge(n - 1 - i);
    if (!first || !second) KyrSubdBlockThrowInternalError();
    const int firstOrientation = bar->GetEdgeOrientation(first);
    const int secondOrientation = opposite->GetEdgeOrientation(second);
    KyrVqLoop* loop = n == 1 ? TakeLoopOfSingleEdge(first, second) : nullptr;
    if (!loop) loop = KeepLoopOfPair(face, first, second);
    if (!loop) {
      loop = face->CreateLoop();
      if (!loop) KyrSubdBlockThrowInternalError();
      loop->ExportEdgeInLoop(first, static_cast<KyrSubdBoolean>(firstOrientation));
      loop->ExportEdgeInLoop(second, static_cast<KyrSubdBoolean>(secondOrientation));
      loop->Close();
    }
    if (i == 0) around = FindFaceAroundLoop(newFaces, loop);
    if (around) around->AddInnerDomain(loop);
  }
}

KyrSubdFace* KyrSubdGraph::FindFaceAroundLoop(KyrSubdArrayOccurenceP* newFaces, KyrVqLoop* loop) {
  if (!newFaces || !loop) KyrSubdBlockThrowInternalError();
  std::vector<KyrSubdFace*> candidates;
  for (int i = 0; i < newFaces->GetCount(); ++i) {
    KyrSubdFace* face = FaceAt(newFaces, i);
    const KyrSubdPosition position = FirstLoopOf(face, 1)->MathematicalCalculatePosition(loop);
    if (position == KyrSubdPositionIn)
      candidates.push_back(face);
    else if (position != KyrSubdPositionOut && position != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
  }
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return candidates[0];
  for (KyrSubdFace* face : candidates) {
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    bool rejected = false;
    KyrVqLocatedDomains* domains = face->GetDomains();
    for (int i = 0; !rejected && domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short at = 0;
      domains->Access(i, domain, at);
      KyrVqLoop* hole = at == -1 ? KyrCachedCast<KyrVqLoop>(domain) : nullptr;
      if (!hole) continue;
      const KyrSubdPosition position = hole->MathematicalCalculatePosition(loop);
      if (position == KyrSubdPositionIn)
        rejected = true;
      else if (position != KyrSubdPositionOut)
        KyrSubdBlockThrowInternalError();
    }
    if (!rejected) return face;
  }
  return nullptr;
}

KyrSubdFace* KyrSubdGraph::FindFaceAroundVertex(KyrSubdArrayOccurenceP* newFaces,
                                                KyrVqVertexInFace* vertexInFace) {
  if (!newFaces || !vertexInFace) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrPointOnSurface* point = vertexInFace->GetPointOnSurface();
  if (!point) KyrSubdBlockThrowInternalError();
  KyrSubdFace* found = nullptr;
  for (int i = 0; i < newFaces->GetCount(); ++i) {
    KyrSubdFace* face = FaceAt(newFaces, i);
    // The geometry cache holds the p-curves of one loop: each face's outer loop gets its own,
    // or every face after the first would be positioned against the first face's loop.
    KyrSubdPath::PositionCaches caches(10);
    const KyrSubdPosition position = FirstLoopOf(face, 1)->MathematicalCalculatePosition(
        point->GetSurParam(), KyrSubdBooleanFalse, resolution, caches.edges, caches.params,
        &caches.pcurvesCache, &caches.paramsCache, nullptr);
    if (position == KyrSubdPositionIn) {
      if (found) KyrSubdBlockThrowInternalError();
      found = face;
    } else if (position != KyrSubdPositionOut) {
      KyrSubdBlockThrowInternalError();
    }
  }
  return found;
}

