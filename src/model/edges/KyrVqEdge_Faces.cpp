// The edge in the loops of faces: its side on a face, the fast test that it bounds a face, the
// turning over of one of its uses, its upward links through its engine edge curves, the
// clearing of its support occurrences and the completion work on its engine edges.

#include <iostream>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxnull.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTrace.h"
#include "KyrVqDebugTraces.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqScanData.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {
/// The loop of `subdEdge` when it is a use of its edge on `face`: an edge curve inserted in a
/// loop whose face is `face`; null otherwise.
KyrVqLoop* LoopOnFace(KyrSubdEdge* subdEdge, const KyrVqFace* face) {
  if (subdEdge->IsEC() != KyrSubdBooleanTrue || !subdEdge->IsInsertedInDomain()) return nullptr;
  KyrVqEdgeDomain* domain = subdEdge->RetrieveEdgeDomain();
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  KyrSubdBoundingFace* subdFace = loop ? loop->RetrieveFace() : nullptr;
  return subdFace && subdFace->GetVqFace() == face ? loop : nullptr;
}

/// The edge-curve use behind an upward link of an edge: the link must be an edge-curve link
/// (else the invalid upward modelling error) to a live occurrence (else a null report and null).
KyrSubdEdge* UseOfLink(KyrVqLinkType link) {
  if (link.GetKind() != KyrVqLinkType::kSubdEdge) KyrVqTopology::InvalidUpwardModelisation();
  KyrSubdEdge* use = link.GetSubdEdge();
  if (!KyrSubdOccurence::IsLive(use)) {
    KyrOrxnull();
    return nullptr;
  }
  return use;
}
}  // namespace

// Sides on faces --------------------------------------------------------------------------------

// The side combines the use's orientation in its loop (turned over for a loop reversed in its
// face), its orientation against the edge, the edge's orientation against its curve and the
// face's orientation against its surface; a use in a full loop lies inside the face (side 0).
short KyrVqEdge::GetSideVsFace(KyrSubdEdge* use, KyrVqEdgeDomain* domain, KyrVqFace* face) {
  int inDomain = use->GetOriVsEdgeDomain();
  if (domain) {
    if (domain->GetLocation() == KyrLocationFull) return 0;
    if (inDomain != KyrSubdBooleanUnset && domain->IsReversedInFace()) inDomain = -inDomain;
  }
  const int vsClass = use->GetOriVsClass();
  short side = 2;
  if (inDomain != KyrSubdBooleanUnset && vsClass != KyrSubdBooleanUnset) {
    const int product = inDomain * vsClass;
    const short own = GetGeometryOrientation();
    if (own == 1 || own == -1) {
      if (product == 1) side = own;
      if (product == -1) side = static_cast<short>(-own);
    }
  }
  if (domain && face && side != 2) {
    const short faceOrientation = face->GetGeometryOrientation();
    if (faceOrientation == -1)
      side = static_cast<short>(-side);
    else if (faceOrientation != 1)
      side = 2;
  }
  return side;
}

int KyrVqEdge::FastIsBoundaryOfTopObject(KyrVqFace* face, short* side, KyrPCurve** geometry,
                                         int stopAtFirst) {
  if (!face || !face->GetUpwardLinksBody()) return 0;
  int found = 0;
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* use = subdEdges_[i];
    if (!KyrSubdOccurence::IsLive(use)) {
      KyrOrxnull();
      return 1;
    }
    KyrVqLoop* loop = LoopOnFace(use, face);
    if (!loop) continue;
    if (++found == 2) {
      if (side) *side = 2;
      return 1;
    }
    if (side) *side = GetSideVsFace(use, loop, face);
    if (geometry) *geometry = use->ReturnPCurve();
    if (stopAtFirst) return 1;
  }
  return found;
}

void KyrVqEdge::InvertSubdEdge(KyrSubdBoundingEdge* use) {
  if (!use) return;
  KyrSubdBoundingVertex* start = use->GetStart();
  KyrSubdBoundingVertex* end = use->GetEnd();
  use->SetStart(nullptr);
  use->SetEnd(nullptr);
  use->LinkStart(end);
  use->LinkEnd(start);
  const KyrSubdBoolean vsClass = use->GetOriVsClass();
  if (vsClass == KyrSubdBooleanTrue || vsClass == KyrSubdBooleanFalse)
    use->SetOriVsClass(static_cast<KyrSubdBoolean>(-vsClass));
  const KyrSubdBoolean inDomain = use->GetOriVsEdgeDomain();
  if (inDomain == KyrSubdBooleanTrue || inDomain == KyrSubdBooleanFalse)
    use->SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(-inDomain));
}

