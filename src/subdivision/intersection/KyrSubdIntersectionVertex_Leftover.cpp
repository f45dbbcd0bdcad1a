// The intersection vertex's cutting vertex and cutting face, its container's model edges and
// twins, the cell it shares with another vertex, its duplication, and the small state queries
// of the edge steps.

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurParam.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"

namespace {
// A report-done state of -1 fills the three bits 0x38 of the model edge's flag word: the edge
// is to be looked at again once its twins are cleaned.
constexpr short kReportAgain = -1;
// The kind word of a loop: dimension 1 in its dimension bits, a domain bounding a cell in its
// kind bits.
constexpr uint32_t kDimensionMask = 0x700000u;
constexpr uint32_t kDimensionOne = 0x100000u;
constexpr uint32_t kKindMask = 0x1800000u;
constexpr uint32_t kKindLoop = 0x1000000u;

void MarkReportAgain(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  edge->SetReportDone(kReportAgain);
}
}  // namespace

// ---- Cutting vertex and cutting face ----------------------------------------------------------

namespace {
// The vertex that cuts for a bounding link is the extremity standing for the link on the twin
// (`_Inter`) of the link's edge: the link itself lies on the vertex's own face, its twin on the
// face that cuts it. A link whose edge has no twin answers itself, and so does a link on an
// edge that carries none: a confusion limit edge (a corner of the first operand inside an edge
// of the second, on their shared plane, puts links there) or a virtual edge.
KyrSubdBoundingVertex* CuttingVertexOfLink(KyrSubdBoundingVertex* link) {
  KyrSubdEdge* edge = link->GetEdge();
  const bool carriesTwin = KyrSubdOccurence::IsLive(edge) && (edge->IsEC() == KyrSubdBooleanTrue ||
                                                              edge->IsIE() == KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* twin = carriesTwin ? edge->GetInter() : nullptr;
  if (!KyrSubdOccurence::IsLive(twin)) return link;
  KyrSubdBoundingVertex* corresponding = link->ComputeOriVsEdge(edge, twin);
  if (!KyrSubdOccurence::IsLive(corresponding)) KyrSubdBlockThrowInternalError();
  return corresponding;
}
}  // namespace

// A bounding link that holds the session's placeholder has no intersection vertex behind it: of
// two links the first real one is taken. Without link, the first corner limit whose counterpart
// on its confused edge's partner is known gives it.
KyrSubdBoundingVertex* KyrSubdIntersectionVertex::GetCuttingVertex() {
  KyrSubdBoundingVertex* start = KyrSubdIntersectionVertexGetBoundingVertex(this, 1);
  KyrSubdBoundingVertex* end = KyrSubdIntersectionVertexGetBoundingVertex(this, -1);
  if (start && end) return CuttingVertexOfLink(start->GetTwinInter() ? start : end);
  if (start) return CuttingVertexOfLink(start);
  if (end) return CuttingVertexOfLink(end);
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    if (KyrSubdBoundingVertex* counterpart = limit->FindCounterpart()) return counterpart;
  }
  return nullptr;
}

void KyrSubdIntersectionVertex::RetrieveACuttingFace(int mode, KyrSubdVertex*& vertex,
                                                     KyrSubdBoundingFace*& face,
                                                     KyrSurParam*& parameter) {
  vertex = nullptr;
  face = nullptr;
  parameter = nullptr;
  KyrSubdVertex* cutting = interLink_;
  if (!cutting) cutting = GetCuttingVertex();
  if (cutting) {
    vertex = cutting;
    face = cutting->RetrieveFace();
    if (face) {
      parameter = new KyrSurParam;
      cutting->ComputeSurParam(*parameter);
    }
    return;
  }
  if (pointOnFace_) {
    // The record holds the face itself, which does not answer the edge and vertex query.
    face = dynamic_cast<KyrSubdBoundingFace*>(pointOnFace_->GetFace());
    if (!face) KyrSubdBlockThrowInternalError();
    parameter = new KyrSurParam(pointOnFace_->GetParameter());
    return;
  }
  if (mode != -1) return;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdOccurence* occurrence = nullptr;
  KyrSubdFace* found = nullptr;
  KyrSurParam answer;
  model->RetrieveACuttingFace(parameters ? parameters->_CurrentShell : nullptr, occurrence, found,
                              answer);
  if (!found) return;
  face = dynamic_cast<KyrSubdBoundingFace*>(found);
  vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
  parameter = new KyrSurParam(answer);
}

// ---- Container cells --------------------------------------------------------------------------

