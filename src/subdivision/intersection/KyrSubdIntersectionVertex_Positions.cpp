// Side positions of a pair of intersection vertices, the propagation of a confusion from the
// pair, the insertion of a vertex into a homogenisation table, the touched marks of the cells
// around a vertex, and small queries of the coupling and projection code.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionCodes.h"
#include "KyrSubdSession.h"
#include "KyrSubdUtilities.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The four side positions of a configuration index with the two signs of a crossing.
void WritePositions(KyrSubdIntersectionVertex* vertex, int index, int main, int secondary) {
  int q[4];
  KyrSubdPositionsFromConfiguration(index, main, secondary, q[0], q[1], q[2], q[3]);
  vertex->SetPositions(q[0], q[1], q[2], q[3]);
}

// A secondary sign seen from the other orientation (2, none, stays).
int NegateSecondary(int secondary) { return secondary == 2 ? 2 : -secondary; }

KyrSubdIntersectionVertex* PartnerOf(KyrSubdVertex* link) {
  return link ? link->CastToIntersectionVertex() : nullptr;
}
}  // namespace

// ---- Positions from the codes --------------------------------------------------------------

void KyrSubdIntersectionVertex::ComputePositionsFromOwnCodes() {
  int main = 0;
  int secondary = 2;
  KyrSubdDecodePosition(GetCrossing(), main, secondary);
  WritePositions(this, KyrSubdCodeToIndex(GetSign()), main, secondary);
}

void KyrSubdIntersectionVertex::ComputePositionsFromCrossingPair() {
  KyrSubdIntersectionVertex* partner = PartnerOf(interLink_);
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  ComputePositionsFromOwnCodes();
  partner->ComputePositionsFromOwnCodes();
}

void KyrSubdIntersectionVertex::ComputePositionsWithReversedSecondSign() {
  const int sign = GetSign();
  if (sign == 1 || sign == 2 || sign == 5) return;
  if (sign != 3 && sign != 4) KyrSubdBlockThrowInternalError();
  int main = 0;
  int secondary = 2;
  KyrSubdDecodePosition(GetCrossing(), main, secondary);
  WritePositions(this, KyrSubdCodeToIndex(sign), main, NegateSecondary(secondary));
}

void KyrSubdIntersectionVertex::ReversePositions(int orientation) {
  const int sign = GetSign();
  if (sign == 1 || sign == 2 || sign == 5) {
    SetPositions(
        KyrSubdReversePositionCode(GetBeforeBefore()), KyrSubdReversePositionCode(GetBeforeAfter()),
        KyrSubdReversePositionCode(GetAfterBefore()), KyrSubdReversePositionCode(GetAfterAfter()));
    return;
  }
  if (sign != 3 && sign != 4) KyrSubdBlockThrowInternalError();
  const int index = KyrSubdCodeToIndex(KyrSubdSwapCodes12And34(sign));
  int main = 0;
  int secondary = 2;
  KyrSubdDecodePosition(GetCrossing(), main, secondary);
  if (orientation == -1)
    secondary = NegateSecondary(secondary);
  else if (orientation != 1)
    KyrSubdBlockThrowInternalError(0x20006);
  WritePositions(this, index, main, secondary);
}

void KyrSubdIntersectionVertex::SetUnknownPositions(int f1, int f2, int f3, int f4) {
  SetPositions(f1 == 1 ? 4 : GetBeforeBefore(), f2 == 1 ? 4 : GetBeforeAfter(),
               f3 == 1 ? 4 : GetAfterBefore(), f4 == 1 ? 4 : GetAfterAfter());
}

