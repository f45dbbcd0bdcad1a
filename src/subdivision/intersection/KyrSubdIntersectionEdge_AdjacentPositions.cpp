// The side positions of an intersection edge on a model edge that several confused edges share:
// the faces around the model edge tell them (report selection), since the face/face
// intersection alone cannot.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTypes.h"
#include "KyrVqEdge.h"

namespace {

int32_t Product(int32_t a, int32_t b) { return a == 2 || b == 2 ? 2 : a * b; }

// The orientation against material of `edge` when it is live, else 1 (a neutral factor).
int32_t MaterialFactor(KyrSubdEdge* edge) {
  return KyrSubdOccurence::IsLive(edge) ? edge->RetrieveOriVsMaterial() : 1;
}

// The linked edge of `edge`: the linked edge of an intersection edge, the intersection edge that
// the twin data of an edge curve records; other edges (and an edge curve without twin data)
// have none.
KyrSubdEdge* LinkedEdge(KyrSubdEdge* edge) {
  if (edge->IsIE() == KyrSubdBooleanTrue) return edge->GetInter();
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  return curve && curve->GetTwinData() ? curve->GetInter() : nullptr;
}

// The operand shell of `face`, null when it is no bounding face or has none.
KyrVqShell* OperandShell(KyrSubdFace* face) {
  KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
  return bounding ? bounding->SelectOperandShell() : nullptr;
}

// The initial order that the side of `edge`'s confused border gives: AFTER on the left, BEFORE
// on the right, AFTER_BEFORE for an edge that is not iso-dimension contained.
void SetOrderFromSide(KyrSubdIntersectionEdge* edge) {
  const int32_t side = edge->RetrieveConfusionSide(1, nullptr);
  if (side == -1) {
    edge->SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfter);
  } else if (side == 1) {
    edge->SetInitialOrder(KyrSubdIntersectionEdge::kOrderBefore);
  } else if (side == 3) {
    edge->SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
  } else {
    edge->SetInitialOrder(KyrSubdIntersectionEdge::kOrderUnset);
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

}  // namespace

int KyrSubdIntersectionEdge::IsBoundaryInAllPositions() const {
  const int32_t b = KyrSubdPositionBoundary;
  return BeforVsBefor == b && BeforVsAfter == b && AfterVsBefor == b && AfterVsAfter == b ? -1
                                                                                          : 1;
}

int32_t KyrSubdIntersectionEdge::ComputeAdjacentPositions(int side, KyrSubdFace* skip) {
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Boolean_AdjacentPositionOnConfusionBorder");
  KyrVqEdge* model = GetVqEdge();
  if (!model || model->GetSubdEdgesCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  int confused = 0;
  for (int i = 0; i < edges.GetCount(); ++i) {
    if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (edges[i]->IsCE() == KyrSubdBooleanTrue) ++confused;
  }

  if (confused >= 4) {
    if (level < KyrOrxVersionLevel_Boolean_AdjacentPositionOnConfusionBorder || confused != 4)
      return -1;
    KyrSubdConfusionLimitEdge* limit = nullptr;
    int limits = 0;
    for (int corner = 0; corner < 4; ++corner) {
      if (KyrSubdConfusionLimitEdge* k = GetConfusionLimit(corner)) {
        limit = k;
        ++limits;
      }
    }
    if (limits != 1) return -1;
    if (!IsLive(limit)) KyrSubdBlockThrowInternalError(0x20006);
    KYR_NOT_YET_BUILT(
        "KyrSubdIntersectionEdge::ComputeAdjacentPositions (the crossings on a plane across four "
        "confused edges)");
  }

  // Fewer confused edges: the report selection against each adjacent face.
  KyrSubdIntersectionEdge* main = this;
  KyrSubdIntersectionEdge* other = _Inter;
  if (other && GetIsoDimContainer() == KyrSubdBooleanTrue &&
      other->GetIsoDimContainer() == KyrSubdBooleanFalse) {
    main = other;
    other = this;
  }
  if (!IsLive(main)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* mainFace = main->RetrieveContainerFace(nullptr);
  if (!mainFace) return -1;
  KyrVqShell* mainShell = OperandShell(mainFace);
  if (!mainShell) return -1;

  // A face that the report selection reads: live, not the main face nor the skipped one, and
  // on another operand shell.
  auto selectable = [&](KyrSubdFace* face) {
    if (!IsLive(face) || face == mainFace || face == skip) return false;
    KyrVqShell* shell = OperandShell(face);
    return shell && shell != mainShell;
  };

  int32_t answer = -1;
  bool done = false;
  if (level >= KyrOrxVersionLevel_Boolean_KeepInter && IsLive(other)) {
    bool hasLimit = false;
    for (int corner = 0; corner < 4; ++corner) hasLimit |= other->GetConfusionLimit(corner) != nullptr;
    if (!hasLimit) {
      KyrSubdFace* otherFace = other->RetrieveContainerFace(nullptr);
      if (selectable(otherFace)) {
        main->CheckReportSelection(mainFace, other, otherFace, -1, side);
        answer = 1;
        done = true;
      }
    }
  }
  if (!done) {
    KyrSubdEdge* mainConfused =
        main->GetIsoDimContainer() == KyrSubdBooleanTrue ? main->GetConfusedEdge() : nullptr;
    KyrSubdEdge* otherSkipped =
        IsLive(other) && other->GetIsoDimContainer() == KyrSubdBooleanTrue ? other : nullptr;
    const int n = edges.GetCount();
    for (int i = 0; i < n; ++i) {
      KyrSubdEdge* edge = edges[i];
      if (edge == main || edge == mainConfused || edge == otherSkipped || !IsLive(edge)) continue;
      KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
      if (!selectable(face)) continue;
      main->CheckReportSelection(mainFace, edge, face, -1, side);
      answer = 1;
    }
  }

  SetOrderFromSide(this);
  if (IsLive(_Inter)) SetOrderFromSide(_Inter);
  return answer;
}

void KyrSubdIntersectionEdge::CheckReportSelection(KyrSubdFace* face, KyrSubdEdge* adjacent,
                                                   KyrSubdFace* adjacentFace, int32_t mode,
                                                   int side) {
  if (!IsLive(face) || !IsLive(adjacent) || !IsLive(adjacentFace))
    KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubdEdgeSessionLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic") >=
          KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic &&
      KyrSubdFace::IsConfusedWith(face, adjacentFace) == KyrSubdBooleanTrue)
    return;
  if (face->GetSupportSurface() != adjacentFace->GetSupportSurface()) {
    ComputeCrossingConfiguration(face, adjacent, adjacentFace, mode);
    return;
  }
  if (side == 1) return;
  // One surface: the faces touch; the orientations against material tell whether their matters
  // lie on the same side (sign 3) or on opposite sides (sign 4).
  const int32_t o = Product(MaterialFactor(LinkedEdge(adjacent)), MaterialFactor(LinkedEdge(this)));
  const int32_t sign = o == 1 ? 3 : 4;
  _IntersectionSign = sign;
  _IntersectionCrossing = 5;
  int32_t mine = 5;
  int32_t its = 5;
  ComputeConfusionSides(mine, its, adjacent, mode);
  if (IsLive(_Inter)) {
    _Inter->_IntersectionSign = sign;
    _Inter->_IntersectionCrossing = 5;
    PositionsFromSides(mine, its);
  } else {
    PositionsFromSidesAlone(mine, its, 5, sign);
  }
}

void KyrSubdIntersectionEdge::ComputeCrossingConfiguration(KyrSubdFace* face, KyrSubdEdge* adjacent,
                                                           KyrSubdFace* adjacentFace,
                                                           int32_t mode) {
  if (!IsLive(face) || !IsLive(adjacent) || !IsLive(adjacentFace))
    KyrSubdBlockThrowInternalError(0x2000d);
  const bool mineContained = GetIsoDimContainer() == KyrSubdBooleanTrue;
  const bool itsContained = IsLive(_Inter) && _Inter->GetIsoDimContainer() == KyrSubdBooleanTrue;
  int32_t signs[2] = {5, 5};
  int32_t crossings[2] = {5, 5};
  if (!(mineContained && itsContained)) {
    KyrIntersectionSign s[2];
    KyrIntersectionCrossing c[2];
    GetCrossingAndSignature(face, adjacent, adjacentFace, static_cast<KyrSubdBoolean>(mode), s, c);
    for (int i = 0; i < 2; ++i) {
      crossings[i] = static_cast<int32_t>(c[i]);
      signs[i] = static_cast<int32_t>(s[i]);
      if (crossings[i] != 1 && crossings[i] != 4) {
        crossings[i] = 5;
        signs[i] = 5;
      }
    }
  }
  const int32_t o = Product(Product(adjacent->GetOriVsClass(), MaterialFactor(LinkedEdge(adjacent))),
                            MaterialFactor(LinkedEdge(this)));
  const int mineIndex = o == 1 ? 1 : 0;
  const int itsIndex = 1 - mineIndex;
  _IntersectionSign = signs[mineIndex];
  _IntersectionCrossing = crossings[mineIndex];
  int32_t mine = 5;
  int32_t its = 5;
  ComputeConfusionSides(mine, its, adjacent, mode);
  if (IsLive(_Inter)) {
    _Inter->_IntersectionSign = signs[itsIndex];
    _Inter->_IntersectionCrossing = crossings[itsIndex];
    PositionsFromSides(mine, its);
  } else {
    PositionsFromSidesAlone(mine, its, crossings[itsIndex], signs[itsIndex]);
  }
}

void KyrSubdIntersectionEdge::ComputeCrossingOnPlane(KyrSurface*, double&, int32_t& orientation) {
  orientation = 2;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::ComputeCrossingOnPlane");
}
