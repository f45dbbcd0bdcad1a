// Destruction of an intersection vertex with what it alone holds, and the take-over of the
// bounding links of another vertex.

#include <algorithm>
#include <cstdio>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Callers run Destroy first and then hand the occurrence over here; the pointer must not be used
// afterwards, since the object may already be deleted.
void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Null stands for three cases alike: no vertex, a vertex that is not a bounding vertex, or a
// bounding vertex without twin data. Callers therefore need a single test.
KyrSubdTwinVertexData* TwinDataOf(KyrSubdVertex* vertex) {
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  return bounding ? bounding->GetTwinData() : nullptr;
}
}  // namespace

// The partner dies with the vertex; bounding vertices that belong to no edge too.
void KyrSubdIntersectionVertex::Destroy(KyrSubdArrayOccurenceP*) {
  // Both directions of the link are cut before the partner is destroyed. A partner of the same
  // kind runs this very method, and with its link still set it would come back to this vertex and
  // destroy it a second time.
  if (KyrSubdVertex* partner = interLink_) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    SetInterLink(nullptr);
    // A partner that is not an intersection vertex holds its back link as a twin, so that is what
    // gets cleared.
    if (KyrSubdIntersectionVertex* iv = partner->CastToIntersectionVertex())
      iv->SetInterLink(nullptr);
    else
      partner->SetTwin(nullptr);
    partner->Destroy(nullptr);
    Collect(partner);
  }
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    if (!link) continue;
    if (!IsLive(link)) KyrSubdBlockThrowInternalError();
    // A bounding vertex answers the modifiable state of its edge; one without an edge lies in no
    // domain that could be frozen, and it is the one destroyed below: it is not asked.
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    if ((!bounding || bounding->GetEdge()) && link->IsModifiable() == KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    // The link is dropped before the bounding vertex may be destroyed below, so this vertex never
    // holds a pointer to a dead one.
    ClearBoundingLink(side);
    // The twin data is reset only if it names this vertex; an entry that names another
    // intersection vertex stays as it is.
    if (KyrSubdTwinVertexData* data = TwinDataOf(link))
      if (data->GetInter() == this) data->SetInter(nullptr);
    // A bounding vertex that has an edge is only unlinked and lives on with that edge.
    if (bounding && !bounding->GetEdge()) {
      link->Destroy(nullptr);
      Collect(link);
    }
  }
  if (projectionData_) DestroyProjectionData();
  RemoveAssociatedGeometry();
  Isolate();
}

// Empties the array and destroys the confused edge behind each record. The array object itself
// stays in place with count 0, so a second call finds nothing to do.
void KyrSubdIntersectionVertex::DestroyProjectionData() {
  if (!projectionData_) return;
  // Each record leaves the array before its datum goes: a datum that still named this vertex as
  // its projection would unlink (and delete) the record itself while it is being destroyed.
  while (projectionData_->GetCount() > 0) {
    KyrSubdProjectionData* record = (*projectionData_)[0];
    projectionData_->RemoveByIndex(0);
    if (!record) KyrSubdBlockThrowInternalError();
    // The confused edge is read out first because the record that leads to it is deleted on the
    // next line.
    KyrSubdOccurence* confused = record->GetConfusedEdge();
    delete record;
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    if (KyrSubdConfusedEdge* datum = confused->CastToConfusedEdge())
      if (datum->GetProjectionResult() == this) datum->SetProjectionResult(nullptr);
    confused->Destroy(nullptr);
    Collect(confused);
  }
}

// Fills only the free sides of this vertex. If both are taken it returns at once and the other
// vertex keeps everything. Links are moved, not shared: a link taken here is cleared on the other
// vertex.
void KyrSubdIntersectionVertex::TakeOverLinks(KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (startBounding_ && endBounding_) return;
  bool moved = false;
  // Answers false and leaves the target untouched if the other vertex has no link on that side. On
  // success the twin data of the link is redirected to this vertex, so that the link and its back
  // pointer keep agreeing.
  auto take = [&](KyrSubdVertex*& into, int from) {
    KyrSubdVertex* link = other->GetBoundingLink(from);
    if (!link) return false;
    into = link;
    other->ClearBoundingLink(from);
    if (KyrSubdTwinVertexData* data = TwinDataOf(link)) data->SetInter(this);
    moved = true;
    return true;
  };
  if (startBounding_) {
    // One side is free, so at most one link moves: side 1 is preferred and -1 is tried only if 1
    // is empty. If the other vertex has both, it keeps the one on side -1.
    if (!take(endBounding_, 1)) take(endBounding_, -1);
  } else if (endBounding_) {
    if (!take(startBounding_, 1)) take(startBounding_, -1);
  } else {
    // With both sides free the links keep their places, 1 to start and -1 to end; either may be
    // missing.
    take(startBounding_, 1);
    take(endBounding_, -1);
  }
  // If nothing moved, the inter link of this vertex is left alone.
  if (moved) ReleaseInterLink();
}

