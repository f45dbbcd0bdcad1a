// The merged curve of a confusion: the confused edge and its partner get one new model edge,
// on one of their two curves when it already carries the other, or on a merged curve built from
// both; the four limit vertices then stand on points of that curve, and the macro points of
// the model vertices at both ends learn about the limits.
#include <memory>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeometricTypes.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kOrientationError = 0x20006;
constexpr unsigned kMissingLink = 0x2000c;
constexpr int kCreationItem = 21;

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

KyrSoftwareConfiguration* SessionConfiguration() {
  KyrSubdParameters* parameters = SessionParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// The configuration's level for `name`, 0 outside a session or without configuration.
int LevelOf(const char* name) {
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

bool IsUnit(int orientation) { return orientation == 1 || orientation == -1; }

KyrSubdBoolean Opposite(KyrSubdBoolean orientation) {
  return orientation == KyrSubdBooleanUnset
             ? orientation
             : static_cast<KyrSubdBoolean>(-static_cast<int>(orientation));
}

void RequireLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
}

// The limit vertex at one end of `edge` (live, else 0x2000d).
KyrSubdConfusionLimitVertex* LimitAt(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  RequireLive(limit);
  return limit;
}

// The intersection vertex bound to `limit` (live, else 0x2000d).
KyrSubdIntersectionVertex* BoundVertex(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdIntersectionVertex* vertex = limit->GetLimit();
  RequireLive(vertex);
  return vertex;
}

// Whether `carrier` is an edge curve one of whose members, or one of whose members' own
// members, is `curve`.
bool CarriesWithinTwoLevels(KyrEdgeCurve* carrier, KyrEdgeCurve* curve) {
  for (int i = 1; i <= carrier->GetNumberOfCurves(); ++i) {
    KyrCurve* member = carrier->GetCurve(i);
    if (member == curve) return true;
    if (!member || !member->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) continue;
    auto* inner = static_cast<KyrEdgeCurve*>(member);
    for (int j = 1; j <= inner->GetNumberOfCurves(); ++j)
      if (inner->GetCurve(j) == curve) return true;
  }
  return false;
}

// The orientation of `curve` in `carrier` (1, -1; 0 when it is not one of its curves); a curve
// against itself runs along.
int OrientationIn(KyrEdgeCurve* carrier, KyrCurve* curve) {
  if (!carrier || !curve) return 0;
  if (static_cast<KyrCurve*>(carrier) == curve) return 1;
  return carrier->GetOrientation(curve);
}

KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, KyrCurve* curve) {
  KyrCrvParam param;
  if (!point || !curve || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

void RemoveFromFactory(KyrOrxObject* object) {
  if (object && object->GetContainer()) object->GetContainer()->Remove(object);
}

// The intersection vertex's point on edge curve; a vertex without one raises 0x2000c.
KyrPointOnEdgeCurve* PointOf(KyrSubdIntersectionVertex* vertex) {
  KyrPoint* support = vertex->GetSupportPoint();
  if (!support || !support->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve))
    KyrSubdBlockThrowInternalError(kMissingLink);
  return static_cast<KyrPointOnEdgeCurve*>(support);
}

// The limits of `edge` take the points of their own intersection vertices, and the limits of
// `other` the same points, in order for a relative orientation 1 and crosswise for -1. The
// edge's limits must agree on having points; when both have one nothing changes.
void ShareLimitPoints(KyrSubdEdge* edge, KyrSubdEdge* other, int relative) {
  KyrSubdConfusionLimitVertex* start = LimitAt(edge->GetStart());
  KyrSubdConfusionLimitVertex* end = LimitAt(edge->GetEnd());
  const bool startHas = start->GetSupportPoint() != nullptr;
  const bool endHas = end->GetSupportPoint() != nullptr;
  if (startHas != endHas) KyrSubdBlockThrowInternalError();
  if (startHas) return;
  if (!IsUnit(relative)) KyrSubdBlockThrowInternalError(kOrientationError);
  KyrPointOnEdgeCurve* startPoint = PointOf(BoundVertex(start));
  KyrPointOnEdgeCurve* endPoint = PointOf(BoundVertex(end));
  start->SetSupportPoint(startPoint);
  end->SetSupportPoint(endPoint);
  KyrSubdConfusionLimitVertex* otherStart = LimitAt(other->GetStart());
  KyrSubdConfusionLimitVertex* otherEnd = LimitAt(other->GetEnd());
  if (relative == 1) {
    otherStart->SetSupportPoint(startPoint);
    otherEnd->SetSupportPoint(endPoint);
  } else {
    otherStart->SetSupportPoint(endPoint);
    otherEnd->SetSupportPoint(startPoint);
  }
}

// Liveness of the edge and of what its limits stand on, after the merge.
void CheckMergedEdge(KyrSubdEdge* edge) {
  RequireLive(edge);
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
    BoundVertex(LimitAt(end));
}

// After a merge, failed or not, only the partner holds the mapping the two shared: one owner
// deletes it.
void DropSharedMapping(KyrSubdConfusedEdge* edge, KyrSubdConfusedEdge* partner) {
  if (partner && partner != edge && partner->GetMergeMapping() == edge->GetMergeMapping())
    edge->SetMergeMapping(nullptr);
}

KyrSubdEdgeSwitch theUpdatePOECOnIV("Boolean_UpdatePOECOnIV");

}  // namespace