void KyrSubdIntersectionVertex::CollectContainerEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean onVertex = GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanFalse) {
    if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
    auto* model = dynamic_cast<KyrVqEdge*>(container_->GetClass());
    MarkReportAgain(model);
    edges->FindOrAdd(model);
    return;
  }
  if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* vertex = ContainerVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    vertex->CollectContainerEdges(edges);
    return;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionVertex::CleanContainerTwins() {
  switch (GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* vertex = ContainerVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->CleanContainerTwins();
      break;
    }
    case 1: {
      if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
      auto* model = dynamic_cast<KyrVqEdge*>(container_->GetClass());
      MarkReportAgain(model);
      // The engine edge keeps no companion cell: only the model edge loses its touched mark.
      model->SetTouched(false);
      break;
    }
    case 2: {
      // A vertex in a face: the loops of the face's model face lose their touched mark.
      if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
      auto* face = dynamic_cast<KyrVqFace*>(container_->GetClass());
      const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
      for (int i = 0; domains && i < domains->Size(); ++i) {
        KyrVqDomain* domain = (*domains)[i];
        if (domain && (domain->GetKindWord() & kDimensionMask) == kDimensionOne &&
            (domain->GetKindWord() & kKindMask) == kKindLoop)
          domain->SetTouched(false);
      }
      break;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  model->CleanTwin(nullptr);
}

// ---- The cell two vertices share ------------------------------------------------------------

// The answer is the vertex's occurrence on the edge's model cell: the vertex itself when one of
// its containers stands for that cell, else the vertex made at the end of the edge that shares
// its container's cell. The scar tracks own the vertices made here and not the vertex itself.
KyrSubdOccurence* KyrSubdIntersectionVertex::FindOrLinkOnEdgeOf(KyrSubdEdge* edge,
                                                                KyrSubdIntersectionVertex** made) {
  if (!IsLive(edge) || !made) KyrSubdBlockThrowInternalError();
  *made = nullptr;
  if (FindOccurrenceOfCell(edge->GetClass())) {
    *made = this;
    return this;
  }
  KyrVqCell* cell = container_ ? container_->GetClass() : nullptr;
  if (!cell) return nullptr;
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    if (!end || end->GetClass() != cell) continue;
    // The intersection vertices placed at one bounding vertex share one model vertex: one
    // already placed at that end, or at its adjacent vertex, stands at the same point, so its
    // model vertex becomes this vertex's before the vertex is made there. This vertex's model
    // vertex is the one kept: the callers hold it across the query. A vertex standing there
    // that is twinned (`InterLink`) stands for a cut with the other operand: its model vertex
    // also lies in the twin's cell of that operand, which this link does not cut, so it is
    // left apart.
    KyrSubdIntersectionVertex* there = end->GetOtherOfClassAround(nullptr);
    if (there && !there->GetInterLink()) {
      KyrVqVertex* standing = there->GetVqVertex();
      KyrVqVertex* own = GetVqVertex();
      if (standing && own && standing != own) KyrSubdMergeVertexCells(own, standing);
    }
    *made = LinkOnEdge(this, end);
    return *made;
  }
  return nullptr;
}