// Upward links ----------------------------------------------------------------------------------

void KyrVqEdge::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  KyrVqEdgeDomain* domain = owner ? owner->CastToEdgeDomain() : nullptr;
  if (!domain) {
    KyrOrxnull();
    return;
  }
  KyrSubdEdge* use = UseOfLink(link);
  if (!use) return;
  if (!use->IsInsertedInDomain()) InvalidUpwardModelisation();
  LinkOccurence(use);
  for (KyrSubdBoundingVertex* end : {use->GetStart(), use->GetEnd()}) {
    if (!end || end->GetEdge() != use) continue;
    if (KyrVqVertex* vertex = end->GetVqVertex()) vertex->LinkOccurence(end);
  }
}

void KyrVqEdge::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  KyrVqEdgeDomain* domain = owner ? owner->CastToEdgeDomain() : nullptr;
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (KyrSubdEdge* use = UseOfLink(link)) use->RemoveBackwardLinks();
}

void KyrVqEdge::RemoveAllUpwardLink() {
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    if (i >= subdEdges_.GetCount()) continue;
    KyrSubdEdge* use = subdEdges_[i];
    if (!KyrSubdOccurence::IsLive(use)) {
      KyrOrxnull();
      continue;
    }
    if (use->IsEC() != KyrSubdBooleanTrue || !use->IsInsertedInDomain() ||
        !use->RetrieveEdgeDomain())
      continue;
    for (KyrSubdBoundingVertex* end : {use->GetStart(), use->GetEnd()}) {
      if (!end || end->GetEdge() != use) continue;
      if (KyrVqVertex* vertex = end->GetVqVertex()) vertex->RemoveUpwardLink(end);
    }
    RemoveUpwardLink(static_cast<KyrSubdOccurence*>(use));
    if (use->CastToEdgeCurve() && use->CastToEdgeCurve()->GetAdjacentLinks())
      KyrSubdEdgeRemoveAdjacentLinks(use->CastToEdgeCurve());
  }
}

// Support occurrences and completion ------------------------------------------------------------

// An edge curve outside any edge domain only carries the edge on a support curve; it goes when
// the edge is completed. The edge keeps a guarded reference on itself meanwhile, so that losing
// its last occurrence cannot destroy it.
void KyrVqEdge::ClearGeometryOnSupport() {
  const bool guarded = HasStateBits(kReleaseGuard);
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    if (i >= subdEdges_.GetCount()) continue;
    KyrSubdEdge* use = subdEdges_[i];
    if (!KyrSubdOccurence::IsLive(use)) {
      KyrOrxnull();
      continue;
    }
    if (use->IsEC() != KyrSubdBooleanTrue || use->RetrieveEdgeDomain()) continue;
    AddRef();
    SetStateBits(kReleaseGuard);
    use->IsolateAndDelete();
    Release();
    if (!guarded) ClearStateBits(kReleaseGuard);
  }
}

