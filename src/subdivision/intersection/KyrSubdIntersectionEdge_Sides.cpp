// Side positions of an intersection edge: how the two half-faces of its face stand against the
// two half-faces of the other operand's face across the intersection curve. They come from the
// sign and crossing of the geometric intersection through the engine's configuration tables,
// or from the sides of confused borders, and are redressed once the orientations of the pair
// against the material are known.

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionCodes.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr int32_t kUnknown = 4;
constexpr int32_t kUnset = 5;

bool IsKnown(int32_t side) { return side != kUnknown && side != kUnset; }

// A secondary crossing sign seen from the other orientation (2, none, stays).
int32_t NegateSecondary(int32_t secondary) { return secondary == 2 ? 2 : -secondary; }

// The product of two orientations, 2 when either is unset.
int32_t Product(int32_t a, int32_t b) { return a == 2 || b == 2 ? 2 : a * b; }

// The configuration kind of a sign and the two decoded signs of a crossing, the second
// negated unless `keepSecond`; the table's four outputs become the edge's side positions.
void PositionsFromKind(KyrSubdIntersectionEdge* edge, int32_t kind, int32_t crossing,
                       bool keepSecond) {
  int32_t first = 0;
  int32_t second = 2;
  KyrSubdDecodePosition(crossing, first, second);
  if (!keepSecond) second = NegateSecondary(second);
  int q[4];
  KyrSubdPositionsFromConfiguration(kind, first, second, q[0], q[1], q[2], q[3]);
  edge->SetPositions(q[0], q[1], q[2], q[3]);
}

// The side position that a confused side gives: the kind of the edge's sign, checked against
// the first decoded value of its crossing.
int32_t CheckedSide(int32_t sign, int32_t crossing) {
  int32_t first = 0;
  int32_t second = 2;
  KyrSubdDecodePosition(crossing, first, second);
  int checked = kUnset;
  KyrSubdCheckConfigurationKind(KyrSubdPositionToIndex(sign), first, checked);
  return checked;
}

// The side of an edge against its confused border without orientations: -1 left, 1 right,
// 3 when the edge is not iso-dimension contained.
int32_t PlainConfusionSide(KyrSubdIntersectionEdge* edge) {
  const KyrSubdBoolean isoDim = edge->GetIsoDimContainer();
  if (isoDim != KyrSubdBooleanTrue) return 3;
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* border = confused->RetrieveBorder();
  if (!KyrSubdOccurence::IsLive(border) || !border->CastToBoundingEdge())
    KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean left = border->CastToBoundingEdge()->IsLeft();
  if (left == 1) return -1;
  if (left == -1) return 1;
  KyrSubdBlockThrowInternalError();
}

// Writes the flagged side positions of `edge` with `side`; flags are 1 where the quadrant is
// concerned.
void WriteFlagged(KyrSubdIntersectionEdge* edge, const int flags[4], int32_t side) {
  edge->SetPositions(
      flags[0] == 1 ? side : edge->BeforVsBefor, flags[1] == 1 ? side : edge->BeforVsAfter,
      flags[2] == 1 ? side : edge->AfterVsBefor, flags[3] == 1 ? side : edge->AfterVsAfter);
}

void UnsetToUnknown(KyrSubdIntersectionEdge* edge) {
  int32_t* sides[4] = {&edge->BeforVsBefor, &edge->BeforVsAfter, &edge->AfterVsBefor,
                       &edge->AfterVsAfter};
  for (int32_t* side : sides)
    if (*side == kUnset) *side = kUnknown;
}

}  // namespace

// ---- Position queries -----------------------------------------------------------------------

int32_t KyrSubdIntersectionEdge::SetPositions(int32_t beforBefor, int32_t beforAfter,
                                              int32_t afterBefor, int32_t afterAfter) {
  SetSidePositions(beforBefor, beforAfter, afterBefor, afterAfter);
  return AfterVsAfter;
}

KyrSubdPosition KyrSubdIntersectionEdge::GetAfterPosition() const {
  if (AfterVsBefor == kUnset || AfterVsAfter == kUnset) KyrSubdBlockThrowInternalError();
  KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  if (!table) KyrSubdBlockThrowInternalError();
  return table->GetPosition(AfterVsBefor, AfterVsAfter);
}