KyrVqCell* KyrSubdIntersectionVertex::RetrieveCommonCell(KyrVqShell* shell,
                                                         KyrSubdIntersectionVertex* other,
                                                         KyrSubdIntersectionVertex** mine,
                                                         KyrSubdIntersectionVertex** its) {
  if (!IsLive(other) || !mine || !its) KyrSubdBlockThrowInternalError();
  *mine = this;
  *its = other;
  const KyrSubdBoolean here = GetIsoDimContainer();
  const KyrSubdBoolean there = other->GetIsoDimContainer();
  if (here == KyrSubdBooleanFalse && there == KyrSubdBooleanFalse) {
    KyrVqCell* cell = container_ ? container_->GetClass() : nullptr;
    KyrSubdOccurence* otherContainer = other->GetContainer();
    return cell && otherContainer && otherContainer->GetClass() == cell ? cell : nullptr;
  }
  if (here == KyrSubdBooleanTrue && there == KyrSubdBooleanFalse) {
    KyrSubdEdge* edge = other->GetCarrier();
    if (!edge) KyrSubdBlockThrowInternalError();
    return FindOrLinkOnEdgeOf(edge, mine) ? edge->GetClass() : nullptr;
  }
  if (here == KyrSubdBooleanFalse && there == KyrSubdBooleanTrue) {
    KyrSubdEdge* edge = GetCarrier();
    if (!edge) KyrSubdBlockThrowInternalError();
    return other->FindOrLinkOnEdgeOf(edge, its) ? edge->GetClass() : nullptr;
  }
  if (here == KyrSubdBooleanTrue && there == KyrSubdBooleanTrue) {
    KyrVqVertex* model = GetVqVertex();
    KyrVqVertex* otherModel = other->GetVqVertex();
    if (!model || !otherModel) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = model->RetrieveCommonEdge(shell, otherModel);
    return edge ? edge->GetClass() : nullptr;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Debug display ------------------------------------------------------------------------------

// The platform keeps no display attributes: the colour is not recorded.
void KyrSubdIntersectionVertex::ShowPoint(int, int, int) {
  KyrMathPoint position;
  if (KyrError* error = ComputePoint(position))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrPoint* point = factory ? factory->CreateCartesianPoint(position) : nullptr;
  if (!garbage || !point) KyrSubdBlockThrowInternalError();
  garbage->Append(point);
}

// ---- State queries of the edge steps ----------------------------------------------------------

KyrSubdBoolean KyrSubdIntersectionVertex::IsStateCodeZero() const {
  switch (GetContainerDimension()) {
    case 0:
      return KyrSubdBooleanTrue;
    case 1:
    case 2:
      return KyrSubdBooleanFalse;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// A vertex that starts a confusion along its container holds a start corner (0 or 1).
int KyrSubdIntersectionVertex::TestConfusionLimits() const {
  return GetSetConfusionLimit(0) || GetSetConfusionLimit(1) ? 1 : -1;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsDetached() {
  if (IsFree() != KyrSubdBooleanTrue || interLink_ || report_) return KyrSubdBooleanFalse;
  return IsContainedInSomeDimContents() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// ---- Duplication --------------------------------------------------------------------------------

KyrSubdOccurence* KyrSubdIntersectionVertex::Clone(KyrCloneManager& manager,
                                                   KyrOrxHashTableWithAssoc& map) {
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  if (IsLyingOn() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* vertex = new KyrSubdIntersectionVertex;
  if (!vertex) KyrSubdBlockThrowInternalError();
  map.Insert(this, vertex);
  vertex->CopyData(this, manager, map);
  return vertex;
}

void KyrSubdIntersectionVertex::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                                         KyrOrxHashTableWithAssoc& map) {
  if (!source || source->IsIV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* other = source->CastToIntersectionVertex();
  KyrSubdVertex::CopyData(source, manager, map);
  const int dimension = other->GetContainerDimension();
  if ((dimension == 0 || dimension == 1) && other->pcurve_)
    pcurve_ = dynamic_cast<KyrPCurve*>(manager.ComputeImage(other->pcurve_));
  SetOrigin(other->GetOrigin());
  SetTopoStatus(other->GetTopoStatus());
  SetCrossing(other->GetCrossing());
  if (other->GetCuttingKind() != 9) SetCuttingKind(other->GetCuttingKind());
  SetSign(other->GetSign());
  SetPositions(other->GetBeforeBefore(), other->GetBeforeAfter(), other->GetAfterBefore(),
               other->GetAfterAfter());
  SetCoincidence(other->GetCoincidence());
  SetMultiConfused(other->GetMultiConfused());
  SetPositionMerge(other->GetPositionMerge());
  SetMixed(other->GetMixed());
  SetPotentialMissing(other->GetPotentialMissing());
  if (KyrSubdOccurence* container = other->container_) {
    KyrSubdOccurence* image = container->Clone(manager, map);
    SetContainerAndDimension(image, dimension);
  }
  // The model cells are shared with the source's copy: the lying-on place is the source's.
  SetLyingOnDomain(other->lyingOnDomain_, other->lyingOnEdgeIndex_, other->lyingOnEdgeLocation_);
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = other->GetSetConfusionLimit(corner);
    if (!limit || limit->GetSide() == KyrSubdConfusionLimitVertex::kSideUnset) continue;
    KyrSubdOccurence* image = limit->Clone(manager, map);
    ReplaceConfusionLimit(corner, image ? image->CastToCLV() : nullptr);
  }
  for (int side : {1, -1}) {
    KyrSubdVertex* link = other->GetBoundingLink(side);
    if (!link) continue;
    KyrSubdOccurence* image = link->Clone(manager, map);
    SetBoundingLink(side, dynamic_cast<KyrSubdVertex*>(image));
  }
  if (other->interLink_) {
    KyrSubdOccurence* image = other->interLink_->Clone(manager, map);
    SetInterLink(dynamic_cast<KyrSubdVertex*>(image));
  }
  if (other->report_) {
    KyrSubdOccurence* image = other->report_->Clone(manager, map);
    KyrSubdIntersectionVertex* next = image ? image->CastToIntersectionVertex() : nullptr;
    if (next != this) report_ = next;
  }
  SetLyingOn(KyrSubdBooleanTrue);
}
