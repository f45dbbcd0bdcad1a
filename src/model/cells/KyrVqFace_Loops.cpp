// The face with its loops: loops entering the face, the area over them, turning the face over,
// and edges entering or leaving its loops with their p-curves.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrLocation.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

// Domains ---------------------------------------------------------------------------------------

// A loop goes to the engine face with the orientation its reversed flag gives: the engine face
// stores its location and reversed mark again and links it into the located domains.
void KyrVqFace::AddDomain(KyrDomain* domainItf, short) {
  CheckFreeze("FaceAddDomain");
  KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domainItf);
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (domain->GetHighDimension() != 2) KYR_VQ_THROW_MODEL_ERROR(0x20003);
  const short location = domain->GetLocation();
  if (location == KyrLocationIn3DSpace)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
  if (KyrVqLoop* loop = domain->GetDimension() == 1 ? domain->CastToLoop() : nullptr) {
    const short orientation = location == KyrLocationFull ? 0 : (loop->IsReversedInFace() ? -1 : 1);
    if (!subdFace_) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
    if (location == KyrLocationOuter)
      subdFace_->AddInnerLoop(loop, orientation);
    else if (location == KyrLocationFull)
      subdFace_->AddOuterLoop(loop);
    else
      subdFace_->AddLoop(loop, orientation);
    return;
  }
  if (domain->GetDimension() == 0) {
    if (location != KyrLocationFull)
      KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
    KyrVqLocatedDomains* domains = GetDomains();
    if (!domains) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
    domains->Add(domain, KyrLocationFull, 1);
    return;
  }
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
}

// The located domains of the engine face link what enters them into the face; a loop learns its
// owning engine face from that link.
void KyrVqFace::AddDomainImpl(KyrVqDomain* domain, short location) {
  KyrVqCell::AddDomainImpl(domain, location);
}

// Area ------------------------------------------------------------------------------------------

double KyrVqFace::CalcArea() {
  const KyrVqLocatedDomains* domains = GetDomains();
  double area = 0.0;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) area += loop->CalcArea();
  }
  return area;
}

// Orientation -----------------------------------------------------------------------------------

// Turning the face over inverts each of its loops, so that every edge keeps its side on the
// face, and turns the face over in its shells and in its shared skin.
void KyrVqFace::SetGeometryOrientation(short orientation) {
  if (!KyrSubdOccurence::IsLive(subdFace_)) KyrOrxnull();
  CheckFreeze("FaceSetGeometryOrientation");
  if (orientation != 1 && orientation != -1)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
  if (orientation == orientation_) return;
  if (!subdFace_) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain && domain->GetDimension() == 1 && domain->GetHighDimension() == 2) domain->Invert();
  }
  InvertAllUpwardLinks();
  if (subdFace_->GetShared()) {
    const KyrSubdBoolean shared = subdFace_->GetOriVsShared();
    if (shared == 1 || shared == -1)
      subdFace_->SetOriVsShared(static_cast<KyrSubdBoolean>(-shared));
  }
  orientation_ = orientation;
}

// Bounding cells --------------------------------------------------------------------------------

void KyrVqFace::AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain,
                                    KyrGeometry* geometry) {
  if (!cell || !domain) {
    KyrOrxnull();
    return;
  }
  CheckFreeze("FaceAddBoundingCell");
  const short dimension = cell->GetDimension();
  if (dimension != 0 && dimension != 1)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  if (domain->GetHighDimension() != 2 || domain->GetDimension() != dimension)
    KYR_VQ_THROW_MODEL_ERROR(0x20003);
  if (GetUpwardLinksBody() && domain->GetUpwardLinksBody() != GetUpwardLinksBody())
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);

  if (dimension == 0) {
    if (orientation != 0) KYR_VQ_THROW_MODEL_ERROR(0x2000c);
    KyrVqVertex* vertex = cell->CastToVertex();
    KyrVqVertexInFace* isolated = domain->CastToVertexInFace();
    if (!vertex || !isolated) return;
    if (!isolated->GetVertex()) isolated->AddCellImpl(vertex, 1);
    if (auto* point = dynamic_cast<KyrPointOnSurface*>(geometry)) {
      if (point->GetSurface() != GetSurface())
        KYR_THROW(KyrTopObjInternalError(0x20009, "AddBoundingCell", "KyrVqFace"));
      isolated->SetPointOnSurface(point);
    }
    return;
  }

  KyrVqEdge* edge = cell->CastToEdge();
  KyrVqLoop* loop = domain->CastToLoop();
  if (!edge || !loop) return;
  // A p-curve on another surface is refused before the loop changes, so that a refused call
  // leaves no use behind.
  auto* pcurve = dynamic_cast<KyrPCurve*>(geometry);
  if (pcurve && subdFace_ && subdFace_->GetSupportSurface() &&
      pcurve->GetSurface() != subdFace_->GetSupportSurface())
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
  KyrSubdEdgeCurve* use = loop->AddEdgeImpl(edge, orientation);
  if (!KyrSubdOccurence::IsLive(use)) {
    KyrOrxnull();
    return;
  }
  if (!pcurve) return;
  use->SetSupportCurve(pcurve);
  // The use runs along the edge's curve; when the p-curve runs against that curve, the use is
  // turned over so that it runs along its p-curve, its side on the face unchanged.
  KyrEdgeCurve* curve = edge->GetCurve();
  const int along = curve && curve->GetOrientation(pcurve) == 1 ? 1 : -1;
  const KyrSubdBoolean s = use->GetOriVsClass();
  if (s == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(0x20006);
  const int product = s * along;
  if (product == -1)
    KyrVqEdge::InvertSubdEdge(use);
  else if (product != 1)
    KyrSubdBlockThrowInternalError(0x20006);
}

void KyrVqFace::RemoveBoundingCellImpl(KyrVqCell* cell, short, unsigned char flag) {
  CheckFreeze("FaceRemoveBoundingCell");
  if (!cell || cell->IsBeingRemoved()) {
    KyrOrxnull();
    return;
  }
  if (!cell->CastToEdge()) return;
  short orientation = 2;
  KyrDomain* holder = nullptr;
  KyrGeometry* geometry = nullptr;
  if (cell->IsBoundaryOfTopObject(static_cast<KyrTopology*>(GetInterface()), &orientation, 1,
                                  &holder, &geometry, 0) == 0 ||
      !holder)
    return;
  KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(holder);
  if (!domain) {
    KyrOrxnull();
    return;
  }
  domain->RemoveCell(static_cast<KyrCell*>(cell->GetInterface()), flag);
}
