// Services of the toolbox on faces taking part in a subdivision: their mutual splitting, the
// intersection skin that holds a face, and the fold of two faces of a shell along an edge curve.

#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"

namespace {

// The model face of the engine occurrence `occurrence`, null when it has none.
KyrFace* ModelFaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* model = occurrence ? occurrence->GetClass() : nullptr;
  return model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
}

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

// Cuts the engine faces of `first` and `second` by each other with the simplified compatible
// treatment, in a session of its own under the toolbox's settings: the pieces of the first face
// only, of the second only and those both share go to the three lists, in the engine's order.
void KyrTopologicalOperator::MutuallySplitFaces(KyrFace* first, KyrFace* second,
                                                KyrListPtrKyrFace& firstResults,
                                                KyrListPtrKyrFace& secondResults,
                                                KyrListPtrKyrFace& commonResults) {
  KyrBody* creation = GetCreationBody();
  if (!creation || !first || !second) KyrSubdBlockThrowInternalError();
  KyrTopRunInToolboxSession(KyrSubdBooleanTrue, nullptr, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = KyrOrxTopologyImpl::GetImplementVqBody(creation);
    parameters->_Journal = GetJournal();
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    KyrVqFace* vqFirst = KyrOrxTopologyImpl::GetImplementVqFace(first);
    KyrVqFace* vqSecond = KyrOrxTopologyImpl::GetImplementVqFace(second);
    if (!vqFirst || !vqSecond) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* occurrence = vqFirst->GetSubdFace();
    KyrSubdOccurence* other = vqSecond->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP onlyFirst(4), onlySecond(4), common(4);
    occurrence->SimplifiedCompatible(&other, &onlyFirst, &onlySecond, &common, KyrSubdBooleanUnset);
    for (int i = 0; i < onlyFirst.GetCount(); ++i) firstResults.Append(ModelFaceOf(onlyFirst[i]));
    for (int i = 0; i < onlySecond.GetCount(); ++i)
      secondResults.Append(ModelFaceOf(onlySecond[i]));
    for (int i = 0; i < common.GetCount(); ++i) {
      KyrFace* face = KyrSubdOccurence::IsLive(common[i]) ? ModelFaceOf(common[i]) : nullptr;
      if (!face) KyrSubdBlockThrowInternalError();
      commonResults.Append(face);
    }
  });
}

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