int32_t KyrSubdIntersectionEdge::GetBeforeRawPosition() const {
  if (BeforVsBefor == kUnset || BeforVsAfter == kUnset) KyrSubdBlockThrowInternalError();
  KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  if (!table) KyrSubdBlockThrowInternalError();
  return table->GetRawPosition(BeforVsBefor, BeforVsAfter);
}

KyrSubdBoolean KyrSubdIntersectionEdge::HaveCoherentSides() const {
  const int32_t before = GetBeforeRawPosition();
  const int32_t after = GetAfterPosition();
  if (before == after || before == 2 || before == 3) return KyrSubdBooleanTrue;
  return after == 2 || after == 3 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// ---- Homogenisation and unknown sides -------------------------------------------------------

void KyrSubdIntersectionEdge::HomogenizePositions() {
  int32_t* sides[4] = {&BeforVsBefor, &BeforVsAfter, &AfterVsBefor, &AfterVsAfter};
  int32_t known = kUnset;
  for (int32_t* side : sides) {
    if (!IsKnown(*side)) continue;
    if (known != kUnset && known != *side) return;
    known = *side;
  }
  const int32_t fill = known == kUnset ? kUnknown : known;
  for (int32_t* side : sides)
    if (!IsKnown(*side)) *side = fill;
}

// Each row gives, for the sides of the borders of this edge and of `_Inter`, the positions
// (BB, BA, AB, AA) that face the border on each edge.
void KyrSubdIntersectionEdge::SetUnknownPositionsOnConfusion() {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  struct Row {
    int32_t mine, its;
    int flags[4];
    int interFlags[4];
  };
  static constexpr Row kRows[] = {
      {3, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},   {3, -1, {1, 0, 1, 0}, {1, 1, 0, 0}},
      {3, 1, {0, 1, 0, 1}, {0, 0, 1, 1}},   {-1, 3, {1, 1, 0, 0}, {1, 0, 1, 0}},
      {-1, -1, {1, 1, 1, 0}, {1, 1, 1, 0}}, {-1, 1, {1, 1, 0, 1}, {1, 0, 1, 1}},
      {1, 3, {0, 0, 1, 1}, {0, 1, 0, 1}},   {1, -1, {1, 0, 1, 1}, {1, 1, 0, 1}},
      {1, 1, {0, 1, 1, 1}, {0, 1, 1, 1}},
  };
  const int32_t mine = PlainConfusionSide(this);
  const int32_t its = PlainConfusionSide(_Inter);
  for (const Row& row : kRows) {
    if (row.mine != mine || row.its != its) continue;
    WriteFlagged(this, row.flags, kUnknown);
    WriteFlagged(_Inter, row.interFlags, kUnknown);
    return;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionEdge::SwapBeforeAfter(int32_t order) {
  if (_Inter) {
    SetPositions(AfterVsBefor, AfterVsAfter, BeforVsBefor, BeforVsAfter);
    _Inter->SetPositions(_Inter->BeforVsAfter, _Inter->BeforVsBefor, _Inter->AfterVsAfter,
                         _Inter->AfterVsBefor);
  }
  _InitialOrder = order;
}

// ---- Positions from the crossing -------------------------------------------------------------

void KyrSubdIntersectionEdge::PositionsFromConfiguration() {
  const int32_t sign = _IntersectionSign;
  if (sign == 1 || sign == -1 || sign == 5) return;
  if (sign != 3 && sign != 4) KyrSubdBlockThrowInternalError();
  PositionsFromKind(this, KyrSubdPositionToIndex(sign), _IntersectionCrossing, false);
}

void KyrSubdIntersectionEdge::PositionsFromConfigurationOriented(int32_t orientation) {
  const int32_t sign = _IntersectionSign;
  if (sign == 1 || sign == -1 || sign == 5) {
    SetPositions(KyrSubdReversePositionCode(BeforVsBefor), KyrSubdReversePositionCode(BeforVsAfter),
                 KyrSubdReversePositionCode(AfterVsBefor),
                 KyrSubdReversePositionCode(AfterVsAfter));
    return;
  }
  if (sign != 3 && sign != 4) KyrSubdBlockThrowInternalError();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
  PositionsFromKind(this, KyrSubdPositionToIndex(KyrSubdReverseSideCode(sign)),
                    _IntersectionCrossing, orientation == 1);
}

// ---- Positions from confused borders ---------------------------------------------------------

void KyrSubdIntersectionEdge::PositionsFromSides(int32_t mine, int32_t its) {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean g1 = GetIsoDimContainer();
  const KyrSubdBoolean g2 = _Inter->GetIsoDimContainer();
  if (g1 == KyrSubdBooleanFalse && g2 == KyrSubdBooleanFalse) {
    PositionsFromKind(this, KyrSubdPositionToIndex(_IntersectionSign), _IntersectionCrossing, true);
    PositionsFromKind(_Inter, KyrSubdPositionToIndex(_Inter->_IntersectionSign),
                      _Inter->_IntersectionCrossing, true);
    _InitialOrder = kOrderAfterBefore;
    _Inter->_InitialOrder = kOrderAfterBefore;
    return;
  }
  if (g1 != KyrSubdBooleanTrue && g2 != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (mine == kUnset) mine = PlainConfusionSide(this);
  if (its == kUnset) its = PlainConfusionSide(_Inter);
  _InitialOrder = mine;
  _Inter->_InitialOrder = its;
  const auto tangent = [](int32_t sign) { return sign == 3 || sign == 4; };
  if (tangent(_IntersectionSign) || tangent(_Inter->_IntersectionSign)) {
    _IntersectionCrossing = 5;
    _Inter->_IntersectionCrossing = 5;
  }
  int f[4];
  KyrSubdCombineSidePositions(mine, its, f[0], f[1], f[2], f[3]);
  const int interFlags[4] = {f[0], f[2], f[1], f[3]};
  WriteFlagged(this, f, CheckedSide(_IntersectionSign, _IntersectionCrossing));
  WriteFlagged(_Inter, interFlags,
               CheckedSide(_Inter->_IntersectionSign, _Inter->_IntersectionCrossing));
}

void KyrSubdIntersectionEdge::PositionsFromSidesAlone(int32_t mine, int32_t its,
                                                      int32_t itsCrossing, int32_t itsSign) {
  _InitialOrder = mine;
  const auto tangent = [](int32_t sign) { return sign == 3 || sign == 4; };
  // The other edge's crossing belongs to the caller; only this edge's is cleared here.
  (void)itsCrossing;
  if (tangent(_IntersectionSign) || tangent(itsSign)) _IntersectionCrossing = 5;
  int f[4];
  KyrSubdCombineSidePositions(mine, its, f[0], f[1], f[2], f[3]);
  WriteFlagged(this, f, CheckedSide(_IntersectionSign, _IntersectionCrossing));
}

int32_t KyrSubdIntersectionEdge::RetrieveConfusionSide(int32_t mode, KyrSubdEdge* border) {
  if (GetIsoDimContainer() != KyrSubdBooleanTrue) return 3;
  if (!IsLive(border)) {
    KyrSubdEdge* confused = GetConfusedEdge();
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    border = confused->RetrieveBorder();
  }
  if (!IsLive(border) || !border->CastToBoundingEdge()) KyrSubdBlockThrowInternalError();
  int32_t s = border->CastToBoundingEdge()->IsLeft();
  if (mode == 1) {
    const int32_t domain = border->GetOriVsEdgeDomain();
    const int32_t factors[4] = {Product(border->GetOriVsClass(), GetOriVsClass()), domain,
                                RetrieveConfusionRelativeOri(), domain};
    for (int32_t factor : factors) {
      if (factor != 1 && factor != -1) KyrSubdBlockThrowInternalError();
      s *= factor;
    }
  }
  if (s == 1) return -1;
  if (s == -1) return 1;
  KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionEdge::AdaptSignToCurve(KyrCurve* curve) {
  if (_IntersectionSign != 1 && _IntersectionSign != -1) return;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(0x2000c);
  KyrEdgeCurve* own = model->GetCurve();
  if (!own) KyrSubdBlockThrowInternalError();
  if (static_cast<KyrCurve*>(own) == curve) return;
  const short direction = own->IsSameDirection(curve);
  if (direction == 1) return;
  if (direction != -1) KyrSubdBlockThrowInternalError(0x20006);
  _IntersectionSign = KyrSubdReverseSign(_IntersectionSign);
  if (_Inter) _Inter->_IntersectionSign = KyrSubdReverseSign(_Inter->_IntersectionSign);
}

// ---- Redress ---------------------------------------------------------------------------------

namespace {

// The thresholds of the redress, read once.
KyrSubdEdgeSwitch gInternalWalls("Compatible_InternalWallsBetweenVolumes");
KyrSubdEdgeSwitch gWallFourFaceEdges("Compatible_WallFourFaceEdges");

// A face is a wall limit when material of a shell lies on both of its sides.
KyrSubdBoolean IsWallFace(KyrSubdFace* face) {
  if (!face) return KyrSubdBooleanFalse;
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  face->RetrieveShells(first, second);
  return first && second ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The container face of one edge of the pair, its wall flag and the wall flag of the other
// container faces that lie on the returned face's operand shell.
struct RedressSide {
  KyrSubdFace* face = nullptr;
  KyrSubdBoolean wall = KyrSubdBooleanFalse;
  KyrSubdBoolean candidateWall = KyrSubdBooleanFalse;
};

RedressSide CollectRedressSide(KyrSubdIntersectionEdge* edge, int level) {
  RedressSide side;
  KyrSubdArrayFaceP faces;
  side.face = edge->RetrieveContainerFace(&faces);
  side.wall = IsWallFace(side.face);
  if (faces.GetCount() <= 1) return side;
  if (level < gInternalWalls.Threshold()) KyrSubdBlockThrowInternalError();
  if (side.wall != KyrSubdBooleanFalse) return side;
  KyrSubdBoundingFace* returned = side.face ? side.face->CastToBoundingFace() : nullptr;
  KyrVqShell* shell = returned ? returned->SelectOperandShell() : nullptr;
  const bool newest = level >= gWallFourFaceEdges.Threshold();
  KyrSubdFace* found = nullptr;
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdFace* face = faces[i];
    if (!face || face == side.face) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    face->RetrieveShells(first, second);
    if (!shell || (first != shell && second != shell)) continue;
    if (newest) {
      side.candidateWall = IsWallFace(face);
      if (side.candidateWall == KyrSubdBooleanTrue) break;
    } else {
      if (found) KyrSubdBlockThrowInternalError();
      found = face;
      side.candidateWall = IsWallFace(face);
    }
  }
  return side;
}

void EndPointSolutionDonors(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionVertex* vertices[2],
                            KyrSubdVertex* donors[2]);
}  // namespace

KyrSubdStatus KyrSubdIntersectionEdge::RedressGeomVsTopo() {
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_DepositPoint");
  if (!IsLive(_Inter) || _Inter->_TopoStatus != _TopoStatus) KyrSubdBlockThrowInternalError();
  if (_TopoStatus != kNonRedressed) return KyrSubdStatusKept;

  const RedressSide mine = CollectRedressSide(this, level);
  const RedressSide its = CollectRedressSide(_Inter, level);
  if (!IsLive(mine.face) || !IsLive(its.face)) KyrSubdBlockThrowInternalError(0x2000c);
  if (mine.wall == KyrSubdBooleanTrue || its.wall == KyrSubdBooleanTrue ||
      mine.candidateWall == KyrSubdBooleanTrue || its.candidateWall == KyrSubdBooleanTrue) {
    SetPositions(kUnknown, kUnknown, kUnknown, kUnknown);
    _Inter->SetPositions(kUnknown, kUnknown, kUnknown, kUnknown);
    return KyrSubdStatusKept;
  }

  // The ends of both edges are looked at before any position is written.
  KyrSubdIntersectionVertex* vertices[2];
  KyrSubdVertex* donors[2];
  EndPointSolutionDonors(this, vertices, donors);
  EndPointSolutionDonors(_Inter, vertices, donors);

  const KyrSubdBoolean o1 = mine.face->RetrieveOriVsMaterial();
  const KyrSubdBoolean o2 = its.face->RetrieveOriVsMaterial();
  PositionsFromSides(kUnset, kUnset);
  UnsetToUnknown(this);
  UnsetToUnknown(_Inter);

  const int32_t product = Product(o1, o2);
  if (product == 1) {
    if (o1 == KyrSubdBooleanFalse) PositionsFromConfiguration();
    if (o2 == KyrSubdBooleanFalse) _Inter->PositionsFromConfiguration();
  } else if (product == -1) {
    PositionsFromConfigurationOriented(o1);
    _Inter->PositionsFromConfigurationOriented(o2);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  if (HasConfusionLimit() == KyrSubdBooleanTrue) {
    ReorderConfusionLimits(o1, o2);
    _Inter->ReorderConfusionLimits(o2, o1);
  }
  _TopoStatus = kRedressed;
  _Inter->_TopoStatus = kRedressed;
  CreateEndPointSolutions(mine.face);
  _Inter->CreateEndPointSolutions(its.face);
  return KyrSubdStatusKept;
}

void KyrSubdIntersectionEdge::ReorderConfusionLimits(KyrSubdBoolean first, KyrSubdBoolean second) {
  KyrSubdConfusionLimitEdge* old[4] = {LL, LR, RL, RR};
  KyrSubdConfusionLimitEdge* moved[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int corner = 0; corner < 4; ++corner) {
    if (!old[corner]) continue;
    moved[KyrSubdLimitSideCombine(corner, first, second)] = old[corner];
  }
  LL = moved[0];
  LR = moved[1];
  RL = moved[2];
  RR = moved[3];
}

// The two edges of the pair run along one curve: the same end when they run the same way
// against their class, the other end when they run against each other.
KyrSubdBoundingVertex* KyrSubdIntersectionEdge::CorrespondingEndOnInter(
    KyrSubdBoundingVertex* end) {
  if (!IsLive(end) || !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  const bool start = end == GetStart();
  if (!start && end != GetEnd()) KyrSubdBlockThrowInternalError();
  const bool same = GetOrientationVsInter() == 1;
  KyrSubdBoundingVertex* answer = start == same ? _Inter->GetStart() : _Inter->GetEnd();
  if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  return answer;
}

namespace {
// For each end of `edge` that is multi-confused and holds an intersection vertex: that vertex
// and its donor, the intersection vertex of the corresponding end of the linked edge, or that
// end itself when it holds none (it lies at the same point, on the linked edge's face); null
// pairs for the other ends. Writes nothing.
void EndPointSolutionDonors(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionVertex* vertices[2],
                            KyrSubdVertex* donors[2]) {
  KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
  KyrSubdOccurence* start = ends[0];
  KyrSubdOccurence* end = ends[1];
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  for (int k = 0; k < 2; ++k) {
    vertices[k] = nullptr;
    donors[k] = nullptr;
    if (ends[k]->IsMultiConfused() != KyrSubdBooleanTrue) continue;
    KyrSubdTwinVertexData* twin = ends[k]->GetTwinData();
    KyrSubdIntersectionVertex* vertex = twin ? twin->GetInter() : nullptr;
    if (!vertex) continue;
    KyrSubdBoundingVertex* counterpart = edge->CorrespondingEndOnInter(ends[k]);
    KyrSubdTwinVertexData* itsTwin = counterpart->GetTwinData();
    KyrSubdIntersectionVertex* held = itsTwin ? itsTwin->GetInter() : nullptr;
    KyrSubdOccurence* asHeld = held;
    vertices[k] = vertex;
    if (KyrSubdOccurence::IsLive(asHeld))
      donors[k] = held;
    else
      donors[k] = counterpart;
  }
}
}  // namespace

void KyrSubdIntersectionEdge::CreateEndPointSolutions(KyrSubdOccurence* face) {
  KyrSubdIntersectionVertex* vertices[2] = {nullptr, nullptr};
  KyrSubdVertex* donors[2] = {nullptr, nullptr};
  EndPointSolutionDonors(this, vertices, donors);
  for (int k = 0; k < 2; ++k)
    if (vertices[k]) vertices[k]->CreatePointSolutions(face, donors[k]);
}