// ---- Dump of a cutting
// ---------------------------------------------------------------------------

namespace {
// A tri-state as the dumps print it: 1 and -1 as stored, 2 for another positive code, 0 for 0.
int Normalised(KyrSubdBoolean state) {
  const int code = static_cast<int>(state);
  if (code == 1 || code == -1 || code == 0) return code;
  // A code of 5 prints as 2, while a negative code such as -3 passes unchanged.
  return code > 0 ? 2 : code;
}
}  // namespace

// Writes one line for this vertex. The carrier is checked before any output, so a failure there
// leaves no partial line. With model vertex 12 on the start of edge 7, at vertex 5, the line
// begins "[12]-(" and its location part reads "S[5]->Edge[7], ". A missing model vertex or model
// edge prints as tag 0.
void KyrSubdIntersectionVertex::DumpCutting(const char* prefix) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrVqVertex* model = GetVqVertex();
  char address[32];
  std::snprintf(address, sizeof(address), "%p", static_cast<void*>(this));
  const bool onVertex = GetIsoDimContainer() == KyrSubdBooleanTrue;
  KyrSubdEdge* carrier = GetCarrier();
  if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* modelEdge = carrier->GetVqEdge();
  const int edgeTag = modelEdge ? modelEdge->GetTag() : 0;
  out << (prefix ? prefix : "") << "[" << (model ? model->GetTag() : 0) << "]-(" << address
      << "), IsoDim=" << (onVertex ? 1 : -1)
      << ", SolPt=" << (IsPointSolution() == KyrSubdBooleanTrue ? 1 : -1)
      << (report_ ? ", Reported=Y" : ", Reported=N")
      << ", MultiConfused=" << Normalised(GetMultiConfused())
      << ", Mixed=" << Normalised(GetMixed())
      << ", PotentialMissing=" << Normalised(GetPotentialMissing()) << ", sur ";
  if (onVertex) {
    const int side = GetEndSide();
    if (side == -1) out << "S[";
    if (side == 1) out << "E[";
    KyrVqCell* vertex = container_ ? container_->GetClass() : nullptr;
    out << (vertex ? vertex->GetTag() : 0) << "]->";
  }
  out << "Edge[" << edgeTag << "], ";
  PrintPoint("");
  out << "\n";
}

// The copy takes the cutting data, the sign, the side positions and the tri-states of this
// vertex, becomes an occurrence of `reference` and a content of this vertex's container; it is
// never lying on. Everything it needs is checked before it is made, so a refusal leaves nothing.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::DuplicateOnReference(KyrVqVertex* reference) {
  if (!reference || IsLyingOn() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* points = dynamic_cast<KyrMacroPoint*>(reference->GetGeometry());
  if (!points) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = container_;
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  const int dimension = GetContainerDimension();
  KyrPoint* point = GetSupportPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  // This value survives only for dimension 2; the cases for 0 and 1 replace it.
  int location = GetCuttingKind();
  KyrSubdEdge* edge = nullptr;
  switch (dimension) {
    case 0: {
      KyrSubdBoundingVertex* vertex = container->CastToBoundingVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean orientation = vertex->GetOriVsEdge();
      // The orientation of the bounding vertex against its edge must be decided: true gives 1,
      // false gives 2, and any other state is refused.
      if (orientation == KyrSubdBooleanTrue) location = 1;
      else if (orientation == KyrSubdBooleanFalse) location = 2;
      else KyrSubdBlockThrowInternalError();
      // A null edge is accepted here; the curve check and the face update further down are then
      // skipped.
      edge = vertex->GetEdge();
      break;
    }
    case 1:
      edge = container->CastToEdge();
      if (!edge || (edge->IsIE() != KyrSubdBooleanTrue && edge->IsCLE() != KyrSubdBooleanTrue &&
                    edge->IsEC() != KyrSubdBooleanTrue && edge->IsCE() != KyrSubdBooleanTrue))
        KyrSubdBlockThrowInternalError();
      location = 7;
      break;
    case 2:
      break;
    default:
      KyrSubdBlockThrowInternalError();
  }
  if (edge) {
    // The copy rests on the curve of its carrier.
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point);
    KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(nullptr);
    // The comparison is by identity: the support point must refer to the very curve object the
    // edge returns.
    if (!onCurve || !curve || onCurve->GetEdgeCurve() != curve) KyrSubdBlockThrowInternalError();
  }

  auto* copy = new KyrSubdIntersectionVertex();
  // For dimensions 0 and 1 the kind passed here is 8, and the final one (1, 2 or 7) is set after
  // the copy is linked to its container. For dimension 2 the vertex's own kind is passed directly,
  // with no pcurve.
  copy->SetCuttingData(point, dimension == 0 || dimension == 1 ? pcurve_ : nullptr,
                       GetCrossing(), dimension == 2 ? location : 8, copy->GetOrigin());
  copy->SetTopoStatus(GetTopoStatus());
  copy->SetSign(GetSign());
  copy->SetPositions(GetBeforeBefore(), GetBeforeAfter(), GetAfterBefore(), GetAfterAfter());
  copy->SetLyingOn(KyrSubdBooleanFalse);
  copy->SetCoincidence(GetCoincidence());
  copy->SetMultiConfused(GetMultiConfused());

  // The copy shares its support point with this vertex, and the same point joins the macro point
  // of the reference. This is why a reference with any other geometry is refused at the start.
  points->AddPoint(point);
  reference->LinkOccurence(copy);
  switch (dimension) {
    case 0:
      container->LinkIsoDimContent(copy, 0);
      copy->SetCuttingKind(location);
      break;
    case 1:
      container->LinkLowerDimContent(copy, 0);
      copy->SetCuttingKind(location);
      break;
    default:
      container->LinkLower2DimContent(copy, 0);
      break;
  }
  if (edge && GetMultiConfused() == KyrSubdBooleanTrue)
    if (KyrSubdBoundingFace* face = container->RetrieveFace()) face->UpdateFlattened(1);
  return copy;
}