// The checks come first, before anything changes. Uses resting on a p-curve found confused
// with another take that other curve as support; then the edge takes the new curve and its
// points, and the leader of its confusion class renews its macro points from them. The old
// curve leaves the factory unless the caller keeps it.
void KyrVqEdge::UpdateSimplifiedCurve(KyrEdgeCurve* curve, short orientation,
                                      KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                      int keepOldCurve, KyrSubdArrayCurveP* firstConfused,
                                      KyrSubdArrayCurveP* secondConfused) {
  KyrEdgeCurve* old = curve_;
  if (!old || old == curve) {
    KyrOrxnull();
    return;
  }
  if (IsFrozen()) KyrSubdBlockThrowInternalError();
  if (firstConfused && secondConfused) {
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* use = subdEdges_[i];
      if (!KyrSubdOccurence::IsLive(use) || use->IsEC() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      KyrCurve* support = use->GetSupportCurve();
      if (!support) KyrSubdBlockThrowInternalError(0x2000d);
      const int at = firstConfused->Find(support);
      if (at < 0) continue;
      KyrSubdBoundingEdge* bounding = use->CastToBoundingEdge();
      if (!bounding || at >= secondConfused->GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
      bounding->ChangeGeometricalSupport((*secondConfused)[at], KyrSubdBooleanTrue);
    }
  }
  SetCurve(curve, orientation);
  SetStartPointOnEdgeCurve(start, 1, 1);
  SetEndPointOnEdgeCurve(end, 1, 1);

  KyrSubdEdge* leader = RetrieveLeaderEdge();
  if (!keepOldCurve) {
    if (!KyrSubdOccurence::IsLive(leader)) {
      KyrOrxnull();
      return;
    }
    leader->UpdateMacroPoints();
    if (KyrOrxContainer* container = old->GetContainer()) container->Remove(old);
    return;
  }
  if (leader) leader->UpdateMacroPoints();
}

void KyrVqEdge::CompleteForScan(const KyrVqDOWN_DATA& record) {
  ClearGeometryOnSupport();
  const bool keepCuttings = KyrVqDebugTraces::_Cutting && KyrVqDebugTraces::_Cutting->IsActive();
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* use = subdEdges_[i];
    if (!use) KyrSubdBlockThrowInternalError(0x2000d);
    if (use->IsEC() == KyrSubdBooleanTrue && !use->RetrieveEdgeDomain())
      use->SetIsModifiable(KyrSubdBooleanFalse);
    if (!(flags_ & kFlagHiddenOccurrence) || keepCuttings || use->IsEC() == KyrSubdBooleanTrue)
      continue;
    KyrSubdBoolean representation = KyrSubdBooleanFalse;
    if (use->IsHiddenOccurence() == KyrSubdBooleanTrue &&
        use->BelongsToLyingOn(representation) != KyrSubdBooleanTrue)
      FromCuttingToLyingOn(use);
  }
  KyrOrxObject* geometries[] = {startPoint_, endPoint_, curve_};
  for (KyrOrxObject* geometry : geometries)
    if (geometry && !geometry->HasStateBits(KyrOrxObject::kFrozen1))
      geometry->SetStateBits(KyrOrxObject::kFrozen1);
  if (GetJunctionStatus() == 0 && record.topData) {
    const KyrSoftwareConfiguration* configuration = record.topData->GetSoftwareConfiguration();
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Junction_Edges") : 0;
    if (level >= KyrOrxVersionLevel_Junction_Edges &&
        KyrOrxStreamVersionOfKyrPartSaved() >= kKyrOrxStreamLevelEdgeJunction) {
      VqSetJunctionStatus(2);
      // The junction status is part of the edge's record: an incremental save writes it again.
      const KyrOrxDynObject* dyn = GetDynObject();
      if (dyn && dyn->AsksDifferenceTracking() && !HasStateBits(KyrOrxObject::kModified))
        SetDiff_Modified();
    }
  }
}

// Geometry and sides on faces -------------------------------------------------------------------

short KyrVqEdge::GetSideOnFace(KyrFace* face) {
  KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (vq && vq->GetUpwardLinksBody()) {
    for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
      KyrSubdEdge* use = subdEdges_[i];
      if (!KyrSubdOccurence::IsLive(use)) {
        KyrOrxnull();
        return 2;
      }
      if (KyrVqLoop* loop = LoopOnFace(use, vq)) return GetSideVsFace(use, loop, vq);
    }
  }
  short side = 2;
  if (IsBoundaryOfTopObject(static_cast<KyrTopology*>(face), &side, 1, nullptr, nullptr, 1) == 0)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  return side;
}

