// The steps of the homogenisation of a face's cuttings that deal with its confused faces: the
// cuttings ending inside them, the cutting of the confused faces by the cuttings, and the
// contact of two confused faces.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"

// A cutting leaves the set as soon as one of its two ends lies strictly inside one of the
// confused faces; it stays on the face.
void KyrSubdFace::RemoveCuttingsInConfusedFaces(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP* edges,
                                                KyrSubdArrayFaceP* faces) {
  if (!edges || !faces) return;
  const double resolution = GetFactoryResolution();
  KyrSurParam parameter;
  KyrSubdArrayBoundingEdgeP metEdges(2);
  KyrSubdArrayCrvParam metParams(2);
  for (int m = 0; m < edges->GetCount();) {
    KyrSubdIntersectionEdge* edge = (*edges)[m];
    if (!edge) KyrSubdBlockThrowInternalError();
    bool inside = false;
    for (KyrSubdVertex* vertex : {static_cast<KyrSubdVertex*>(edge->GetStart()),
                                  static_cast<KyrSubdVertex*>(edge->GetEnd())}) {
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->ComputeSurParam(parameter);
      for (int k = 0; k < faces->GetCount(); ++k) {
        KyrSubdFace* face = (*faces)[k];
        if (!face) KyrSubdBlockThrowInternalError();
        const KyrSubdPosition position = face->MathematicalCalculatePosition(
            parameter, KyrSubdBooleanFalse, resolution, &metEdges, &metParams, nullptr, nullptr);
        if (position == KyrSubdPositionIn) {
          inside = true;
          break;
        }
      }
    }
    if (inside)
      edges->RemoveByIndex(m);
    else
      ++m;
  }
}

KyrSubdBoolean KyrSubdFace::HomogenizeConfusedFaces(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP*,
                                                    KyrSubdArrayFaceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HomogenizeConfusedFaces");
}

void KyrSubdFace::CheckConfusedFacesContact(KyrSubdFace*, KyrSubdArrayFaceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckConfusedFacesContact");
}

void KyrSubdFace::DetectMissingFlattening(KyrSubdArrayFaceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectMissingFlattening");
}

void KyrSubdFace::LinkCuttingToModelEdge(KyrVqEdge*, KyrSubdIntersectionEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::LinkCuttingToModelEdge");
}