// The answer is true once one cell is the model vertex itself or a vertex to which a common curve
// can be computed; no later cell turns it back to false. The loop still visits all cells, so a
// null entry throws even after a match.
KyrSubdBoolean KyrSubdIntersectionVertex::GeometricValidationForAutocheck(
    KyrSubdArrayVqCellP* cells) {
  const int level = LevelOf("AutoCheck_GeometricValidationForIV");
  if (level < KyrOrxVersionLevel_AutoCheck_GeometricValidationForIV) return KyrSubdBooleanFalse;
  if (!cells) return KyrSubdBooleanFalse;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  // The check needs a pair: the partner must be an intersection vertex of the same model vertex.
  if (!partner || partner->GetVqVertex() != model) return KyrSubdBooleanFalse;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < cells->GetCount(); ++i) {
    KyrVqCell* cell = (*cells)[i];
    if (!cell) KyrSubdBlockThrowInternalError();
    if (cell == model) {
      answer = KyrSubdBooleanTrue;
      continue;
    }
    KyrVqVertex* other = cell->CastToVertex();
    if (!other) continue;
    // The stretches from the pair to the other vertex, on both carriers, must be one curve.
    const double tolerance = std::max(GetFactoryResolution(), other->ComputeGap());
    KyrCrvParam mine, its;
    GetCurveParameter(mine);
    partner->GetCurveParameter(its);
    KyrPCurve* curve = GetCheckedPCurve();
    KyrPCurve* otherCurve = partner->GetCheckedPCurve();
    if (!curve || !otherCurve) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* a = container_;
    KyrSubdOccurence* b = partner->container_;
    KyrCrvParam towardsA, towardsB;
    // The far ends come either from two EC edges, through their end at the other vertex, or from
    // two bounding vertices directly. A mixed pair, or a missing container, skips the cell.
    if (a && b && a->IsEC() == KyrSubdBooleanTrue && b->IsEC() == KyrSubdBooleanTrue) {
      const auto endOf = [other](KyrSubdEdge* edge) -> KyrSubdBoundingVertex* {
        // The start is tested first, so it is the one used if both ends belong to the other
        // vertex.
        for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
          if (end && end->GetClass() == other) return end;
        return nullptr;
      };
      KyrSubdBoundingVertex* endA = endOf(a->CastToEdge());
      KyrSubdBoundingVertex* endB = endOf(b->CastToEdge());
      if (!endA || !endB) continue;
      endA->GetParamOnCurve(towardsA);
      endB->GetParamOnCurve(towardsB);
    } else if (a && b && a->CastToBoundingVertex() && b->CastToBoundingVertex()) {
      a->CastToBoundingVertex()->GetParamOnCurve(towardsA);
      b->CastToBoundingVertex()->GetParamOnCurve(towardsB);
    } else {
      continue;
    }
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrEdgeCurveComputationCx2* computation = KyrCreateEdgeCurveComputation(
        GetFactory(), parameters ? parameters->_SoftwareConfiguration : nullptr, curve,
        otherCurve);
    // The operator is released by Remove at the end of each round, also when Run throws.
    struct Release {
      KyrEdgeCurveComputationCx2* op;
      ~Release() { op->Remove(); }
    } release{computation};
    computation->SetTolerance(tolerance);
    computation->SetDegenerated(1);
    // The limits come in pairs, in the order the curves were given at creation: mine to towardsA
    // on the first, its to towardsB on the second.
    computation->SetLimits(mine, towardsA, its, towardsB);
    computation->Run();
    // The resulting curve is only tested for existence; nothing here keeps it.
    if (computation->GetEdgeCurve()) answer = KyrSubdBooleanTrue;
  }
  return answer;
}