KyrVqEdge* KyrSubdConfusedEdge::CreateMergedCurve(KyrEdgeCurve* curveA, short orientationA,
                                                  KyrEdgeCurve* curveB, short orientationB,
                                                  KyrEdgeCurve* merged,
                                                  KyrSubdBoolean* degenerate,
                                                  int degenerateAllowed) {
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!curveA || !curveB) KyrSubdBlockThrowInternalError();
  RequireLive(partner);
  if (GetClass()) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!factory || !body) KyrSubdBlockThrowInternalError();

  KyrVqEdge* model = body->CreateEdgeInContainer();
  if (!model) KyrSubdBlockThrowInternalError();
  try {
    const KyrSubdBoolean relative = RetrieveConfusionRelativeOri();
    KyrEdgeCurve* chosen = nullptr;
    if (!merged) {
      if (GetSupportCurve() == partner->GetSupportCurve()) {
        if (CarriesWithinTwoLevels(curveA, curveB))
          chosen = curveA;
        else if (CarriesWithinTwoLevels(curveB, curveA))
          chosen = curveB;
      }
      if (!chosen && curveA == curveB) chosen = curveA;
      if (!chosen && curveA->HasCurve(curveB)) chosen = curveA;
      if (!chosen && curveB->HasCurve(curveA)) chosen = curveB;
    }
    if (chosen == curveA) {
      model->SetCurve(curveA, orientationA);
      ShareLimitPoints(this, partner, relative);
    } else if (chosen == curveB) {
      model->SetCurve(curveB, orientationB);
      ShareLimitPoints(partner, this, partner->RetrieveConfusionRelativeOri());
    } else {
      if (!merged) merged = BuildMergedCurveAndPOECS(curveA, curveB, degenerate, degenerateAllowed);
      if (!merged) {
        if (!degenerate || *degenerate != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        RemoveFromFactory(model);
        return nullptr;
      }
      const int along = merged->GetOrientation(curveA);
      if (!IsUnit(along)) KyrSubdBlockThrowInternalError(kOrientationError);
      model->SetCurve(merged, static_cast<short>(along * orientationA));
    }

    // The orientations against the class follow the chosen curve's sense on the support.
    if (chosen) {
      const int sense = OrientationIn(chosen, GetSupportCurve());
      const KyrSubdBoolean own = GetOriVsClass();
      if ((sense == -1 && own == KyrSubdBooleanTrue) ||
          (sense == 1 && own == KyrSubdBooleanFalse)) {
        SetOriVsClass(Opposite(own));
        partner->SetOriVsClass(Opposite(partner->GetOriVsClass()));
      }
    }

    if (!IsUnit(GetOriVsClass())) KyrSubdBlockThrowInternalError(kOrientationError);
    model->LinkOccurence(this);
    RequireLive(partner);
    if (partner->GetClass()) KyrSubdBlockThrowInternalError();
    if (!IsUnit(partner->GetOriVsClass())) KyrSubdBlockThrowInternalError(kOrientationError);
    model->LinkOccurence(partner);
    CheckMergedEdge(this);
    model->UpdateRefToVertices(this);
    UpdateMacroPoints();
    if (parameters->_Journal && parameters->_JournalMode == 1 &&
        parameters->_MergeReportingMode == -1) {
      KyrListPtrKyrIOrxObject parents;
      KyrListPtrKyrIOrxObject children;
      children.Append(model->GetInterface());
      parameters->_Journal->Report(kCreationItem, parents, children);
    }
  } catch (KyrError&) {
    // No half-built cell stays: the occurrences leave the new edge before it goes.
    for (KyrSubdEdge* occurrence : {static_cast<KyrSubdEdge*>(this), partner})
      if (occurrence && occurrence->GetClass() == model) model->RemoveOccurence(occurrence, 0);
    RemoveFromFactory(model);
    DropSharedMapping(this, partner->CastToConfusedEdge());
    throw;
  }

  KyrSubdConfusedEdge* other = partner->CastToConfusedEdge();
  if (_MergeMapping && other && other->_MergeMapping) {
    if (_MergeMapping != other->_MergeMapping) KyrSubdBlockThrowInternalError();
    _MergeMapping = nullptr;  // the partner keeps the one mapping they share
  }
  return model;
}

