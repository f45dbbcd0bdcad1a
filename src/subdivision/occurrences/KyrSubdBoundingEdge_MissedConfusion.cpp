// The confusion that the intersection missed between a bounding edge and another edge lying
// along it: the other edge's ends are brought onto this edge, a confused edge is made between
// them on this edge's p-curve and on a new model edge of its edge curve, and the other edge is
// flattened onto it.

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrSubdStatus KyrSubdBoundingEdge::CreateMissedConfusion(KyrSubdEdge* other,
                                                         KyrSubdConfusedEdge*& created) {
  created = nullptr;
  if (!IsLive(other) || !IsLive(this)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  // Every refusal comes before the other edge's ends are brought onto this edge: the container
  // body that receives the new model edge and the other edge's two extremities.
  KyrVqBody* body = parameters->_ContainerBody;
  KyrSubdBoundingVertex* otherStart = other->GetStart();
  KyrSubdBoundingVertex* otherEnd = other->GetEnd();
  if (!body || !IsLive(otherStart) || !IsLive(otherEnd)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* startModel = otherStart->GetVqVertex();
  KyrVqVertex* endModel = otherEnd->GetVqVertex();
  if (!startModel || !endModel) KyrSubdBlockThrowInternalError();

  KyrSubdStatus status = KyrSubdStatusKept;
  try {
    // The other edge's ends as intersection vertices on this edge, and the edge carrying both.
    KyrSubdIntersectionVertex* a =
        otherStart->ComputeIntersectionVertexByProjection(this, configuration);
    KyrSubdIntersectionVertex* b =
        otherEnd->ComputeIntersectionVertexByProjection(this, configuration);
    if (!a || !b) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* common = a->FindCommonCarrier(b);
    if (!common) KyrSubdBlockThrowInternalError();

    if (common != this) {
      // The ends fell on another edge: only a gap edge may carry them without an error.
      if (common->IsVE() != KyrSubdBooleanTrue) {
        if (level < KyrOrxVersionLevel_Intersection_AbusiveErrorOnEdgeConfusion_IR267025)
          KyrSubdBlockThrowInternalError();
        status = KyrSubdStatusReplaced;
      }
      return status;
    }
    // Two ends at one place: there is nothing to confuse.
    if (a->AreConfused(b, -1) == 1) return KyrSubdStatusReplaced;

    // The ends in the order of this edge's curve.
    KyrCrvParam pa;
    KyrCrvParam pb;
    a->GetParameterOnEdge(this, pa, 0);
    b->GetParameterOnEdge(this, pb, 0);
    const bool aFirst = pa.GetParam() < pb.GetParam();
    const KyrSubdBoolean relative = aFirst ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    KyrSubdIntersectionVertex* first = aFirst ? a : b;
    KyrSubdIntersectionVertex* second = aFirst ? b : a;

    KyrSubdConfusedEdge* made = new KyrSubdConfusedEdge();
    if (!IsLive(made)) KyrSubdBlockThrowInternalError();
    created = made;
    const KyrSubdBoolean material = RetrieveOriVsMaterial();
    // An end already holding the corner the new edge needs is replaced by its duplicate here;
    // otherwise its corners stay reordered until the limits are made.
    auto freeCorner = [&](KyrSubdIntersectionVertex* end, int corner) {
      if (KyrSubdVertexHasConfusionLimit(end) != KyrSubdBooleanTrue) return end;
      end->ReorderConfusionLimits(material, 1);
      KyrSubdConfusionLimitVertex* held =
          corner == 0 ? end->GetConfusionLimit0() : end->GetConfusionLimit3();
      if (!held) return end;
      KyrSubdIntersectionVertex* duplicate = end->DuplicateOnEdge(this);
      if (!IsLive(duplicate)) KyrSubdBlockThrowInternalError();
      end->ReorderConfusionLimits(material, 1);
      return duplicate;
    };
    first = freeCorner(first, 0);
    second = freeCorner(second, 3);

    made->CreateLimitVertices(RetrievePCurve(), first, second, KyrSubdBooleanTrue);
    first->ReorderConfusionLimits(material, 1);
    second->ReorderConfusionLimits(material, 1);
    KyrSubdBoundingVertex* limits[2] = {made->GetStart(), made->GetEnd()};
    KyrSubdIntersectionVertex* ends[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
      if (!IsLive(limits[k])) KyrSubdBlockThrowInternalError();
      KyrPointOnEdgeCurve* point = ends[k]->RetrievePOECOnEdge(this, 1);
      if (!point) KyrSubdBlockThrowInternalError();
      limits[k]->SetSupportPoint(point);
    }

    // The new model edge on this edge's edge curve.
    short orientation = 2;
    KyrEdgeCurve* curve = RetrieveEdgeCurve(&orientation);
    KyrVqEdge* model = body->CreateEdgeInContainer();
    if (!curve || !model) KyrSubdBlockThrowInternalError();
    model->SetGeometry(curve, orientation);
    model->LinkOccurence(made);
    made->SetOriVsClass(GetOriVsClass());
    LinkIsoDimContent(made, 0);

    // The other edge flattened onto the confused edge becomes its partner.
    KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
    if (made->GeometricalFlatten(other, KyrSubdBooleanFalse, diagnostic, nullptr)) {
      other->LinkConfusedEdge(made, relative);
      if (other->IsIE() == KyrSubdBooleanTrue)
        other->CastToIntersectionEdge()->SetContainerDimension(-1);
      startModel->BecomeTwin();
      endModel->BecomeTwin();
    } else {
      made->Destroy(nullptr);
      KyrSubdOccurence* dead = made;
      AddInGlobalGarbageCollectorOrDelete(dead);
      created = nullptr;
      if (diagnostic == KyrSubdBooleanTrue) status = KyrSubdStatusReplaced;
    }
  } catch (KyrError& caught) {
    // From the contact-error level on, a failure is shown on the model edges behind this edge
    // as an inaccurate contact.
    if (level < KyrOrxVersionLevel_Disconnect_ContactError) throw;
    RaiseAsInaccurateContact(caught, this, configuration);
  }
  return status;
}
