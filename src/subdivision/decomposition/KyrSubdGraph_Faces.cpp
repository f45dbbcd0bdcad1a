#include <vector>

#include "KyrNotYetBuilt.h"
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
  KyrSubdFace* face = dynamic_cast<KyrSubdFace*>(occurrence);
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
    if (KyrVqLoop* loop = dynamic_cast<KyrVqLoop*>(domain)) return loop;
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
    KyrSubdFace* clone = dynamic_cast<KyrSubdFace*>(face->CloneSelf());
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
    if (KyrSubdGraphGeneralLevel() < threshold || mode < 0 || mode > 3) return;
  }
  if (!parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  // 3. The placing of the dangling vertices and edges waits for the loop export.
  if (_DanglingConnectors.GetCount() != 0) KYR_NOT_YET_BUILT("KyrSubdGraph::CreateFaces");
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
      KyrVqLoop* hole = at == -1 ? dynamic_cast<KyrVqLoop*>(domain) : nullptr;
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
  KyrSubdPath::PositionCaches caches(10);
  KyrSubdFace* found = nullptr;
  for (int i = 0; i < newFaces->GetCount(); ++i) {
    KyrSubdFace* face = FaceAt(newFaces, i);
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

void KyrSubdGraph::HealFaceBoundaries(KyrSubdFace*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdGraph::HealFaceBoundaries");
}