KyrEdgeCurve* KyrSubdConfusedEdge::BuildMergedCurveAndPOECS(KyrEdgeCurve* curveA,
                                                            KyrEdgeCurve* curveB,
                                                            KyrSubdBoolean* degenerate,
                                                            int degenerateAllowed) {
  if (!curveA || !curveB) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* partnerEdge = GetConfusedEdge();
  RequireLive(partnerEdge);
  KyrSubdConfusedEdge* partner = partnerEdge->CastToConfusedEdge();
  if (!partner) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limits[4] = {LimitAt(GetStart()), LimitAt(GetEnd()),
                                            LimitAt(partner->GetStart()),
                                            LimitAt(partner->GetEnd())};
  KyrSubdIntersectionVertex* vertices[4];
  KyrPointOnEdgeCurve* points[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = BoundVertex(limits[i]);
    points[i] = PointOf(vertices[i]);
  }
  enum { kEdgeStart, kEdgeEnd, kPartnerStart, kPartnerEnd };

  double tolerance = factory->GetResolution();
  KyrSubdParameters* parameters = SessionParameters();
  if (parameters && parameters->_OperationType == KyrSubdOperationHealing && GetTargetFactory())
    tolerance = GetTargetFactory()->GetResolution();

  const int level = LevelOf("Orx_Versionning_POECCreationOptimisation");
  if (!_MergeMapping) KyrSubdBlockThrowInternalError();

  KyrEdgeCurveComputationCx2* computation = nullptr;
  KyrSoftwareConfiguration* made = nullptr;
  KyrEdgeCurve* merged = nullptr;
  try {
    if (level < KyrOrxVersionLevel_Intersection_ConfusionOperationCreation) {
      // The factory pairs the first point of each side with the first of the other: the
      // partner's extremities go in the order that stands at the edge's start and end, which
      // the classes of their vertices tell (a partner running against the edge starts at its
      // end).
      const bool crosswise = vertices[kEdgeStart]->GetClass() &&
                             vertices[kEdgeStart]->GetClass() != vertices[kPartnerStart]->GetClass() &&
                             vertices[kEdgeStart]->GetClass() == vertices[kPartnerEnd]->GetClass();
      merged = KyrGeoFactoryProtected(factory).CreateMergedCurve(
          points[kEdgeStart], points[kEdgeEnd], points[crosswise ? kPartnerEnd : kPartnerStart],
          points[crosswise ? kPartnerStart : kPartnerEnd], _MergeMapping, tolerance);
    } else {
      KyrSoftwareConfiguration* configuration = SessionConfiguration();
      if (!configuration) configuration = made = new KyrSoftwareConfiguration();
      computation = KyrCreateEdgeCurveComputation(factory, configuration, curveA, curveB);
      if (!computation) KyrSubdBlockThrowInternalError();
      const KyrCrvParam edgeStart = ParamOn(points[kEdgeStart], curveA);
      const KyrCrvParam edgeEnd = ParamOn(points[kEdgeEnd], curveA);
      const KyrCrvParam partnerStart = ParamOn(points[kPartnerStart], curveB);
      const KyrCrvParam partnerEnd = ParamOn(points[kPartnerEnd], curveB);
      KyrVqCell* startClass = vertices[kEdgeStart]->GetClass();
      if (startClass && startClass == vertices[kPartnerStart]->GetClass())
        computation->SetLimits(edgeStart, edgeEnd, partnerStart, partnerEnd);
      else if (startClass && startClass == vertices[kPartnerEnd]->GetClass())
        computation->SetLimits(edgeStart, edgeEnd, partnerEnd, partnerStart);
      else
        KyrSubdBlockThrowInternalError();
      if (degenerateAllowed) computation->SetDegenerated(1);
      computation->SetTolerance(tolerance);
      computation->Run();
      merged = computation->GetEdgeCurve();
      if (!merged && degenerate) {
        const KyrMathPoint at[4] = {points[0]->GetMathPoint(), points[1]->GetMathPoint(),
                                    points[2]->GetMathPoint(), points[3]->GetMathPoint()};
        if (computation->GetDiagnostic() == KyrEdgeCurveComputationCx2::kDiagnosticDegenerate ||
            (level >= KyrOrxVersionLevel_Boolean_RI274719 &&
             (at[kEdgeStart].DistanceTo(at[kEdgeEnd]) < tolerance ||
              at[kPartnerStart].DistanceTo(at[kPartnerEnd]) < tolerance)))
          *degenerate = KyrSubdBooleanTrue;
        // Curves that the confusion found together in one face's parameters but that stand
        // farther apart than the tolerance in space are not confused: the confusion is dropped.
        if (computation->GetDiagnostic() == KyrEdgeCurveComputationCx2::kDiagnosticApart)
          *degenerate = KyrSubdBooleanTrue;
      }
    }

    if (partner->_MergeMapping != _MergeMapping) KyrSubdBlockThrowInternalError();
    _MergeMapping = nullptr;  // the partner keeps the one mapping they share
    if (!merged) {
      if (!degenerate || *degenerate != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      if (computation) computation->Remove();
      if (made) made->Release();
      return nullptr;
    }

    // The senses on the merged curve must give back the relative orientation of the pair.
    const int oA = OrientationIn(merged, curveA) * OrientationIn(curveA, GetSupportCurve());
    const int oB = OrientationIn(merged, curveB) * OrientationIn(curveB, partner->GetSupportCurve());
    const KyrSubdBoolean relative = RetrieveConfusionRelativeOri();
    if (oA * oB != relative) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "KyrSubdConfusedEdge::BuildMergedCurveAndPOECS NewOris != RelativeOri " << KyrOrxEndl;
      const KyrMathPoint at[4] = {points[0]->GetMathPoint(), points[1]->GetMathPoint(),
                                  points[2]->GetMathPoint(), points[3]->GetMathPoint()};
      const bool small = at[kEdgeStart].DistanceTo(at[kEdgeEnd]) <= 2.0 * tolerance &&
                         at[kPartnerStart].DistanceTo(at[kPartnerEnd]) <= 2.0 * tolerance;
      if (!small || !degenerate || level < KyrOrxVersionLevel_Intersect_MergeSmallCurve)
        KyrSubdBlockThrowInternalError();
      *degenerate = KyrSubdBooleanTrue;
      if (merged != curveA && merged != curveB) RemoveFromFactory(merged);
      if (computation) computation->Remove();
      if (made) made->Release();
      return nullptr;
    }
    SetOriVsClass(static_cast<KyrSubdBoolean>(oA));
    partner->SetOriVsClass(static_cast<KyrSubdBoolean>(oB));

    KyrCurve* support = GetSupportCurve();
    const KyrCrvParam startParam = ParamOn(points[kEdgeStart], support);
    const KyrCrvParam endParam = ParamOn(points[kEdgeEnd], support);
    const KyrMathPoint startAt = points[kEdgeStart]->GetMathPoint();
    const KyrMathPoint endAt = points[kEdgeEnd]->GetMathPoint();

    // The partner's extremity standing at the edge's start, and the one at its end.
    KyrPointOnEdgeCurve* partnerAtStart = nullptr;
    KyrPointOnEdgeCurve* partnerAtEnd = nullptr;
    KyrPointOnEdgeCurve* first = nullptr;
    KyrPointOnEdgeCurve* second = nullptr;
    if (level >= KyrOrxVersionLevel_POECCreationOptimisation) {
      const double d = startAt.DistanceTo(endAt);
      KyrCurve* partnerSupport = partner->GetSupportCurve();
      const bool onPCurves = support && partnerSupport &&
                             support->IsATypeOf(KyrGeometricTypes::kPCurve) &&
                             partnerSupport->IsATypeOf(KyrGeometricTypes::kPCurve);
      if (d * d < 100.0 * tolerance * tolerance &&
          level >= KyrOrxVersionLevel_POECDifferentiation && onPCurves) {
        KyrVqCell* startClass = vertices[kEdgeStart]->GetClass();
        if (startClass == vertices[kPartnerStart]->GetClass()) {
          partnerAtStart = points[kPartnerStart];
          partnerAtEnd = points[kPartnerEnd];
        } else if (startClass == vertices[kPartnerEnd]->GetClass()) {
          partnerAtStart = points[kPartnerEnd];
          partnerAtEnd = points[kPartnerStart];
        } else {
          KyrSubdBlockThrowInternalError();
        }
        KyrPointOnEdgeCurve* atStart =
            MergeCurveParams(merged, points[kEdgeStart], partnerAtStart);
        KyrPointOnEdgeCurve* atEnd = MergeCurveParams(merged, points[kEdgeEnd], partnerAtEnd);
        first = oA == 1 ? atStart : atEnd;
        second = oA == 1 ? atEnd : atStart;
      } else {
        KyrPointOnEdgeCurve* atStart = KyrSubdEdge::BuildPOEC(merged, support, startParam);
        KyrPointOnEdgeCurve* atEnd = KyrSubdEdge::BuildPOEC(merged, support, endParam);
        if (oA == 1) {
          first = atStart;
          second = atEnd;
        } else if (oA == -1) {
          first = atEnd;
          second = atStart;
        } else {
          KyrSubdBlockThrowInternalError();
        }
      }
    } else {
      // The extremities that coincide: the partner's start stands at the edge's start unless
      // the classes of the vertices say it stands at its end.
      const bool crosswise = vertices[kEdgeStart]->GetClass() &&
                             vertices[kEdgeStart]->GetClass() != vertices[kPartnerStart]->GetClass() &&
                             vertices[kEdgeStart]->GetClass() == vertices[kPartnerEnd]->GetClass();
      partnerAtStart = crosswise ? points[kPartnerEnd] : points[kPartnerStart];
      partnerAtEnd = crosswise ? points[kPartnerStart] : points[kPartnerEnd];
      KyrPointOnEdgeCurve* atStart = MergeCurveParams(merged, points[kEdgeStart], partnerAtStart);
      KyrPointOnEdgeCurve* atEnd = MergeCurveParams(merged, points[kEdgeEnd], partnerAtEnd);
      first = oA == 1 ? atStart : atEnd;
      second = oA == 1 ? atEnd : atStart;
    }

    if (relative != 1 && relative != -1) KyrSubdBlockThrowInternalError(kOrientationError);
    if (oA == 1 || oA == -1) {
      KyrPointOnEdgeCurve* startPoint = oA == 1 ? first : second;
      KyrPointOnEdgeCurve* endPoint = oA == 1 ? second : first;
      limits[kEdgeStart]->SetSupportPoint(startPoint);
      limits[kEdgeEnd]->SetSupportPoint(endPoint);
      limits[relative == 1 ? kPartnerStart : kPartnerEnd]->SetSupportPoint(startPoint);
      limits[relative == 1 ? kPartnerEnd : kPartnerStart]->SetSupportPoint(endPoint);
    }
  } catch (...) {
    // A merged curve made here goes with the failure: no half-built geometry stays. The
    // computation answers one of the two curves itself when they are one; that one is the
    // edges' own and stays.
    if (merged && merged != curveA && merged != curveB) RemoveFromFactory(merged);
    if (computation) computation->Remove();
    if (made) made->Release();
    DropSharedMapping(this, partner);
    throw;
  }
  if (computation) computation->Remove();
  if (made) made->Release();
  return merged;
}

