// The choice between a boundary skin's face and the other operand's face that lies on the same
// surface piece: the neighbours of the face across its edges vote for the surface they continue.

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// The support surface of the face that stands for `face` in its skin's equivalent faces, when
// that skin holds some and the face is alive; null otherwise.
KyrSurface* EquivalentSurfaceOf(KyrSubdBoundingFace* face) {
  KyrSubdIntersectionSkin* skin = face->GetShared();
  if (!KyrSubdOccurence::IsLive(skin) || skin->GetEquivalentFaces().GetCount() == 0)
    return nullptr;
  if (skin->GetEquivalentFaces().GetCount() != skin->GetSharedFaces().GetCount())
    KyrSubdBlockThrowInternalError();
  const int index = skin->GetSharedFaces().Find(face);
  if (index < 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* equivalent = skin->GetEquivalentFaces()[index];
  return KyrSubdOccurence::IsLive(equivalent) ? equivalent->RetrieveSurface() : nullptr;
}

// The engine edges of a model edge beyond two are allowed only as edge curves that no shell
// holds on either side (from the optimising level on).
bool CountsAsManifold(KyrVqEdge* cell, int level) {
  KyrSubdArrayMemEdgeP& uses = cell->GetSubdEdges();
  if (uses.GetCount() <= 2) return true;
  static KyrReadOnce<int> optimise;
  const int threshold =
      optimise.Get([] { return KyrSubdBooleanThresholdLevel("OptimizeSimplifForNonManifEdge"); });
  if (level < threshold) return false;
  int shellLess = 0;
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (!use || use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqShell* one = nullptr;
    KyrVqShell* two = nullptr;
    use->RetrieveShells(one, two);
    if (!one && !two) ++shellLess;
  }
  return shellLess + 2 == uses.GetCount();
}

}  // namespace

void KyrSubdIntersectionSkin::ResolveEquivalentFaces(KyrVqShell* shell) {
  if (_EquivalentFaces.GetCount() == 0) return;
  const int level = KyrSubdGraphGeneralLevel();
  static KyrReadOnce<int> multiFace;
  const int multiFaceLevel = multiFace.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_AllowMultiFaceBoundarySkins");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins : forced;
  });
  if (_SharedFaces.GetCount() > 1 && level < multiFaceLevel) KyrSubdBlockThrowInternalError();
  if (_SharedFaces.GetCount() != _EquivalentFaces.GetCount()) KyrSubdBlockThrowInternalError();

  std::vector<KyrSubdBoundingFace*> faces;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) faces.push_back(_SharedFaces[i]);
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
    KyrSubdBoundingFace* equivalent = _EquivalentFaces[i];
    KyrSubdBoundingFace* face = faces[i];
    if (!equivalent || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrSurface* own = face->RetrieveSurface();
    KyrSurface* other = equivalent->RetrieveSurface();
    int onOwn = 0;
    int onOther = 0;
    KyrSubdArrayVqEdgeP scarClasses;

    KyrSubdArrayBoundingEdgeP edges(10);
    face->ComputeEdges(edges);
    if (edges.GetCount() == 0) KyrOrxnull(__FILE__, __LINE__);
    for (int k = 0; k < edges.GetCount(); ++k) {
      KyrSubdBoundingEdge* edge = edges[k];
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      KyrVqEdge* cell = edge->GetVqEdge();
      if (!cell) KyrSubdBlockThrowInternalError();
      if (_Scar.Find(edge->CastToEdgeCurve()) >= 0) scarClasses.Add(cell);
      // A non-manifold edge leaves the face where it is.
      if (!CountsAsManifold(cell, level)) {
        onOther = 0;
        break;
      }
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
      KyrSubdBoundingFace* neighbour =
          KyrSubdOccurence::IsLive(adjacent) ? adjacent->RetrieveFace() : nullptr;
      if (!KyrSubdOccurence::IsLive(neighbour) ||
          neighbour->IsInShell(shell, KyrSubdBooleanTrue) != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      KyrSurface* continued = neighbour->RetrieveSurface();
      KyrSurface* equivalentOfNeighbour = EquivalentSurfaceOf(neighbour);
      if (continued == own || (equivalentOfNeighbour && equivalentOfNeighbour == own))
        ++onOwn;
      else if (continued == other || (equivalentOfNeighbour && equivalentOfNeighbour == other))
        ++onOther;
    }

    if (onOther <= onOwn) {
      face->SetOriVsClass(KyrSubdBooleanUnset);
      equivalent->IsolateAndDelete();
      _EquivalentFaces[i] = nullptr;
      continue;
    }
    KYR_NOT_YET_BUILT(
        "KyrSubdIntersectionSkin::ResolveEquivalentFaces (the equivalent face takes the face's "
        "place in the shells)");
  }
  _EquivalentFaces.Reset();
}