// The p-curve comes from the edge's first use on the face when the face is active in a body,
// else from one use asked of the topology base. When a side is asked and the use found lies on
// another, the topology base is asked for two uses and the one on that side is taken. A platform
// error on the way makes a null answer of orientation 2; a member not built yet goes on.
KyrPCurve* KyrVqEdge::GetGeometryOnFace(KyrFace* face, short side, short* orientation,
                                        KyrCrvParam* start, KyrCrvParam* end) {
  KyrPCurve* result = nullptr;
  try {
    short found = 2;
    KyrGeometry* geometry = nullptr;
    bool lookAgain = true;
    bool used = false;
    KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    if (vq && vq->GetUpwardLinksBody()) {
      for (int i = subdEdges_.GetCount() - 1; i >= 0 && !used; --i) {
        KyrSubdEdge* use = subdEdges_[i];
        if (!KyrSubdOccurence::IsLive(use)) {
          KyrOrxnull();
          used = true;  // the search ends here, without a curve
          break;
        }
        KyrVqLoop* loop = LoopOnFace(use, vq);
        if (!loop) continue;
        geometry = use->ReturnPCurve();
        if (side != 2) found = GetSideVsFace(use, loop, vq);
        used = true;
      }
    }
    if (!used) {
      if (IsBoundaryOfTopObject(static_cast<KyrTopology*>(face), &found, 1, nullptr, &geometry,
                                1) == 0) {
        geometry = nullptr;
        lookAgain = false;
      }
    }
    if (lookAgain && side != 2 && found != side) {
      short sides[2] = {2, 2};
      KyrGeometry* geometries[2] = {nullptr, nullptr};
      if (IsBoundaryOfTopObject(static_cast<KyrTopology*>(face), sides, 2, nullptr, geometries,
                                0) == 2) {
        for (int k = 0; k < 2; ++k) {
          if (sides[k] == side && dynamic_cast<KyrPCurve*>(geometries[k])) {
            geometry = geometries[k];
            break;
          }
        }
      }
    }
    result = dynamic_cast<KyrPCurve*>(geometry);
    if (orientation || start || end) {
      short sense = 2;
      if (result) {
        const short inCurve = curve_ ? curve_->GetOrientation(result) : 2;
        sense = static_cast<short>(inCurve * GetGeometryOrientation());
      }
      if (orientation) *orientation = sense;
      if (result) {
        KyrPointOnEdgeCurve* first = sense == -1 ? endPoint_ : startPoint_;
        KyrPointOnEdgeCurve* last = sense == -1 ? startPoint_ : endPoint_;
        if (start && first) first->GetParam(result, *start);
        if (end && last) last->GetParam(result, *end);
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    if (orientation) *orientation = 2;
    result = nullptr;
  }
  return result;
}

KyrGeometry* KyrVqEdge::GetGeometryOnCell(KyrCell* cell, short side, short* orientation) {
  if (!cell) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq || vq->GetDimension() != 2)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  return GetGeometryOnFace(static_cast<KyrFace*>(cell), side, orientation);
}

// The curves of the edge curve are walked at every depth (a member may itself be an edge
// curve), each with its orientation in the edge curve.
KyrPCurve* KyrVqEdge::GetGeometryOnSurface(KyrSurface* surface, short* orientation) {
  KyrEdgeCurve* curve = curve_;
  if (!curve || !surface) return nullptr;
  KyrEdgeCurveIterator curves(curve);
  for (short inCurve = 1; KyrCurve* member = curves.Next(&inCurve); inCurve = 1) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(member);
    if (!pcurve || pcurve->GetSurface() != surface) continue;
    if (orientation) *orientation = static_cast<short>(inCurve * GetGeometryOrientation());
    return pcurve;
  }
  return nullptr;
}

// The use of the edge on the face side (both uses of an edge inside the face for side 0) takes
// the p-curve as its support, turns to run with the p-curve's sense in the edge curve, and its
// vertices take the given points, which also become the edge's points at the ends they stand
// for.
void KyrVqEdge::SetGeometryOnFace(KyrFace* face, short side, KyrPCurve* curve,
                                  KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  // With side 0 the first use met on the face is taken, so that its successor is the edge's
  // second use there (a side matching no use would give the last use met, whose successor is
  // another edge).
  KyrSubdBoundingEdge* uses[2] = {GetSubdEdge(face, side == 0 ? 2 : side), nullptr};
  if (!KyrSubdOccurence::IsLive(uses[0])) {
    KyrOrxnull();
    return;
  }
  if (side == 0) {
    KyrSubdBoundingEdge* second = uses[0]->GetNextInEdgeDomain();
    if (!KyrSubdOccurence::IsLive(second) || second == uses[0] || second->GetClass() != this) {
      KyrOrxnull();
      return;
    }
    uses[1] = second;
  }
  if (!curve_) KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorNoGeometry);
  for (KyrSubdBoundingEdge* use : uses) {
    if (!use) continue;
    if (use->ReturnPCurve() != curve) use->SetSupportCurve(curve);
    const short inCurve = curve_->GetOrientation(curve);
    const KyrSubdBoolean wanted = inCurve == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    if (use->GetOriVsClass() != wanted) InvertSubdEdge(use);
    const bool along = GetGeometryOrientation() * inCurve == 1;
    // `point` supports the engine vertex `vertex` of the use and becomes the point of the edge
    // curve at its start when `atCurveStart`, else at its end.
    auto place = [&](KyrPointOnEdgeCurve* point, KyrSubdBoundingVertex* vertex, bool atCurveStart) {
      if (!point) return;
      if (KyrSubdOccurence::IsLive(vertex))
        vertex->SetSupportPoint(point);
      else
        KyrOrxnull();
      if (atCurveStart)
        SetStartPointOnEdgeCurve(point, 1, 1);
      else
        SetEndPointOnEdgeCurve(point, 1, 1);
    };
    place(start, use->GetStart(), along);
    place(end, use->GetEnd(), !along);
  }
}