// Pairs of `pointB` on a curve that `pointA` already names are left out: a point stands once on
// each curve.
KyrPointOnEdgeCurve* KyrSubdConfusedEdge::MergeCurveParams(KyrEdgeCurve* merged,
                                                           KyrPointOnEdgeCurve* pointA,
                                                           KyrPointOnEdgeCurve* pointB) {
  if (!merged || !pointA || !pointB) KyrSubdBlockThrowInternalError();
  std::vector<KyrCurve*> curves;
  std::vector<KyrCrvParam> params;
  for (KyrPointOnEdgeCurve* point : {pointA, pointB}) {
    for (int i = 1; i <= point->GetNumberOfPairs(); ++i) {
      KyrCurve* curve = nullptr;
      KyrCrvParam param;
      if (!point->GetPair(i, curve, param)) KyrSubdBlockThrowInternalError();
      bool known = false;
      for (KyrCurve* taken : curves) known = known || taken == curve;
      if (known) continue;
      curves.push_back(curve);
      params.push_back(param);
    }
  }
  KyrPointOnEdgeCurve* made = ::GetFactory()->CreatePointOnEdgeCurve(
      static_cast<int>(curves.size()), curves.data(), params.data(), merged);
  if (!made) KyrSubdBlockThrowInternalError();
  return made;
}

