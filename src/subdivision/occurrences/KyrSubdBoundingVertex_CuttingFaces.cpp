// What an intersection vertex standing at a bounding vertex asks of it: the faces of a shell
// cut at the vertex, each with the vertex's surface parameter on it, and the clean-up of the
// twin data at the vertex when such an intersection vertex is released.

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrVqVertex.h"

namespace {

// The surface parameter, on `face`, of the model vertex's point: read on the p-curve of the
// first occurrence of the model vertex that bounds an edge of that face. None is 0x2000d.
KyrSurParam ParameterOnFace(KyrVqVertex* model, KyrSubdFace* face) {
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex();
    if (!vertex || !KyrSubdOccurence::IsLive(vertex)) continue;
    KyrSubdEdge* edge = vertex->GetEdge();
    if (!edge || !KyrSubdOccurence::IsLive(edge) ||
        static_cast<KyrSubdFace*>(vertex->RetrieveFace()) != face)
      continue;
    KyrPCurve* pcurve = edge->ReturnPCurve();
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    KyrCrvParam param;
    if (pcurve && point && point->GetParam(pcurve, param)) return pcurve->EvalParam(param);
  }
  KyrSubdBlockThrowInternalError();
}

}  // namespace

// The faces are those of the fan of `shell` around the vertex (ExtractFacesFromShell); the
// parameter on each comes from a boundary edge of that face ending at the model vertex.
void KyrSubdBoundingVertex::RetrieveCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                                                 KyrListPtrKyrSurParam* parameters) {
  if (!shell || !faces || !parameters) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqVertex*>(GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP fan;
  ExtractFacesFromShell(shell, nullptr, &fan);
  for (int i = 0; i < fan.GetCount(); ++i) {
    KyrSubdFace* face = fan[i];
    if (!face) KyrSubdBlockThrowInternalError();
    const KyrSurParam parameter = ParameterOnFace(model, face);
    parameters->Append(new KyrSurParam(parameter));
    faces->Add(face);
  }
}

// The twin data at the vertex, and at its twin across the cut, is released: the intersection
// vertex it names is going.
void KyrSubdBoundingVertex::CleanContainerTwins() {
  KyrSubdBoundingVertex* twin = twinData_ ? twinData_->GetTwin() : nullptr;
  CleanTwin(KyrSubdBooleanTrue);
  if (twin) twin->CleanTwin(KyrSubdBooleanTrue);
}
