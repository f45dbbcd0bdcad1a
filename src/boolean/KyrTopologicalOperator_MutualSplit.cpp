// Services of the toolbox on faces taking part in a subdivision: their mutual splitting, the
// intersection skin that holds a face, and the fold of two faces of a shell along an edge curve.

#include <memory>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqCell.h"

void KyrTopologicalOperator::MutuallySplitFaces(KyrFace*, KyrFace*, KyrListPtrKyrFace&,
                                                KyrListPtrKyrFace&, KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::MutuallySplitFaces");
}

namespace {

// The position code of a skin's position: inside and outside swap their signs (the side of the
// other operand seen from the face), the boundary is 0, anything else 10.
short PropagationCode(int position) {
  switch (position) {
    case KyrSubdPositionIn:
      return -1;
    case KyrSubdPositionOut:
      return 1;
    case KyrSubdPositionBoundary:
      return 0;
    default:
      return 10;
  }
}

}  // namespace

// Reads the skin of the face's engine face: its faces' model interfaces and, when asked, the
// model edges of its scar. The arrays are only handed over once complete, so that an internal
// error met on the way leaks nothing.
KyrFace** KyrTopologicalOperator::GetPropagationResult(KyrFace* face, int& nbFaces, short* position,
                                                       int* nbEdges, KyrEdge*** edges) {
  if (nbEdges) *nbEdges = 0;
  if (edges) *edges = nullptr;
  int value = KyrSubdPositionUnset;
  std::unique_ptr<KyrFace*[]> faces;
  KyrSubdBoundingFace* engineFace = face ? KyrSubdBoundingFace::RetrieveFromFace(face) : nullptr;
  KyrSubdIntersectionSkin* skin =
      KyrSubdOccurence::IsLive(engineFace) ? engineFace->GetShared() : nullptr;
  if (KyrSubdOccurence::IsLive(skin)) {
    value = skin->GetPosition();
    KyrSubdArrayBoundingFaceP& skinFaces = skin->GetSharedFaces();
    const int count = skinFaces.GetCount();
    faces.reset(new KyrFace*[count > 0 ? count : 1]);
    for (int i = 0; i < count; ++i) {
      KyrSubdBoundingFace* member = skinFaces[i];
      if (!member) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqCell* model = member->GetClass();
      auto* itf = model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
      if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
      faces[i] = itf;
    }
    std::unique_ptr<KyrEdge*[]> scarEdges;
    int edgeCount = 0;
    if (nbEdges) {
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      edgeCount = scar.GetCount();
      if (edgeCount > 0 && edges) {
        scarEdges.reset(new KyrEdge*[edgeCount]);
        for (int i = 0; i < edgeCount; ++i) {
          KyrSubdEdgeCurve* curve = scar[i];
          if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
          KyrVqCell* model = curve->GetClass();
          scarEdges[i] = model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
        }
      }
    }
    nbFaces = count;
    if (nbEdges) *nbEdges = edgeCount;
    if (edges) *edges = scarEdges.release();
  }
  if (position) *position = PropagationCode(value);
  return faces.release();
}

unsigned char KyrTopologicalOperator::CheckOverlapInEdgeCurve(KyrGeoFactory*, KyrBody*,
                                                              KyrEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CheckOverlapInEdgeCurve");
}
