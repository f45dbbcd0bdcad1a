// The side positions of an intersection edge on a model edge that several confused edges share:
// the faces around the model edge tell them (report selection), since the face/face
// intersection alone cannot.

#include <cmath>
#include <limits>

#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntCurveReducer.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionCodes.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTypes.h"
#include "KyrSurLimits.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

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

// The mark of the one confusion limit of an edge on a model edge shared by four confused edges,
// from the crossings of the faces' edges with a plane across the middle of the edge.
int32_t MarkLimitFromCrossings(KyrSubdIntersectionEdge* self, KyrSubdConfusionLimitEdge* limit);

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
    return MarkLimitFromCrossings(this, limit);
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

void KyrSubdIntersectionEdge::ComputeCrossingOnPlane(KyrSubdEdge* edge, KyrSurface* plane,
                                                     double& parameter, int32_t& orientation) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  orientation = 2;
  KyrSubdEdge* linked = LinkedEdge(edge);
  // Without a live linked edge there is no curve to cross the plane with and no side to give.
  if (!IsLive(linked)) return;
  const int32_t material = linked->RetrieveOriVsMaterial();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrTopData data(parameters ? parameters->_SoftwareConfiguration : nullptr);
  KyrSubdIntCurveReducer reducer(GetFactory(), &data, plane, linked->RetrieveCurve());
  reducer.Run();
  if (!reducer.Next()) return;
  parameter = reducer.GetCurrentCrvParam().GetParam();
  KyrSurParam first;
  reducer.GetCurrentSurParam(first);
  // The solution's type code stands for its position: 1 a crossing, 5 a touch that gives no
  // side.
  const int32_t code = reducer.GetCurrentSolutionType();
  KyrSubdPositionToIndex(code);  // a code that is no position raises 0x20008
  const int32_t product = material == 1 || material == -1 ? code * material : 2;
  if (product == 1 || product == -1) orientation = product;
  while (reducer.Next()) {
    KyrSurParam other;
    reducer.GetCurrentSurParam(other);
    if (!(other == first)) {
      orientation = 2;
      break;
    }
  }
}

namespace {

int32_t MarkLimitFromCrossings(KyrSubdIntersectionEdge* self, KyrSubdConfusionLimitEdge* limit) {
  // The faces around the model edge: F0 this edge's, C the face that carries the limit's
  // confused face, Fa the face beside this one, Fb the face of the limit's partner and Fc that
  // of the last other confused edge; each with the edge that lies in it along the model edge.
  KyrSubdFace* f0 = self->RetrieveContainerFace(nullptr);
  KyrSubdFace* fk = limit->RetrieveContainerFace(nullptr);
  if (!fk) return -1;
  KyrSubdFace* c = dynamic_cast<KyrSubdFace*>(fk->GetContainer());
  if (!f0 || !c) return -1;
  KyrSubdFace* fa = f0;
  KyrSubdEdge* ea = self;
  if (f0 == c) {
    if (KyrVqShell* shell = OperandShell(c)) {
      KyrSubdEdge* confused = self->GetConfusedEdge();
      if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* container = confused->GetContainer();
      KyrSubdEdge* border = KyrSubdOccurence::IsLive(container) ? container->CastToEdge() : nullptr;
      if (!border) KyrSubdBlockThrowInternalError(0x2000d);
      ea = border->GetAdjacentEdge(shell, 1);
      fa = KyrSubdOccurence::IsLive(ea) ? ea->RetrieveContainerFace(nullptr) : nullptr;
    }
  }
  KyrSubdEdge* eb = limit->GetConfusedEdge();
  KyrSubdFace* fb =
      KyrSubdOccurence::IsLive(eb) ? dynamic_cast<KyrSubdFace*>(eb->GetContainer()) : nullptr;
  KyrSubdFace* fc = nullptr;
  KyrSubdEdge* ec = nullptr;
  KyrSubdArrayMemEdgeP& edges = self->GetVqEdge()->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (edge->IsCE() != KyrSubdBooleanTrue || !KyrSubdOccurence::IsLive(edge)) continue;
    KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
    if (!face || face == c || face == fa || face == fb) continue;
    fc = face;
    // The edge of Fc along the model edge is the one the confused edge lies on.
    KyrSubdOccurence* container = edge->GetContainer();
    KyrSubdEdge* border = KyrSubdOccurence::IsLive(container) ? container->CastToEdge() : nullptr;
    ec = border ? border : edge;
  }
  if (!KyrSubdOccurence::IsLive(fa) || !KyrSubdOccurence::IsLive(fb) ||
      !KyrSubdOccurence::IsLive(fc))
    return -1;
  KyrVqShell* shellA = OperandShell(fa);
  KyrVqShell* shellC = OperandShell(fc);
  if (!shellA || !shellC || shellA->GetFederator() || shellC->GetFederator()) return -1;

  // The plane through the middle of this edge, normal to it there.
  KyrPCurve* pcurve = self->RetrievePCurve();
  if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCrvParam middle;
  self->EvaluateGeometricalMiddle(0.5, middle);
  const KyrMathPoint point = pcurve->EvalPoint(middle);
  const KyrMathVector tangent = pcurve->EvalFirstDerivative(middle);
  const double half = 5.0 * GetFactoryResolution();
  KyrGeoFactory* factory = GetFactory();
  KyrPlane* plane = factory->CreatePlane(point, KyrMathDirection(tangent),
                                         KyrSurLimits(-half, -half, half, half));
  if (!plane) KyrSubdBlockThrowInternalError(0x2000d);
  struct PlaneRemoval {
    KyrGeoFactory* factory;
    KyrPlane* plane;
    ~PlaneRemoval() { factory->Remove(plane); }
  } removal{factory, plane};

  double w1 = 0.0, w2 = 0.0;
  int32_t o1 = 2, o2 = 2, o3 = 2;
  KyrSubdIntersectionEdge::ComputeCrossingOnPlane(eb, plane, w1, o1);
  KyrSubdIntersectionEdge::ComputeCrossingOnPlane(ec, plane, w2, o2);
  if (!((o1 == 1 && o2 == -1) || (o1 == -1 && o2 == 1))) return -1;
  // Fa's edge not crossing the plane leaves no place among the two others: no mark.
  double w3 = std::numeric_limits<double>::quiet_NaN();
  KyrSubdIntersectionEdge::ComputeCrossingOnPlane(ea, plane, w3, o3);
  if (std::isnan(w3)) return 1;
  if (w1 < w2) {
    KyrSubdEdgeSetMark(limit, w1 <= w3 && w3 < w2 ? o1 : o2);
  } else if (w1 > w2) {
    KyrSubdEdgeSetMark(limit, w3 < w2 || w3 >= w1 ? o1 : o2);
  }
  return 1;
}

}  // namespace