void KyrVqEdge::SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry) {
  if (!cell || !geometry) {
    KyrOrxnull();
    return;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  auto* pcurve = dynamic_cast<KyrPCurve*>(geometry);
  if (!vq || vq->GetDimension() != 2 || !pcurve)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  SetGeometryOnFace(static_cast<KyrFace*>(cell), side, pcurve);
}

void KyrVqEdge::SetSideOnFace(KyrFace* face, short side) {
  KyrSubdBoundingEdge* occurrence = GetSubdEdge(face, side);
  if (!KyrSubdOccurence::IsLive(occurrence)) {
    KyrOrxnull();
    return;
  }
  occurrence->SetSide(side);
}

// The occurrence of the edge on `face` for `side` (2: any side). Inside the face's own body the
// edge's occurrences are searched for an edge curve of a loop of the face; elsewhere the loops
// of the face are walked for a bounding edge of this edge. Without one on the side asked, the
// last one met on another side is the answer.
KyrSubdBoundingEdge* KyrVqEdge::GetSubdEdge(KyrFace* face, short side) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdBoundingEdge* remembered = nullptr;
  KyrVqBody* body = GetUpwardLinksBody();
  if (body && body == vqFace->GetUpwardLinksBody()) {
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* entry = subdEdges_[i];
      if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
      if (entry->IsEC() != KyrSubdBooleanTrue) continue;
      KyrVqLoop* loop = entry->ReturnLoop();
      KyrSubdBoundingFace* loopFace = loop ? loop->RetrieveFace() : nullptr;
      if (!loopFace || loopFace->GetClass() != vqFace) continue;
      KyrSubdBoundingEdge* bounding = entry->CastToBoundingEdge();
      if (side == 2 || bounding->GetSubdSide(nullptr, 0) == side) return bounding;
      remembered = bounding;
    }
    return remembered;
  }
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    KyrVqEdgeDomain* edgeDomain = domain ? domain->CastToEdgeDomain() : nullptr;
    if (!edgeDomain) continue;
    if (edgeDomain->IsCompactFirstEdge()) edgeDomain->ExpandDefinition();
    KyrSubdBoundingEdge* first = edgeDomain->GetFirstEdge();
    for (KyrSubdBoundingEdge* bounding = first; bounding;) {
      if (!KyrSubdOccurence::IsLive(bounding)) {
        KyrOrxnull();
        return nullptr;
      }
      if (bounding->GetClass() == this) {
        if (side == 2 || bounding->GetSubdSide(nullptr, 0) == side) return bounding;
        remembered = bounding;
      }
      bounding = edgeDomain->GetNextEdgeInDomain(bounding);
      if (bounding == first) break;
    }
  }
  return remembered;
}