void KyrSubdConfusedEdge::UpdateMacroPoints() {
  const bool atStart[2] = {true, false};
  for (bool start : atStart) {
    KyrSubdConfusionLimitVertex* limit = LimitAt(start ? GetStart() : GetEnd());
    const int orientation = limit->GetOriVsEdge();
    if (orientation == 0) continue;
    KyrSubdIntersectionVertex* bound = BoundVertex(limit);
    KyrVqCell* cell = bound->GetClass();
    KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrPoint* point = model->GetPoint();
    if (!point || !point->IsATypeOf(KyrGeometricTypes::kMacroPoint))
      KyrSubdBlockThrowInternalError();
    auto* macro = static_cast<KyrMacroPoint*>(point);
    const bool classModifiable = !model->IsFrozen();
    const bool pointModifiable = macro->IsModifiable();
    if (classModifiable != pointModifiable) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << " ************************* WARNING *************************" << KyrOrxEndl;
      out << (start ? "StartClass[" : "EndClass[") << model->GetTag();
      if (classModifiable)
        out << "] modifiable, MP[" << macro->GetTag() << "] non modifiable" << KyrOrxEndl;
      else
        out << (start ? "] nonmodifiable, MP[" : "] non modifiable, MP[") << macro->GetTag()
            << "] modifiable" << KyrOrxEndl;
    }
    // The macro point of the model vertex gathers the points that stand for it: the limit's.
    if (classModifiable && pointModifiable) {
      KyrPointOnEdgeCurve* own = limit->GetPOEC();
      if (own) macro->AddPoint(own);
    }
  }
}