// At an edge end, the sides of the pair that leave the edge are not known: each row gives, for
// the end sides of the vertex and of its partner, the positions (BB, BA, AB, AA) that become
// unknown on each.
void KyrSubdIntersectionVertex::SetUnknownPositionsAtEnds() {
  KyrSubdIntersectionVertex* partner = PartnerOf(interLink_);
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  if (pointOnFace_) {
    if (partner->pointOnFace_) KyrSubdBlockThrowInternalError();
    return;
  }
  struct Row {
    int mine, its;
    int flags[4];
    int partnerFlags[4];
  };
  static constexpr Row kRows[] = {
      {-1, -1, {1, 1, 1, 0}, {1, 1, 1, 0}}, {-1, 1, {1, 1, 0, 1}, {1, 0, 1, 1}},
      {-1, 3, {1, 1, 0, 0}, {1, 0, 1, 0}},  {1, -1, {1, 0, 1, 1}, {1, 1, 0, 1}},
      {1, 1, {0, 1, 1, 1}, {0, 1, 1, 1}},   {1, 3, {0, 0, 1, 1}, {0, 1, 0, 1}},
      {3, -1, {1, 0, 1, 0}, {1, 1, 0, 0}},  {3, 1, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {3, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  const int mine = GetEndSide();
  const int its = partner->GetEndSide();
  for (const Row& row : kRows) {
    if (row.mine != mine || row.its != its) continue;
    SetUnknownPositions(row.flags[0], row.flags[1], row.flags[2], row.flags[3]);
    partner->SetUnknownPositions(row.partnerFlags[0], row.partnerFlags[1], row.partnerFlags[2],
                                 row.partnerFlags[3]);
    return;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Confusion propagation ------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::PropagateConfusion(
    int a, int b, KyrSubdArrayIntersectionVertexP* vertices, int& status) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  status = 2;
  KyrSubdIntersectionVertex* partner = PartnerOf(interLink_);
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(a),
                                                    static_cast<KyrSubdBoolean>(b));
  const int reverse = KyrSubdLimitSideReverse(corner);
  KyrPointOnEdgeCurve* mineEnd = nullptr;
  KyrPointOnEdgeCurve* itsEnd = nullptr;
  KyrSubdEdge* mineEdge = nullptr;
  KyrSubdEdge* itsEdge = nullptr;
  RetrieveEndOfPropagation(a, mineEnd, mineEdge);
  partner->RetrieveEndOfPropagation(b, itsEnd, itsEdge);
  if (!mineEnd || !itsEnd || !mineEdge || !itsEdge) {
    status = 1;
    return nullptr;
  }
  // A vertex already standing at the far end of the confusion held at the opposite corner is
  // looked for around the bounding vertex the pair lies on; when found, it hands its corners
  // over to this pair and goes to the caller's list.
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdIntersectionVertex* foundPartner = nullptr;
  int searchStatus = -1;
  const int searched = SearchConfusionAtCorner(reverse, found, foundPartner, searchStatus);
  if (searchStatus == 1) {
    status = 1;
    return nullptr;
  }
  if (searchStatus != -1) KyrSubdBlockThrowInternalError();
  if (searched == 1) {
    if (!IsLive(found) || !IsLive(foundPartner)) KyrSubdBlockThrowInternalError();
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    TransferCornersOnMissing(configuration, found);
    partner->TransferCornersOnMissing(configuration, foundPartner);
    status = -1;
    vertices->Add(found);
    return nullptr;
  }
  if (searched != -1) KyrSubdBlockThrowInternalError();
  if (mineEdge->HasParametricSupport() && itsEdge->HasParametricSupport()) {
    status = 0;
    return this;
  }
  // The edges are not both parametric: this vertex's edge grows the confusion with the
  // partner's edge, each edge's point towards the corner followed by its end of propagation.
  KyrSubdVertex* grown = nullptr;
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  KyrSubdBoolean grownStatus = KyrSubdBooleanUnset;
  const KyrSubdBoolean answer = mineEdge->CalculateConfusion(
      itsEdge, GetPointTowards(mineEdge, a), mineEnd, partner->GetPointTowards(itsEdge, b), itsEnd,
      this, reverse, grown, first, second, grownStatus);
  if (answer == KyrSubdBooleanFalse) {
    status = 1;
    return nullptr;
  }
  if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  status = 0;
  KyrSubdIntersectionVertex* far = IsLive(grown) ? grown->CastToIntersectionVertex() : nullptr;
  if (!far || !IsLive(PartnerOf(far->GetInterLink()))) KyrSubdBlockThrowInternalError();
  // The growth itself made the two confused edges of the zone (between this vertex and the far
  // one on this vertex's edge, between the partner and the far one's twin on the partner's
  // edge), bound them at the corner and its reverse, linked them and handed them to the two
  // edges: making them again here would lay the zone twice.
  return far;
}

int KyrSubdIntersectionVertex::ResolveCornerLimitAndCollect(
    int a, int b, KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  int flag = -1;
  const int answer = ResolveCornerLimit(a, b, flag);
  if (answer == 2) {
    if (GetOrigin() == KyrSubdBooleanFalse) vertices->Add(this);
  } else if (answer == 1) {
    KyrSubdIntersectionVertex* partner = PartnerOf(interLink_);
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    ShareContainerPoint();
    partner->ShareContainerPoint();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  return flag;
}

void KyrSubdIntersectionVertex::InsertInHomogenizationTable(KyrSubdHomogenizationTable* table,
                                                            KyrSubdIntersectionVertex*& out) {
  if (!table) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdHomogenizationInterval* confusion = nullptr;
  KyrSubdBoolean cuts = KyrSubdBooleanFalse;
  table->InsertLimit(this, 1, found, confusion, cuts);
  if (!found || found == this) return;
  // A limit already stands at the vertex's place: the vertex absorbs it and takes its place in
  // the table, and the caller gets the absorbed limit back to drop it.
  KyrVqVertex* itsModel = found->GetVqVertex();
  KyrSubdIntersectionVertex* itsReport = found->GetReport();
  const int absorbed = EliminateRedundancy(KyrSubdSession::SafeGetConfig(), found);
  if (GetVqVertex() != itsModel) KyrSubdMergeVertexCells(GetVqVertex(), itsModel);
  if (absorbed != 2) KyrSubdBlockThrowInternalError();
  table->ReplaceLimit(found, this);
  out = found;
  if (itsReport && itsReport != this) {
    MergeReportRings(found);
    MergePoints(this, found);
  }
}

// ---- Touched marks ---------------------------------------------------------------------------

// The marks of the vertex and of its twin go together: a failed intersection takes back both.
void KyrSubdIntersectionVertex::CleanTouched() {
  SetCellsTouched(-1);
  KyrSubdVertex* twin = GetInterLink();
  if (!twin) return;
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionVertex* other = twin->CastToIntersectionVertex())
    other->SetCellsTouched(-1);
}

// The multi-volume's touch of the cells around its intersection vertices is this marking.
void KyrSubdIntersectionVertex::SetTouchedOnCells(int mode) { SetCellsTouched(mode); }

void KyrSubdIntersectionVertex::SetCellsTouched(int flag) {
  if (flag != 1 && flag != -1) KyrSubdBlockThrowInternalError();
  const bool mark = flag == 1;
  if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
  auto markEdge = [mark](KyrSubdEdge* edge) {
    if (KyrVqEdge* model = edge->GetVqEdge()) model->SetTouched(mark);
    if (KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain()) domain->SetTouched(mark);
  };
  switch (GetContainerDimension()) {
    case 2:
      return;
    case 1: {
      KyrSubdEdge* edge = container_->CastToEdge();
      if (!edge || edge->IsEC() != KyrSubdBooleanTrue) return;
      markEdge(edge);
      KyrSubdBoundingFace* face = edge->RetrieveFace();
      KyrVqShell* shell = face ? face->SelectOperandShell() : nullptr;
      if (!shell) return;
      if (KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1)) {
        KyrVqEdgeDomain* domain = adjacent->RetrieveEdgeDomain();
        if (!domain) KyrSubdBlockThrowInternalError();
        domain->SetTouched(mark);
      }
      return;
    }
    case 0: {
      KyrSubdBoundingVertex* vertex = ContainerVertex();
      if (!vertex) {
        if (container_->IsVIF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        return;
      }
      KyrVqDomain* highest = vertex->GetHighestDomain();
      if (highest && LevelOf("Orx_Versionning_Boolean_DuplicateOnVertex") >=
                         KyrOrxVersionLevel_Boolean_DuplicateOnVertex) {
        auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
        if (!model) return;
        KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
        for (int i = 0; i < occurrences.GetCount(); ++i) {
          KyrSubdVertex* occurrence = occurrences[i];
          if (!occurrence) KyrSubdBlockThrowInternalError();
          KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
          KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
          if (!edge || edge->IsEC() != KyrSubdBooleanTrue || !edge->RetrieveEdgeDomain()) continue;
          if (bounding->GetHighestDomain() != highest) continue;
          markEdge(edge);
        }
        return;
      }
      KyrSubdEdge* edge = vertex->GetEdge();
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      if (edge->IsEC() != KyrSubdBooleanTrue) return;
      markEdge(edge);
      // Only the model edge of the next edge around: its domain belongs to the other side.
      KyrSubdBoundingVertex* next = vertex->GetNextAround();
      KyrSubdEdge* nextEdge = next ? next->GetEdge() : nullptr;
      KyrVqEdge* nextModel = nextEdge ? nextEdge->GetVqEdge() : nullptr;
      if (nextModel) nextModel->SetTouched(mark);
      return;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// ---- Small queries ---------------------------------------------------------------------------

int KyrSubdIntersectionVertex::IsOnLoopOrFace() {
  switch (GetContainerDimension()) {
    case 2:
      return 1;
    case 0:
    case 1: {
      KyrSubdEdge* carrier = GetCarrier();
      if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
      return carrier->ReturnLoop() ? 1 : 0;
    }
    default:
      return 0;
  }
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasSingleBorderOccurrence() {
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrier = GetCarrier();
  if (!IsLive(carrier) || carrier->GetDimension() != 1) return KyrSubdBooleanFalse;
  KyrVqEdge* model = carrier->GetVqEdge();
  if (!model) return KyrSubdBooleanFalse;
  int borders = 0;
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->RetrieveBorder()) ++borders;
  }
  return borders == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsOnIncompleteSolution(
    KyrSoftwareConfiguration* configuration) {
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning__SmartProject_IncompleteSolution")
                    : 0;
  KyrSubdIntersectionVertex* projected = GetProjectedVertex();
  KyrVqCell* cell = projected ? projected->GetClass() : nullptr;
  if (!projected) {
    if (level < KyrOrxVersionLevel_SmartProject_IncompleteSolution) return KyrSubdBooleanFalse;
    KyrSubdConfusionLimitVertex* limit = GetConfusionLimitOnSide(1);
    if (!limit) limit = GetConfusionLimitOnSide(-1);
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    if (!IsLive(limit) || !IsLive(confused)) return KyrSubdBooleanFalse;
    if (KyrSubdIntersectionEdge* edge = confused->GetProjectionResultEdge()) {
      if (!IsLive(edge)) return KyrSubdBooleanFalse;
      KyrSubdBoundingVertex* corresponding = limit->RetrieveCorrespondingVertex(edge);
      if (!IsLive(corresponding)) return KyrSubdBooleanFalse;
      cell = corresponding->GetClass();
    } else {
      KyrSubdIntersectionVertex* result = confused->GetProjectionResultVertex();
      if (!IsLive(result)) return KyrSubdBooleanFalse;
      cell = result->GetClass();
    }
  }
  auto* model = dynamic_cast<KyrVqVertex*>(cell);
  if (!model) return KyrSubdBooleanFalse;
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv =
        occurrences[i] ? occurrences[i]->CastToIntersectionVertex() : nullptr;
    if (iv && iv->HasSingleBorderOccurrence() == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsWireContactInBoolean() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (parameters->_OperationType != KyrSubdOperationCompatible) return KyrSubdBooleanFalse;
  if (!interLink_) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* partner = PartnerOf(interLink_);
  KyrSubdOccurence* container = partner ? partner->container_ : nullptr;
  KyrVqDomain* highest = container ? container->GetHighestDomain() : nullptr;
  return highest && highest->GetDimension() < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