// The edge on a support curve outside any loop: its one support occurrence (an engine edge
// curve in a wire or in no edge domain) takes the support, or is made on it with the edge's two
// points.
void KyrVqEdge::SetGeometryOnSupport(KyrPCurve* pcurve, short orientation,
                                     KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  if (!start || !end) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  if (start->GetEdgeCurve() != curve_ || end->GetEdgeCurve() != curve_)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  if (!curve_) {
    std::cerr << " *** ERROR *** You must do Edge->SetGeometry(..) "
              << "before Edge->SetGeometryOnSupport(..) " << std::endl;
    KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorNoGeometry);
  }
  KyrCurve* support = curve_;
  if (pcurve) {
    if (pcurve == static_cast<KyrCurve*>(curve_) || !curve_->HasCurve(pcurve))
      KyrSubdBlockThrowInternalError(0x2000d);
    support = pcurve;
  } else if (orientation != GetGeometryOrientation()) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  SetGeometryOrientation(orientation);
  SetStartPointOnEdgeCurve(start, 0, 1);
  SetEndPointOnEdgeCurve(end, 0, 1);

  KyrSubdBoundingEdge* found = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* use = subdEdges_[i];
    if (!use) KyrSubdBlockThrowInternalError(0x2000d);
    if (use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
    if (domain && domain->IsWire() != KyrSubdBooleanTrue) continue;
    if (found && KyrSubdOccurence::IsLive(found)) KyrSubdBlockThrowInternalError(0x2000d);
    found = use->CastToBoundingEdge();
  }
  if (found) {
    found->ChangeGeometricalSupport(support, KyrSubdBooleanFalse);
    LinkOccurence(found);
    return;
  }
  auto* occurrence = new KyrSubdEdgeCurve();
  occurrence->SetIsModifiable(KyrSubdBooleanTrue);
  occurrence->SetSupportCurve(support);
  auto* startVertex = new KyrSubdBoundingVertex(start);
  auto* endVertex = new KyrSubdBoundingVertex(end);
  if (startVertex_) startVertex_->LinkOccurence(startVertex);
  if (endVertex_) endVertex_->LinkOccurence(endVertex);
  const short inCurve = pcurve ? curve_->GetOrientation(pcurve) : 1;
  occurrence->SetOriVsClass(inCurve == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  if (inCurve * orientation == 1) {
    occurrence->LinkStart(startVertex);
    occurrence->LinkEnd(endVertex);
  } else {
    occurrence->LinkStart(endVertex);
    occurrence->LinkEnd(startVertex);
  }
  LinkOccurence(occurrence);
}

namespace {

// One step from the edge's occurrence on the face side along its loop, forwards for the next
// edge or backwards for the previous one, in the sense the loop runs on the face: against it
// when the loop is reversed in its face, and once more against it when the face runs against
// its surface. An open loop gives no edge and, at its first edge, the side 2.
void StepInLoop(KyrVqEdge& self, short side, KyrFace* face, bool next, KyrEdge*& edge,
                short* outSide) {
  KyrSubdBoundingEdge* occurrence = self.GetSubdEdge(face, side);
  if (!occurrence) return;
  KyrVqLoop* loop = occurrence->RetrieveLoop();
  if (!loop) {
    KyrOrxnull();
    return;
  }
  const bool inside = loop->GetLocation() == 2;
  short sense = inside ? 0 : (loop->IsReversedInFace() ? -1 : 1);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (vqFace && vqFace->GetGeometryOrientation() == -1) sense = static_cast<short>(-sense);
  if (sense == 0) KyrSubdBlockThrowInternalError();
  const bool forwards = (sense == 1) == next;
  KyrSubdBoundingEdge* step =
      forwards ? occurrence->GetNextInEdgeDomain() : occurrence->GetPreviousInEdgeDomain();
  if (!loop->IsClosed()) {
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    edge = nullptr;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (outSide && (next ? step == first : occurrence == first)) *outSide = 2;
    return;
  }
  if (!KyrSubdOccurence::IsLive(step)) {
    KyrOrxnull();
    return;
  }
  if (outSide) *outSide = inside ? 0 : step->GetSubdSide(nullptr, 0);
  KyrVqCell* cell = step->GetClass();
  edge = cell ? static_cast<KyrEdge*>(cell->GetInterface()) : nullptr;
}

}  // namespace

void KyrVqEdge::GetNextInLoop(short side, KyrFace* face, KyrEdge*& edge, short* nextSide) {
  StepInLoop(*this, side, face, true, edge, nextSide);
}

void KyrVqEdge::GetPreviousInLoop(short side, KyrFace* face, KyrEdge*& edge, short* previousSide) {
  StepInLoop(*this, side, face, false, edge, previousSide);
}