// The cut of the edge at `vertex`: the vertex bounds the piece after it with a new start limit
// and the piece before it with a new end limit, both on its point, and becomes a content of the
// container inside it.
void KyrSubdConfusedEdge::BuildCutVertices(KyrSubdIntersectionVertex* vertex,
                                           KyrSubdBoundingVertex*& nextStart,
                                           KyrSubdBoundingVertex*& currentEnd) {
  RequireLive(vertex);
  auto* after = new KyrSubdConfusionLimitVertex;
  auto* before = new KyrSubdConfusionLimitVertex;
  // Each limit already knows which end of a piece it will be: the side rule of the corners
  // checks it.
  after->SetOriVsEdge(KyrSubdBooleanTrue);
  before->SetOriVsEdge(KyrSubdBooleanFalse);
  KyrSubdEdge* partner = GetConfusedEdge();
  const KyrSubdBoolean relative =
      partner ? RetrieveConfusionRelativeOri() : KyrSubdBooleanTrue;
  vertex->SetStartConfusionLimits(after, relative, SessionConfiguration());
  vertex->SetEndConfusionLimits(before, Opposite(relative), SessionConfiguration());
  vertex->ReorderConfusionLimits(RetrieveOriVsMaterial(),
                                 partner ? partner->RetrieveOriVsMaterial() : KyrSubdBooleanTrue);
  KyrPointOnEdgeCurve* point = PointOf(vertex);
  after->SetSupportPoint(point);
  before->SetSupportPoint(point);

  KyrSubdOccurence* container = GetContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError(kMissingLink);
  KyrSubdEdge* carrier = container->CastToEdge();
  KyrEdgeCurve* carrierCurve = carrier ? carrier->RetrieveEdgeCurve(nullptr) : nullptr;
  if (carrierCurve && point->GetEdgeCurve() != carrierCurve) {
    // The vertex moves onto a point of the container's own edge curve, which its model vertex's
    // macro point gathers too.
    KyrCrvParam param;
    if (!point->GetParam(carrier->RetrieveCurve(), param))
      vertex->GetParameterOnEdge(carrier, param, 0);
    KyrPointOnEdgeCurve* onCarrier =
        ::GetFactory()->CreatePointOnEdgeCurve(carrier->RetrieveCurve(), param, carrierCurve);
    if (!onCarrier) KyrSubdBlockThrowInternalError();
    vertex->SetSupportPoint(onCarrier);
    KyrVqCell* cell = vertex->GetClass();
    KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrPoint* macro = model->GetPoint();
    if (!macro || !macro->IsATypeOf(KyrGeometricTypes::kMacroPoint))
      KyrSubdBlockThrowInternalError();
    static_cast<KyrMacroPoint*>(macro)->AddPoint(onCarrier);
  }
  container->LinkLowerDimContent(vertex, 0);
  vertex->SetCuttingKind(7);
  nextStart = after;
  currentEnd = before;
}

