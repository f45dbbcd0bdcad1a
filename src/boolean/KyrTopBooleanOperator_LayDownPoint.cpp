// The lay-down of a point on a face: a new vertex of the operator's body at a point of the face,
// made by the subdivision engine in a session of its own.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

// The arguments and the creation body are resolved to implementation objects before a session is
// opened. `body` has to resolve too, but the vertex is put in the creation body. Inside the
// session the point becomes an intersection vertex, is linked to the engine face and gets a domain
// of its own. `vertex` stays null if an error occurs before its assignment.
void KyrTopBooleanOperator::LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face,
                                               const KyrCrvParam* curve, KyrEdge* edge,
                                               KyrBody* body, KyrVertex*& vertex) {
  vertex = nullptr;
  if (!face || !body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqFace || !KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* active = GetCreationBody();
  KyrVqBody* vqActive = active ? KyrOrxTopologyImpl::GetImplementVqBody(active) : nullptr;
  if (!vqActive) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    // This stays null when the session already has a collector, which is then used as it stands
    // and left in place.
    KyrSubdGarbageCollector* collector = nullptr;
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    // The parameters let go of the collector before it is flushed and deleted, so they never point
    // to a deleted object. Clearing the local pointer makes a second call do nothing.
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
      // The modes are only ever switched on here: when the operator's flag is off, the value
      // already in the parameters stands.
      if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
      if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
      parameters->SetConfiguration(GetConfig());

      KyrSubdFaceSurface* engineFace = vqFace->GetSubdFace();
      if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionVertex* made = nullptr;
      if (edge) {
        (void)curve;
        KYR_NOT_YET_BUILT("KyrTopBooleanOperator::LayDownPointOnFace (point on an edge of the face)");
      } else {
        KyrSurface* support = vqFace->GetSurface();
        if (!support) KyrSubdBlockThrowInternalError(0x2000d);
        KyrPointOnSurface* point = factory->CreatePointOnSurface(support, surface);
        made = KyrSubdCoupling::CreateIntersectionVertex(point);
        // A vertex in a face lies two dimensions below it.
        if (made) engineFace->LinkLower2DimContent(made, 0);
      }
      // `made` is still null here if no vertex came back, and the next line dereferences it, so
      // this test must come first.
      if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqCell* cell = made->GetClass();
      KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertexInVolume* domain = vqActive->CreateVertexInVolumeInContainer();
      if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
      // The body reaches the vertex through this domain: body, then domain, then cell. Without
      // both additions the vertex would exist but belong to no domain of the body.
      vqActive->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
      domain->AddCellImpl(model, 1);
      vertex = static_cast<KyrVertex*>(model->GetInterface());
      KyrTopCutting::DesactivateCutting(active);
    } catch (...) {
      // A collector made here would otherwise stay installed in the parameters after an error. The
      // bare throw passes the same error on.
      dropCollector();
      throw;
    }
    dropCollector();
  });
}
