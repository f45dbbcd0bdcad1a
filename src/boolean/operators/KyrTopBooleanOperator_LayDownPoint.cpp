// The lay-down of a point on a face: a new vertex of the operator's body at a point of the face,
// made by the subdivision engine in a session of its own.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopCutting.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

namespace {

// The source that the member gives its refusals and the errors of its step.
constexpr const char* kSource = "KyrSubdIntersect";

// A missing argument or implementation: the engine's internal error, from this member.
[[noreturn]] void Refuse(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// The intersection vertex at `curve` of the engine edge of `edge` on `face`, with its model
// vertex, linked into that edge where its cutting kind puts it and reported on the adjacent edge
// of the edge's shell when there is one.
KyrSubdIntersectionVertex* LaidOnEdge(KyrGeoFactory* factory, KyrSubdParameters* parameters,
                                      KyrVqBody* vqBody, KyrFace* face, KyrEdge* edge,
                                      const KyrCrvParam* curve) {
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqEdge || !curve) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* engineEdge = vqEdge->GetSubdEdge(face, 2);
  if (!KyrSubdOccurence::IsLive(engineEdge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCurve* support = engineEdge->GetSupportCurve();
  KyrEdgeCurve* edgeCurve = vqEdge->GetCurve();
  if (!support || !edgeCurve) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(support, *curve, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionVertex* made =
      KyrSubdIntersectionVertex::Create(point, dynamic_cast<KyrPCurve*>(support), 9);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError(0x2000d);
  made->ClearUnsetConfusionLimits();
  // A vertex laid down by the caller is taken as redressed.
  made->SetTopoStatus(1);
  made->CreateVqVertex();
  KyrSubdBoundingVertex* start = engineEdge->GetStart();
  KyrSubdBoundingVertex* end = engineEdge->GetEnd();
  KyrPointOnEdgeCurve* from = start ? start->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* to = end ? end->RetrievePOEC() : nullptr;
  if (!from || !to) KyrSubdBlockThrowInternalError(0x2000d);
  made->SetCuttingKindOnEdge(1, 1, from, to);
  // On an edge reversed against its class, a vertex found inside or outside is placed again
  // from the extremities in the class's order.
  const int kind = made->GetCuttingKind();
  if (engineEdge->GetOriVsClass() == KyrSubdBooleanFalse && (kind == 7 || kind == 8))
    made->SetCuttingKindOnEdge(1, 1, to, from);
  made->LinkOnEdgeByKind(engineEdge);
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "LayDownPointOnFace", 0);
  KyrVqShell* shell = engineEdge->RetrieveShell();
  parameters->_CurrentShell = shell;
  KyrSubdEdge* adjacent = shell ? engineEdge->GetAdjacentEdge(shell, 1) : nullptr;
  auto* neighbour = dynamic_cast<KyrSubdBoundingEdge*>(adjacent);
  if (KyrSubdOccurence::IsLive(neighbour)) neighbour->ReportOnEdgeCurve(made, engineEdge);
  return made;
}

}  // namespace

void KyrTopBooleanOperator::LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face,
                                               const KyrCrvParam* curve, KyrEdge* edge,
                                               KyrBody* body, KyrVertex*& vertex) {
  vertex = nullptr;
  if (!face || !body) Refuse(__LINE__);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vqFace || !vqBody) Refuse(__LINE__);
  KyrBody* active = GetCreationBody();
  KyrVqBody* vqActive = active ? KyrOrxTopologyImpl::GetImplementVqBody(active) : nullptr;
  if (!vqActive) Refuse(__LINE__);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Refuse(__LINE__);

  auto step = [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdGarbageCollector* collector = nullptr;
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    auto dropCollector = [&]() {
      if (!collector) return;
      parameters->_GarbageCollector = nullptr;
      collector->Flush();
      delete collector;
      collector = nullptr;
    };
    try {
      parameters->_ContainerBody = vqActive;
      parameters->_Journal = GetJournal();
      if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
      if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
      parameters->SetConfiguration(GetConfig());

      KyrSubdFaceSurface* engineFace = vqFace->GetSubdFace();
      if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionVertex* made = nullptr;
      if (edge) {
        made = LaidOnEdge(factory, parameters, vqBody, face, edge, curve);
      } else {
        KyrSurface* support = vqFace->GetSurface();
        if (!support) KyrSubdBlockThrowInternalError(0x2000d);
        KyrPointOnSurface* point = factory->CreatePointOnSurface(support, surface);
        made = KyrSubdCoupling::CreateIntersectionVertex(point);
        // A vertex in a face lies two dimensions below it.
        if (made) engineFace->LinkLower2DimContent(made, 0);
      }
      if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqCell* cell = made->GetClass();
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertexInVolume* domain = vqActive->CreateVertexInVolumeInContainer();
      if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
      vqActive->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
      domain->AddCellImpl(model, 1);
      vertex = static_cast<KyrVertex*>(model->GetInterface());
      KyrTopCutting::DesactivateCutting(active);
    } catch (...) {
      dropCollector();
      throw;
    }
    dropCollector();
  };
  // An error of the step goes on under this source and the member's line.
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, step);
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, __LINE__);
    throw;
  }
}
