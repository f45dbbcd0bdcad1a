// A point solution found on the boundary of its face leaves the face: it moves onto the first
// boundary edge it lies on, a new vertex of its model vertex goes onto each further edge, and
// the boundary vertices it touches take it as a content.

#include "KyrBody.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Half a degree: the angle below which two faces meet smoothly enough to keep the sign.
constexpr double kSmoothAngle = 0.0087266463;

KyrSoftwareConfiguration* SessionConfiguration() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
}

int SessionLevel(const char* name) {
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// Whether the InterLink of a vertex split onto the single boundary edge `edge` of `face` keeps
// its side positions: on a face with both shells never; on the free boundary of its only shell
// when the level allows it and the model edge has this edge as its only occurrence; across an
// adjacent face unless the junction is sharp (sharpness 1).
bool KeepsSignOnEdge(KyrSubdFaceSurface* face, KyrSubdBoundingEdge* edge, int level) {
  KyrVqShell* left = nullptr;
  KyrVqShell* right = nullptr;
  face->RetrieveShells(left, right);
  if (left && right) return false;
  KyrVqShell* shell = left ? left : right;
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
  KyrVqEdge* model = edge->GetVqEdge();
  if (!adjacent) {
    if (level < KyrSubdBoundaryOfShellThreshold() || !model) return false;
    return model->GetSubdEdgesCount() == 1;
  }
  KyrSubdBoundingFace* other = adjacent->RetrieveFace();
  if (!KyrSubdOccurence::IsLive(other) || !model) KyrSubdBlockThrowInternalError();
  KyrVqCell* mine = face->GetClass();
  KyrVqCell* its = other->GetClass();
  if (!mine || !its) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrTopData data(SessionConfiguration(), parameters ? parameters->_Journal : nullptr);
  KyrTopSharpness sharpness;
  unsigned char isStatic = 0;
  model->GetGlobalSharpness(&data, static_cast<KyrFace*>(mine->GetInterface()),
                            static_cast<KyrFace*>(its->GetInterface()), sharpness, nullptr,
                            nullptr, 1, 0, &isStatic, kSmoothAngle);
  return sharpness.sharpness != KyrTopSharpness::kSharp;
}

}  // namespace

void KyrSubdIntersectionVertex::SplitOntoBoundaryEdges(KyrSubdFaceSurface* face,
                                                       KyrSubdArrayBoundingEdgeP& edges,
                                                       KyrSubdArrayCrvParam& params,
                                                       KyrSubdArrayVertexP& vertices) {
  if (edges.GetCount() == 0 && vertices.GetCount() == 0) KyrSubdBlockThrowInternalError();
  if (params.GetCount() < edges.GetCount()) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  const int level = SessionLevel("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdBoundingEdge* edge = edges[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* modelEdge = edge->GetVqEdge();
    if (!modelEdge) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve = edge->RetrievePCurve();
    KyrPointOnEdgeCurve* point = KyrSubdEdge::BuildPOEC(modelEdge->GetCurve(), pcurve, params[i]);
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    KyrPoint* startPoint = IsLive(start) ? start->RetrievePOEC() : nullptr;
    KyrPoint* endPoint = IsLive(end) ? end->RetrievePOEC() : nullptr;

    KyrSubdIntersectionVertex* moved = this;
    if (i == 0) {
      if (partner) {
        const bool mayKeep = level >= KyrOrxVersionLevel_SplitWire_KeepSignOnSmoothEdges &&
                             GetPositionMerge() == KyrSubdBooleanFalse && edges.GetCount() == 1;
        if (!mayKeep || !KeepsSignOnEdge(face, edge, level)) partner->SetPositions(4, 4, 4, 4);
        if (partner->GetMixed() == KyrSubdBooleanTrue) {
          PropagateMultiConfused(KyrSubdBooleanTrue);
          face->UpdateFlattened(1);
        }
      }
    } else {
      moved = new KyrSubdIntersectionVertex();
      KyrSubdEdge* carrier = GetCarrier();
      KyrVqLoop* loop = IsLive(carrier) ? carrier->ReturnLoop() : nullptr;
      if (!loop || loop->GetLocation() != 2) {
        PropagateMultiConfused(KyrSubdBooleanTrue);
        face->UpdateFlattened(1);
        moved->SetMultiConfused(KyrSubdBooleanTrue);
      }
      SetCoincidence(KyrSubdBooleanTrue);
      moved->SetCoincidence(KyrSubdBooleanTrue);
      model->LinkOccurence(moved);
      if (!partner && pointOnFace_) {
        moved->SetPointOnFace(new KyrSubdPointSolutionData(
            pointOnFace_->GetFace(), pointOnFace_->GetParameter(), pointOnFace_->GetCode()));
      } else if (partner && partner->GetPositionMerge() == KyrSubdBooleanTrue) {
        moved->CreatePointOnFace(partner);
      }
    }

    // The former surface point leaves the model vertex once the vertex no longer rests on it.
    KyrPoint* former = moved->GetSupportPoint();
    if (former) former->AddRef();
    moved->SetSupportPoint(point);
    if (i == 0 && former) model->RemovePointIfUnused(former);
    if (former) former->Release();
    moved->pcurve_ = pcurve;
    moved->SetPositions(4, 4, 4, 4);
    moved->SetCuttingKindOnEdge(1, 1, startPoint, endPoint);

    switch (moved->GetCuttingKind()) {
      case 7: {
        edge->LinkLowerDimContent(moved, 0);
        auto* macro = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
        if (!model->GetPoint() || !point) KyrSubdBlockThrowInternalError();
        if (macro) macro->AddPoint(point);
        break;
      }
      case 1:
      case 2: {
        KyrSubdBoundingVertex* at = moved->GetCuttingKind() == 1 ? start : end;
        if (!IsLive(at)) KyrSubdBlockThrowInternalError();
        KyrVqCell* mine = container_ ? container_->GetClass() : nullptr;
        if (moved != this && mine && at->GetClass() == mine) {
          moved->Isolate();
          KyrSubdOccurence* dead = moved;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
          PropagateMultiConfused(KyrSubdBooleanFalse);
          face->UpdateFlattened(-1);
        } else {
          at->LinkIsoDimContent(moved, 0);
        }
        break;
      }
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdVertex* vertex = vertices[i];
    if (!vertex) KyrSubdBlockThrowInternalError();
    if (vertex != container_) vertex->LinkIsoDimContent(this, 0);
  }
}