// The copy of the confusion on another container: the same stretch, its two intersection
// vertices duplicated onto the new container, in the copy's own sense there.
KyrSubdConfusedEdge* KyrSubdConfusedEdge::DuplicateOnContainer(KyrSubdOccurence* container,
                                                               short orientation) {
  if (!container) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrier = container->CastToEdge();
  if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
  auto* copy = new KyrSubdConfusedEdge;
  if (!IsLive(copy)) KyrSubdBlockThrowInternalError();

  // The copy runs as this edge does unless the two containers run apart against their class.
  KyrSubdEdge* reference = _Container ? _Container->CastToEdge() : this;
  if (!reference) KyrSubdBlockThrowInternalError();
  const bool agree = reference->GetOriVsClass() == carrier->GetOriVsClass();
  copy->SetOriVsClass(agree ? GetOriVsClass() : Opposite(GetOriVsClass()));

  KyrSubdConfusionLimitVertex* startLimit = LimitAt(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LimitAt(GetEnd());
  KyrSubdIntersectionVertex* sources[2] = {BoundVertex(startLimit), BoundVertex(endLimit)};
  KyrSubdIntersectionVertex* copies[2] = {sources[0]->DuplicateOnEdge(carrier),
                                          sources[1]->DuplicateOnEdge(carrier)};
  if (!agree) {
    std::swap(sources[0], sources[1]);
    std::swap(copies[0], copies[1]);
  }
  const int relative = GetConfusedEdge() ? RetrieveConfusionRelativeOri() : KyrSubdBooleanTrue;
  const int bound = relative == KyrSubdBooleanUnset || orientation == KyrSubdBooleanUnset
                        ? KyrSubdBooleanUnset
                        : relative * orientation;
  copy->CreateLimitVertices(GetSupportCurve(), copies[0], copies[1],
                            static_cast<KyrSubdBoolean>(bound));

  container->LinkIsoDimContent(copy, 0);
  if (auto* model = dynamic_cast<KyrVqEdge*>(GetClass())) model->LinkOccurence(copy);
  for (int i = 0; i < 2; ++i) copies[i]->SetOrigin(sources[i]->GetOrigin());

  KyrPoint* startPoint = startLimit->GetSupportPoint();
  KyrPoint* endPoint = endLimit->GetSupportPoint();
  copy->GetStart()->SetSupportPoint(agree ? startPoint : endPoint);
  copy->GetEnd()->SetSupportPoint(agree ? endPoint : startPoint);
  return copy;
}

namespace {

// The intersection edge `projection` onto which `edge` was projected is cut with it: its other
// projection records are set aside meanwhile (so that its own cut does not carry them), and
// given back after. Its pieces pair with the edge's `pieces` along `thisVsProjection`; on the
// edge's own model edge each projection piece takes the orientation and the end points of its
// piece and its model edge goes into the piece's. Every projection piece keeps the record of
// its piece; the old projection goes.
void CutProjectionResult(KyrSubdConfusedEdge* edge, KyrSubdIntersectionEdge* projection,
                         KyrVqEdge* projectionModel, KyrVqEdge* model,
                         KyrSubdBoolean thisVsProjection, KyrSubdArrayOccurenceP& pieces,
                         KyrSubdArrayConfusedEdgeP* confused,
                         KyrSubdArrayArrayConfusedEdgePP* confusedArrays,
                         KyrSubdParameters* parameters, KyrSubdBoolean updatePoints) {
  projection->UnlinkProjectionData(edge);
  std::vector<KyrSubdProjectionData*> aside;
  if (KyrSubdArrayProjectionDataP* records = projection->GetProjectionSources()) {
    while (records->GetCount() > 0) {
      KyrSubdProjectionData* record = (*records)[0];
      if (!record) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* source = record->GetConfusedEdge();
      if (KyrSubdConfusedEdge* zone = source ? source->CastToConfusedEdge() : nullptr)
        zone->SetProjectionResult(nullptr);
      aside.push_back(record);
      records->RemoveByIndex(0);
    }
    projection->SetProjectionSources(nullptr);
  }
  const auto giveBack = [&] {
    if (aside.empty()) return;
    auto* records = new KyrSubdArrayProjectionDataP(2);
    for (KyrSubdProjectionData* record : aside) {
      records->Add(record);
      KyrSubdOccurence* source = record->GetConfusedEdge();
      if (KyrSubdConfusedEdge* zone = source ? source->CastToConfusedEdge() : nullptr)
        zone->SetProjectionResult(projection);
    }
    projection->SetProjectionSources(records);
    aside.clear();
  };
  KyrSubdArrayOccurenceP projectionPieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  try {
    if (projectionModel == model) {
      status = projection->EdgeDisconnectInterior(projectionPieces, confused, confusedArrays);
    } else {
      KyrSubdArrayEdgeP leaders;
      projectionModel->RetrieveLeaderEdges(projection, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                           &leaders);
      status = projectionModel->DisconnectInterior(projection, &leaders, &projectionPieces);
    }
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
  const int n = pieces.GetCount();
  if (status != KyrSubdStatusReplaced || projectionPieces.GetCount() != n)
    throw *KyrSubdDisconnectIntError(0x20004).Setup(__FILE__, __LINE__);
  KyrSubdArrayOccurenceP* working = parameters->_CurrentOccurences;
  if (working && working->Remove(projection) >= 0) working->Concat(projectionPieces);
  if (!parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < n; ++i) {
    int at = i;
    if (thisVsProjection == KyrSubdBooleanFalse)
      at = n - 1 - i;
    else if (thisVsProjection != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* piece = pieces[i] ? pieces[i]->CastToEdge() : nullptr;
    KyrSubdEdge* projected = projectionPieces[at] ? projectionPieces[at]->CastToEdge() : nullptr;
    if (!piece || !projected || !piece->GetClass() || !projected->GetClass())
      KyrSubdBlockThrowInternalError();
    if (projectionModel == model) {
      const KyrSubdBoolean o = piece->GetOriVsClass();
      projected->ChangeOriVsClass(o == thisVsProjection ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      KyrPointOnEdgeCurve* first = piece->GetStart() ? piece->GetStart()->RetrievePOEC() : nullptr;
      KyrPointOnEdgeCurve* last = piece->GetEnd() ? piece->GetEnd()->RetrievePOEC() : nullptr;
      if (!first || !last) KyrSubdBlockThrowInternalError();
      if (o == KyrSubdBooleanTrue)
        projected->NewChangePOECS(first, last, updatePoints);
      else if (o == KyrSubdBooleanFalse)
        projected->NewChangePOECS(last, first, updatePoints);
      else
        KyrSubdBlockThrowInternalError();
      if (projected->GetClass() == piece->GetClass()) KyrSubdBlockThrowInternalError();
      piece->GetClass()->Merge(projected->GetClass(), nullptr);
    }
    projected->LinkProjectionData(new KyrSubdProjectionData(projected->RetrievePCurve(), piece));
  }
  projection->Isolate();
  KyrSubdOccurence* old = projection;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(old);
}

}  // namespace

KyrSubdStatus KyrSubdConfusedEdge::DisconnectInterior(KyrSubdArrayOccurenceP& pieces) {
  return EdgeDisconnectInterior(pieces, nullptr, nullptr);
}

// The cut of the confusion at the vertices inside it: the edge and its partner are cut alike,
// the pieces paired along one sense (head to tail when the two run against each other), and
// each pair shares a new model edge on the class's curve.
KyrSubdStatus KyrSubdConfusedEdge::EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                                          KyrSubdArrayConfusedEdgeP* confused,
                                                          KyrSubdArrayArrayConfusedEdgePP* confusedArrays) {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (GetLowerDimContentsCount() == 0 && GetIsoDimContentsCount() == 0) {
    pieces.Add(this);
    return KyrSubdStatusKept;
  }
  KyrSubdEdge* partnerEdge = GetConfusedEdge();
  KyrSubdIntersectionEdge* projection =
      _ProjectionResult ? _ProjectionResult->CastToIntersectionEdge() : nullptr;
  auto* model = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  // A member of a report ring without partner hands its pieces to the caller's arrays: without
  // them it is refused before it is cut, so that no piece is left without an owner.
  if (!partnerEdge && _Report && (!confused || !confusedArrays)) KyrSubdBlockThrowInternalError();
  SortVerticesContents();

  KyrSubdConfusedEdge* partner = nullptr;
  KyrSubdBoolean relative = KyrSubdBooleanUnset;
  if (partnerEdge) {
    partner = partnerEdge->CastToConfusedEdge();
    if (!partner) KyrSubdBlockThrowInternalError();
    relative = RetrieveConfusionRelativeOri();
    partner->ReportContents(this, relative, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  }
  KyrVqEdge* projectionModel = nullptr;
  if (projection) {
    projectionModel = projection->GetVqEdge();
    if (!projectionModel) KyrSubdBlockThrowInternalError();
    const KyrMathDirection direction =
        _ProjectionDirection ? *_ProjectionDirection : KyrMathDirection();
    if (_ProjectionMapping && projectionModel != model)
      projection->ReportContentsUsingProjectionMapping(this, _ThisVsProjection, _ProjectionMapping,
                                                       direction);
    else
      projection->ReportContents(this, _ThisVsProjection, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  }

  short orientation = 1;
  KyrEdgeCurve* curve = model->GetCurve(&orientation);
  const KyrSubdBoolean updatePoints =
      KyrSubdEdgeSessionLevel("") >= theUpdatePOECOnIV.Threshold() ? KyrSubdBooleanTrue
                                                                     : KyrSubdBooleanFalse;
  const KyrSubdStatus status = CutSelfOnVertices(parameters, &pieces, updatePoints);

  if (partner) {
    KyrSubdArrayOccurenceP partnerPieces(5);
    const KyrSubdStatus partnerStatus =
        partner->CutSelfOnVertices(parameters, &partnerPieces, updatePoints);
    if (partnerStatus != status) throw *KyrSubdDisconnectIntError(0x20004).Setup(__FILE__, __LINE__);
    if (partnerStatus == KyrSubdStatusReplaced) {
      partner->Isolate();
      KyrSubdOccurence* occurrence = partner;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    if (status != KyrSubdStatusKept) {
      const int n = pieces.GetCount();
      if (partnerPieces.GetCount() != n) throw *KyrSubdDisconnectIntError(0x20004).Setup(__FILE__, __LINE__);
      for (int i = 0; i < n; ++i) {
        auto* piece = pieces[i] ? pieces[i]->CastToConfusedEdge() : nullptr;
        KyrSubdOccurence* other = partnerPieces[relative == KyrSubdBooleanTrue ? i : n - 1 - i];
        KyrSubdEdge* otherPiece = other ? other->CastToEdge() : nullptr;
        if (!piece || !otherPiece) KyrSubdBlockThrowInternalError();
        piece->LinkConfusedEdge(otherPiece, relative);
        if (piece->GetClass()) KyrSubdBlockThrowInternalError();
        piece->CreateMergedCurve(curve, orientation, curve, orientation, nullptr, nullptr, 0);
      }
    }
  } else if (status == KyrSubdStatusReplaced) {
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdOccurence* piece = pieces[i];
      if (!piece) KyrSubdBlockThrowInternalError();
      if (piece->GetClass()) continue;
      KyrVqEdge* made = parameters->_ContainerBody
                            ? parameters->_ContainerBody->CreateEdgeInContainer()
                            : nullptr;
      if (!made) KyrSubdBlockThrowInternalError();
      made->SetGeometry(curve, orientation);
      made->LinkOccurence(piece);
    }
    if (_Report) {
      // A member of a report ring keeps its place: its pieces go to the caller, beside it, and
      // the caller owns the new array.
      auto kept = std::make_unique<KyrSubdArrayConfusedEdgeP>(4);
      for (int i = 0; i < pieces.GetCount(); ++i) {
        KyrSubdConfusedEdge* piece = pieces[i] ? pieces[i]->CastToConfusedEdge() : nullptr;
        if (!piece) KyrSubdBlockThrowInternalError();
        kept->Add(piece);
      }
      confused->Add(this);
      confusedArrays->Add(kept.release());
    }
    if (projection)
      CutProjectionResult(this, projection, projectionModel, model, _ThisVsProjection, pieces,
                          confused, confusedArrays, parameters, updatePoints);
  }

  // The journal: the class of the edge is subdivided into the classes of the pieces.
  KyrListPtrKyrIOrxObject results;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = pieces[i];
    KyrSubdEdge* piece = occurrence ? occurrence->CastToEdge() : nullptr;
    if (!piece) KyrSubdBlockThrowInternalError();
    auto* pieceClass = dynamic_cast<KyrVqEdge*>(piece->GetClass());
    if (!pieceClass) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* first = piece->GetStart();
    KyrSubdBoundingVertex* last = piece->GetEnd();
    if (!IsLive(first) || !IsLive(last)) KyrSubdBlockThrowInternalError();
    if (first->RetrieveClass() && last->RetrieveClass()) pieceClass->UpdateRefToVertices(piece);
    results.Append(pieceClass->GetInterface());
  }
  if (parameters->_Journal && parameters->_JournalMode == 1) {
    KyrListPtrKyrIOrxObject sources;
    sources.Append(model->GetInterface());
    parameters->_Journal->Report(24, sources, results);
  }
  return status;
}
