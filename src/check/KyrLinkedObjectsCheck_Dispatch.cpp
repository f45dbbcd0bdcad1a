// The dispatch of the explicit phase: what each selected anomaly does with one gathered object,
// which check of the explicit-check services it calls, with which parameters and defaults.
// A row first tests the object's kind; the groups (loop positions, discontinuities) make one
// call per object, the set-of-body checks and the unused patches one call per run.

#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsCheck.h"
#include "KyrOrxExplicitCheckAnomalies.h"
#include "KyrOrxObject.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVq_CHECKUP.h"

namespace {

using KyrVqExplicitCheckGeometry::kBody;
using KyrVqExplicitCheckGeometry::kEdge;
using KyrVqExplicitCheckGeometry::kEdgeDomain;
using KyrVqExplicitCheckGeometry::kFace;
using KyrVqExplicitCheckGeometry::kLoop;
using KyrVqExplicitCheckGeometry::kLump;
using KyrVqExplicitCheckGeometry::kPointOnEdgeCurve;
using KyrVqExplicitCheckGeometry::kShell;
using KyrVqExplicitCheckGeometry::kSurface;
using KyrVqExplicitCheckGeometry::kVertex;
using KyrVqExplicitCheckGeometry::kVolume;
using KyrVqExplicitCheckGeometry::kWire;

// Applies one selected anomaly to one gathered object. The anomaly's type number picks a switch
// row, the row tests the object's kind, reads the anomaly's parameters, replaces unset ones with
// values derived from the resolution, angle and curvature defaults, and calls a service that
// receives the check-up object. Rows that share a group use flags owned by the caller, so the
// first anomaly of a group does the work for the others. The masks, body lists, context table and
// selection are members that have to be filled before the first call. The casts are unchecked, so
// each type number has to stay paired with its anomaly class.
template <class T>
T* As(KyrExplicitCheck_AnomalyBase* anomaly) {
  return static_cast<T*>(anomaly);
}

// The selected anomaly `number` as `T`, null when it is not selected.
template <class T>
T* Member(KyrExplicitCheck_SetOfAnomalies* selection, int number) {
  // Null when the selection has no such anomaly, which callers use as the test for "selected". The
  // result of CastToType is cast without a check, so number and T have to name the same anomaly.
  KyrExplicitCheck_AnomalyBase* a = selection->LocateAnomaly(number);
  return a ? static_cast<T*>(a->CastToType(number)) : nullptr;
}

// Only a strictly negative value takes the fallback; zero is kept. With a fallback of 0.001, -1
// gives 0.001 and 0 stays 0, which the rows guarded by "min > 0" then treat as switched off.
double NegativeTo(double value, double fallback) { return value < 0.0 ? fallback : value; }

// The thresholds of the G0, G1 and G2 discontinuity checks of a curve (an edge or an edge
// domain): each selected anomaly's own values, its default where it gives a negative one, and the
// defaults (or -1, "no bound") when the anomaly is not selected.
struct CurveGxThresholds {
  // ReadCurveGxThresholds fills these by position, each maximum before its minimum. All are
  // doubles, so a reordering would compile and silently swap bounds.
  double g0, g1Max, g1Min, g2Max, g2Min, g2Inf;
};
// Works for edges and edge domains alike because their anomaly classes share the getter names.
// Each pointer may be null on its own.
template <class G0, class G1, class G2>
CurveGxThresholds ReadCurveGxThresholds(G0* a0, G1* a1, G2* a2, double R, double A, double K) {
  // Only the G0 gap and the two minimums fall back to a default when negative; the maximums and
  // the infinite ratio pass through as given. With R = 0.001, a gap of -1 becomes 0.1 while a gap
  // of 0.05 is kept.
  return {a0 ? NegativeTo(a0->GetMaxGap(), 100 * R) : 100 * R,
          a1 ? a1->GetMaxAngleDeg() : -1.0,
          a1 ? NegativeTo(a1->GetMinAngleDeg(), A) : A,
          a2 ? a2->GetMaxCurvatureRatio() : -1.0,
          a2 ? NegativeTo(a2->GetMinCurvatureRatio(), K) : K,
          a2 ? a2->GetInfiniteCurvatureRatio() : -1.0};
}
// Compares with exactly -1.0, unlike NegativeTo: -1 takes the fallback, but -0.5 is kept and then
// fails the "> 0" test of the rows that use it, so the check is not run.
double UnsetTo(double value, double fallback) { return value == -1.0 ? fallback : value; }

}  // namespace

// The object answers the kind tests and goes to the services, while itf goes to the domain and
// body membership tests, so both must denote the same model object. The anomaly, the object and
// the check-up service are dereferenced without a null test. The flags must outlive the call: the
// per-object ones are reset between objects, the per-run ones are not.
void KyrLinkedObjectsCheck::Dispatch(KyrExplicitCheck_AnomalyBase* anomaly, KyrOrxObject* object,
                                     KyrIOrxObject* itf, const Defaults& d, Flags& flags) {
  using S = KyrVqExplicitCheckServices;
  KyrVq_CHECKUP& up = *checkup_;
  KyrOrxHashTable* context = contextTable_;
  const double R = d.R, A = d.A, K = d.K;
  auto is = [&](unsigned kind) { return object->IsATypeOf(kind) != 0; };
  // Strict form of the domain filter, for anomalies derived from the domain-filter base. The
  // pointer must not be null, so the grouped rows test it first.
  auto scope = [&](KyrExplicitCheck_DomainFilterAnomalyBase* a) {
    return PassesDomainScope(itf, a->GetCheckWireDomain(), a->GetCheckLoopDomain(), true);
  };
  // Tests the object itself, not its neighbours: a wire passes only with the wire option on, a
  // loop only with the loop option on. An object that is neither is refused whatever the options
  // say.
  auto edgeDomainMember = [&](bool wire, bool loop) {
    return (is(kWire) && wire) || (is(kLoop) && loop);
  };
  // Passed together with listedTables() as the length of that array, so the two must keep using
  // the same count.
  const int nbListed = GetListOfOrxObject().Size();
  std::vector<KyrOrxHashTableWithAssoc*> tables;
  // Collects the linked table of each listed object, in list order. The returned pointer points
  // into the local vector, so it holds only until the next call of this lambda or the end of
  // Dispatch.
  auto listedTables = [&]() {
    tables.clear();
    for (int i = 0; i < nbListed; ++i) tables.push_back(GetLinkedTable(i));
    return tables.data();
  };

  // As casts without checking, so the class named in a row must be the one that belongs to its
  // case number. A wrong pairing would read parameters from an object of another type.
  switch (anomaly->GetType()) {
    case 2:
      // A negative tolerance becomes 100 times the resolution, for example 0.1 for R = 0.001.
      // There is no positive-value guard here, so a tolerance of 0 reaches the check as 0.
      if (is(kVertex))
        S::CheckVertex_GapXYZ(object, up, context,
                              NegativeTo(As<KyrOrxVertex_GapXYZ_Anomaly>(anomaly)->GetTolerance(), 100 * R));
      break;
    case 3:
      if (is(kEdge))
        S::CheckEdge_GapXYZ(object, up, context,
                            NegativeTo(As<KyrOrxEdge_GapXYZ_Anomaly>(anomaly)->GetTolerance(), 100 * R));
      break;
    case 4:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_LengthDegenerated_Anomaly>(anomaly);
        if (!scope(a)) break;
        const double min = NegativeTo(a->GetMinLength(), R);
        // A minimum length of exactly 0 switches the check off, while a negative one has already
        // become R. The maximum has no default and is handed over as it is.
        if (min > 0) S::CheckEdge_LengthDegenerated(object, up, context, min, a->GetMaxLength());
      }
      break;
    case 5:
      if (is(kVolume)) S::CheckVolume_InnerShellOutsideOuterShell(object, up);
      break;
    case 6:
      if (is(kEdgeDomain)) {
        auto* a = As<KyrOrxEdgeDomain_AutoIntersection_Anomaly>(anomaly);
        // The object is the wire or loop itself here, so its own kind is matched with the two
        // options instead of going through PassesDomainScope.
        if (edgeDomainMember(a->GetCheckWireDomain(), a->GetCheckLoopDomain()))
          S::CheckEdgeDomain_AutoIntersection(object, up);
      }
      break;
    case 8:
    case 9:
      // Both anomalies are served by one call, since loopPositionMode_ already combines what the
      // selection asks for. Without the flag, a face would be checked twice when 8 and 9 are both
      // selected; without its reset per object, only the first face would be checked.
      if (is(kFace) && !flags.loopPositions) {
        flags.loopPositions = true;
        S::CheckFace_PositionOfLoops(object, up, loopPositionMode_);
      }
      break;
    case 10:
      if (is(kFace)) S::CheckFace_IsoDegenerescence(object, up);
      break;
    case 11:
      if (is(kFace)) S::CheckFace_Twisted(object, up);
      break;
    case 12:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_NulCurvatureRadius_Anomaly>(anomaly);
        // A radius of 0 is passed on as 0; only a negative one becomes R. Row 49, the edge
        // counterpart, also replaces 0.
        S::CheckFace_NulCurvatureRadius(object, up, NegativeTo(a->GetMinCurvatureRadius(), R),
                                        a->GetCheckOnlyFaceArea());
      }
      break;
    case 13:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_HighNbArcs_Anomaly>(anomaly);
        // A limit below 1 means that no limit is set, and the edge is not checked.
        if (scope(a) && a->GetMaxNbArcs() >= 1) S::CheckEdge_HighNbArcs(object, up, a->GetMaxNbArcs());
      }
      break;
    case 14:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_HighPolynomialDegree_Anomaly>(anomaly);
        if (scope(a) && a->GetMaxDegree() >= 1)
          S::CheckEdge_HighPolynomialDegree(object, up, a->GetMaxDegree());
      }
      break;
    case 15:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_KnotsInSideRange_Anomaly>(anomaly);
        // This row alone passes false for the strict argument, which is why it does not use the
        // scope lambda.
        if (!PassesDomainScope(itf, a->GetCheckWireDomain(), a->GetCheckLoopDomain(), false)) break;
        const double min = NegativeTo(a->GetMin_Gap_Knots(), R);
        const double max = a->GetMax_Gap_Knots();
        // Both ends of the range must be positive. A negative minimum is replaced by R, but the
        // maximum has no default, so a maximum of -1 turns the check off.
        if (min > 0 && max > 0) S::CheckEdge_KnotsInSideRange(object, up, min, max);
      }
      break;
    case 16:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_HighNbPatches_Anomaly>(anomaly);
        // One positive limit is enough to run the check. Both are then passed on, including one
        // that is zero or negative.
        if (a->GetMax_NbPatches() > 0 || a->GetMax_NbPatches_Dir() > 0)
          S::CheckFace_HighNbPatches(object, up, a->GetMax_NbPatches(), a->GetMax_NbPatches_Dir());
      }
      break;
    case 17:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_HighPolynomialDegree_Anomaly>(anomaly);
        if (a->GetMaxDegree() > 0)
          S::CheckFace_HighPolynomialDegree(object, up, a->GetMaxDegree(), a->GetCheckCanonicalSurfaces());
      }
      break;
    case 18:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_KnotsInSideRange_Anomaly>(anomaly);
        const double min = NegativeTo(a->GetMin_Gap_Knots(), R);
        const double max = a->GetMax_Gap_Knots();
        if (min > 0 && max > 0) S::CheckFace_KnotsInSideRange(object, up, min, max);
      }
      break;
    case 19:
      if (is(kBody))
        if (KyrOrxHashTableWithAssoc* linked = GetOrxHashTableOfObject(object))
          S::CheckBody_NonManifoldEdges(object, up, linked);
      break;
    case 20:
      if (is(kBody)) {
        auto* a = As<KyrOrxBody_VertexOverBounded_Anomaly>(anomaly);
        KyrOrxHashTableWithAssoc* linked = GetOrxHashTableOfObject(object);
        // Needs both the body's table and a positive limit of incident edges.
        if (linked && a->GetMaxNbIncidEdges() > 0)
          S::CheckBody_VertexOverBounded(object, up, a->GetMaxNbIncidEdges(), linked);
      }
      break;
    case 21:
      if (is(kBody)) {
        auto* a = As<KyrOrxBody_MultiDomains_Anomaly>(anomaly);
        // With all three body types switched off there is nothing to look for, so the service is
        // not called.
        if (a->GetCheckWireBody() || a->GetCheckSkinBody() || a->GetCheckSolidBody())
          S::CheckBody_MultiDomains(object, up, a->GetCheckWireBody(), a->GetCheckSkinBody(),
                                    a->GetCheckSolidBody());
      }
      break;
    case 22:
    case 23:
    case 24:
      if (is(kEdge) && !flags.edgeDiscontinuity) {
        // Set before the scope tests, so an edge that is out of scope for all three anomalies is
        // not examined again when the next one of the group arrives.
        flags.edgeDiscontinuity = true;
        // The parameters come from the selection and not from the current anomaly, because
        // whichever of 22, 23 and 24 arrives first has to serve all three. The numbers must match
        // the classes beside them.
        auto* a0 = Member<KyrOrxEdge_DiscontinuityG0_Anomaly>(selection_, 22);
        auto* a1 = Member<KyrOrxEdge_DiscontinuityG1_Anomaly>(selection_, 23);
        auto* a2 = Member<KyrOrxEdge_DiscontinuityG2_Anomaly>(selection_, 24);
        const CurveGxThresholds t = ReadCurveGxThresholds(a0, a1, a2, R, A, K);
        // Each continuity order counts only if its anomaly is selected and its own domain filter
        // accepts the edge. The null test comes first because scope dereferences its argument.
        const bool s0 = a0 && scope(a0), s1 = a1 && scope(a1), s2 = a2 && scope(a2);
        if (!s0 && !s1 && !s2) break;
        // The two behaviours use different overloads. The first receives only the three on/off
        // choices; the thresholds read above matter only to the second.
        if (!S::Is_KyrExplicitCheck_DiscontinuityGxOldBehavior())
          S::CheckEdge_DiscontinuityGx(object, up, s0, s1, s2);
        else
          S::CheckEdge_DiscontinuityGx(object, up, edgeDiscontinuityMask_, t.g0, t.g1Max, t.g1Min,
                                       t.g2Max, t.g2Min, t.g2Inf);
      }
      break;
    case 25:
    case 26:
    case 27:
      if (is(kEdgeDomain) && !flags.edgeDomainDiscontinuity) {
        flags.edgeDomainDiscontinuity = true;
        auto* a0 = Member<KyrOrxEdgeDomain_DiscontinuityG0_Anomaly>(selection_, 25);
        auto* a1 = Member<KyrOrxEdgeDomain_DiscontinuityG1_Anomaly>(selection_, 26);
        auto* a2 = Member<KyrOrxEdgeDomain_DiscontinuityG2_Anomaly>(selection_, 27);
        const CurveGxThresholds t = ReadCurveGxThresholds(a0, a1, a2, R, A, K);
        // Built anew for each wire or loop, because the domain options of the three anomalies can
        // differ. G0 adds 1, G1 adds 2 and G2 adds 4: on a loop, with G0 and G2 accepting loops
        // and G1 only wires, the mask is 5.
        int mask = 0;
        if (a0 && edgeDomainMember(a0->GetCheckWireDomain(), a0->GetCheckLoopDomain())) mask |= 1;
        if (a1 && edgeDomainMember(a1->GetCheckWireDomain(), a1->GetCheckLoopDomain())) mask |= 2;
        if (a2 && edgeDomainMember(a2->GetCheckWireDomain(), a2->GetCheckLoopDomain())) mask |= 4;
        // A mask of 0 means that no selected anomaly accepts this kind of domain, so no call is
        // made.
        if (mask != 0)
          S::CheckEdgeDomain_DiscontinuityGx(object, up, mask, t.g0, t.g1Max, t.g1Min, t.g2Max,
                                             t.g2Min, t.g2Inf);
      }
      break;
    case 28:
      if (is(kEdge)) {
        // Created at the first edge that reaches this row and kept in a member, so that later
        // edges of the run are given the same table. It must not become a local of this call.
        if (!arcs_) arcs_ = new KyrVqHashTab_CurveWithListOfIdxArcAndLength(7);
        auto* a = As<KyrOrxEdge_ArcLengthDegenerated_Anomaly>(anomaly);
        if (!scope(a)) break;
        const double min = NegativeTo(a->GetMinLength(), R);
        // Accepts 0, unlike most length rows: an explicit minimum of 0 still runs the check with
        // the maximum length.
        if (min >= 0)
          S::CheckEdge_ArcLengthDegenerated(object, up, context, min, a->GetMaxLength(),
                                            a->GetCheckOnlyRefCurve(), arcs_);
      }
      break;
    case 29:
      if (is(kVolume)) S::CheckVolume_WithInnerShell(object, up);
      break;
    case 30:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_LinearEdgeCurveWithOverSizedPolDeg_Anomaly>(anomaly);
        if (!scope(a)) break;
        // Only -1 stands for "use R". Any other negative tolerance stays negative and the test
        // below skips the edge.
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (tol > 0) S::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(object, up, tol);
      }
      break;
    case 33:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_AreaDegenerated_Anomaly>(anomaly);
        // The default is an area, hence R squared: R = 0.001 gives 0.000001. Using R itself would
        // make the threshold a thousand times larger.
        const double min = NegativeTo(a->GetMinArea(), R * R);
        if (min > 0) S::CheckFace_AreaDegenerated(object, up, min, a->GetMaxArea());
      }
      break;
    case 34:
      if (is(kLump)) {
        auto* a = As<KyrOrxLump_VolumeDegenerated_Anomaly>(anomaly);
        // The default is a volume, hence R cubed: R = 0.001 gives 0.000000001.
        const double min = NegativeTo(a->GetMinVolume(), R * R * R);
        if (min > 0)
          S::CheckLump_VolumeDegenerated(object, up, min, a->GetMaxVolume(), a->GetCheck_MinLengthBB(),
                                         a->GetCheck_MinAreaBB(), a->GetCheck_MinVolumeBB(),
                                         a->GetMinDimBB(), a->GetCheck_Check_PerVolume());
      }
      break;
    case 35:
    case 36:
    case 37:
      if (is(kShell) && !flags.shellDiscontinuity) {
        flags.shellDiscontinuity = true;
        auto* a0 = Member<KyrOrxShell_DiscontinuityG0_Anomaly>(selection_, 35);
        auto* a1 = Member<KyrOrxShell_DiscontinuityG1_Anomaly>(selection_, 36);
        auto* a2 = Member<KyrOrxShell_DiscontinuityG2_Anomaly>(selection_, 37);
        // Same bits as for edge domains, but taken from the selection alone, as these anomalies
        // are read without a domain filter. With 35 and 37 selected the mask is 5.
        const int mask = (a0 ? 1 : 0) | (a1 ? 2 : 0) | (a2 ? 4 : 0);
        // The arguments are positional and mostly numeric, so their order needs care. An anomaly
        // that is not selected still fills its places: -1 for sample sizes, mode, maximums and
        // infinite ratio, and the usual defaults for the gap and the minimums.
        S::CheckShell_DiscontinuityGx(
            object, up, mask, a0 ? NegativeTo(a0->GetMaxGap(), 100 * R) : 100 * R,
            a0 ? a0->GetPointSampleSize() : -1, a1 ? a1->GetMaxAngleDeg() : -1.0,
            a1 ? NegativeTo(a1->GetMinAngleDeg(), A) : A, a1 ? a1->GetPointSampleSize() : -1,
            a1 ? a1->GetDiscG1Mode() : -1, a2 ? a2->GetMaxCurvatureRatio() : -1.0,
            a2 ? NegativeTo(a2->GetMinCurvatureRatio(), K) : K,
            a2 ? a2->GetInfiniteCurvatureRatio() : -1.0, a2 ? a2->GetPointSampleSize() : -1);
      }
      break;
    case 38:
    case 39:
    case 40:
      if (is(kFace) && !flags.faceDiscontinuity) {
        flags.faceDiscontinuity = true;
        // The flag is already set at this point, so with an empty mask the face is left alone for
        // the rest of the group too.
        if (faceDiscontinuityMask_ == 0) break;
        auto* a0 = Member<KyrOrxFace_DiscontinuityG0_Anomaly>(selection_, 38);
        auto* a1 = Member<KyrOrxFace_DiscontinuityG1_Anomaly>(selection_, 39);
        auto* a2 = Member<KyrOrxFace_DiscontinuityG2_Anomaly>(selection_, 40);
        // As for edges, this overload takes only which orders are wanted; thresholds and sample
        // sizes are read only in the other branch.
        if (!S::Is_KyrExplicitCheck_DiscontinuityGxOldBehavior()) {
          S::CheckFace_DiscontinuityGx(object, up, a0 != nullptr, a1 != nullptr, a2 != nullptr);
        } else {
          // The iso-parametric option is 1 when the G1 anomaly is not selected, while the other
          // settings of an unselected anomaly are -1 or a tolerance default.
          S::CheckFace_DiscontinuityGx(
              object, up, faceDiscontinuityMask_, a0 ? NegativeTo(a0->GetMaxGap(), 100 * R) : 100 * R,
              a0 ? a0->GetPointSampleSize() : -1, a1 ? a1->GetMaxAngleDeg() : -1.0,
              a1 ? NegativeTo(a1->GetMinAngleDeg(), A) : A, a1 ? a1->GetPointSampleSize() : -1,
              a1 ? (a1->GetCheckIsoParamTgtDev() ? 1 : 0) : 1,
              a2 ? a2->GetMaxCurvatureRatio() : -1.0,
              a2 ? NegativeTo(a2->GetMinCurvatureRatio(), K) : K,
              a2 ? a2->GetInfiniteCurvatureRatio() : -1.0, a2 ? a2->GetPointSampleSize() : -1);
        }
      }
      break;
    case 41:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_PatchAreaDegenerated_Anomaly>(anomaly);
        // Area threshold again, so the fallback is R squared and an explicit 0 switches the check
        // off.
        const double min = NegativeTo(a->GetMinArea(), R * R);
        if (min > 0)
          S::CheckFace_PatchAreaDegenerated(object, up, min, a->GetMaxArea(),
                                            a->GetTypeOfMeasure_AreaOrLength(), a->GetCheck_NarrowPatch());
      }
      break;
    case 42:
      // The body only triggers the row: the check compares all of wireBodies_ at once. ResetObject
      // leaves this flag alone, because a reset per object would repeat the whole comparison for
      // every body.
      if (is(kBody) && !flags.embeddedWires) {
        flags.embeddedWires = true;
        auto* a = As<KyrOrxSetOfBody_EmbeddedWireBodies_Anomaly>(anomaly);
        const double tol = UnsetTo(a->GetTolerance(), R);
        // An empty list or a tolerance that is not positive skips the call, and the flag stays
        // set, so later bodies do not try again.
        if (wireBodies_.Size() > 0 && tol > 0)
          S::CheckSetOfBody_EmbeddedWireBodies(wireBodies_, up, tol, a->GetNbPointsPerSegment(),
                                               a->GetCheck_PartialOverlaping());
      }
      break;
    case 43:
      // Same once-per-run scheme as for wires, on skinBodies_ and with its own flag, so the three
      // set-of-body checks do not block one another.
      if (is(kBody) && !flags.embeddedSkins) {
        flags.embeddedSkins = true;
        auto* a = As<KyrOrxSetOfBody_EmbeddedSkinBodies_Anomaly>(anomaly);
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (skinBodies_.Size() > 0 && tol > 0)
          S::CheckSetOfBody_EmbeddedSkinBodies(skinBodies_, up, tol, a->GetCheck_PartialOverlaping(),
                                               a->GetCheck_InnerPtsOfFaces(), a->GetNbInnerPtsPerFace());
      }
      break;
    case 44:
      // Runs once on solidBodies_, whichever body arrives first.
      if (is(kBody) && !flags.embeddedSolids) {
        flags.embeddedSolids = true;
        auto* a = As<KyrOrxSetOfBody_EmbeddedSolidBodies_Anomaly>(anomaly);
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (solidBodies_.Size() > 0 && tol > 0)
          S::CheckSetOfBody_EmbeddedSolidBodies(solidBodies_, up, tol, a->GetCheck_PartialOverlaping(),
                                                a->GetCheck_InnerPtsOfFaces(), a->GetNbInnerPtsPerFace());
      }
      break;
    case 45:
      if (is(kBody)) {
        auto* a = As<KyrOrxBody_EmbeddedFaces_Anomaly>(anomaly);
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (tol > 0)
          S::CheckBody_EmbeddedFaces(object, up, tol, a->GetNbPointsPerSegment(),
                                     a->GetCheck_PartialOverlaping());
      }
      break;
    case 46:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_Folded_Anomaly>(anomaly);
        // All parameters go through unchanged: this row applies neither a tolerance default nor a
        // guard.
        S::CheckFace_Folded(object, up, a->GetMinAngleDeg(), a->GetNbPointsPerSegment(),
                            a->GetNbAdjacentPoints(), a->GetCheck_NeighborSegments(),
                            a->GetCheck_OnlyBoundaries(), a->GetCheck_OnFaceLimits());
      }
      break;
    case 47:
      if (is(kShell)) {
        auto* a = As<KyrOrxShell_ConfusedFreeEdges_Anomaly>(anomaly);
        // The narrow tolerance falls back to R and the angle to the default in degrees; zero
        // values are kept and the check is called in either case.
        S::CheckShell_ConfusedFreeEdges(object, up, NegativeTo(a->GetNarrowTolerance(), R),
                                        a->GetNbPointsPerSegment(), a->GetCheck_G1Discontinuity(),
                                        NegativeTo(a->GetMinAngleDeg(), A),
                                        a->GetCheck_IfClosedBoundariesIsNarrow(),
                                        a->GetCheck_IfClosedBoundariesIsPartiallyNarrow());
      }
      break;
    case 48:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_PatchLengthDegenerated_Anomaly>(anomaly);
        const double min = NegativeTo(a->GetMinLength(), R);
        // The adjacent-patch ratio option is a reason of its own to run, so the call can be made
        // with a minimum length of 0.
        if (min > 0 || a->GetCheckLengthRatioOfAdjacentPatches())
          S::CheckFace_PatchLengthDegenerated(object, up, min, a->GetDenomLenghtRatioOfAdjacentPatches(),
                                              a->GetCheckLengthRatioOfAdjacentPatches());
      }
      break;
    case 49:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_NulCurvatureRadius_Anomaly>(anomaly);
        if (!scope(a)) break;
        // Zero and negative radii both become R here, whereas NegativeTo would keep 0. A requested
        // 0 is therefore checked as 0.001 when R = 0.001.
        const double radius = a->GetMinCurvatureRadius() <= 0 ? R : a->GetMinCurvatureRadius();
        S::CheckEdge_NulCurvatureRadius(object, up, radius);
      }
      break;
    case 50:
      if (is(kEdgeDomain)) {
        auto* a = As<KyrOrxEdgeDomain_LengthDegenerated_Anomaly>(anomaly);
        if (!edgeDomainMember(a->GetCheckWireDomain(), a->GetCheckLoopDomain())) break;
        const double min = NegativeTo(a->GetMinLength(), R);
        if (min > 0) S::CheckEdgeDomain_LengthDegenerated(object, up, min, a->GetMaxLength());
      }
      break;
    case 51:
      // Left out when anomaly 0 is selected, a choice that by itself makes the check-up phase run.
      if (is(kPointOnEdgeCurve) && !selection_->LocateAnomaly(0)) S::CheckPOEC_GapXYZ(object, up);
      break;
    case 52:
      if (is(kFace)) S::CheckFace_WithAnalyticalOrProceduralSurface(object, up);
      break;
    case 53:
      // Only edges that belong to a body of dimension 2 or 3 are checked; an edge found only in
      // wire bodies is passed over.
      if (is(kEdge) && (IsInBodyOfDimension(itf, 2) || IsInBodyOfDimension(itf, 3)))
        S::CheckEdge_WithAnalyticalOrProceduralCurve(object, up);
      break;
    case 54:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_SurfaceWithHighNumberOfCtrlPoints_Anomaly>(anomaly);
        // Either limit, total or per direction, is enough; the other is passed along even if it is
        // not positive.
        if (a->GetMaxNumberOfCtrlPoints() > 0 || a->GetMaxNumberOfCtrlPointsInParamDir() > 0)
          S::CheckFace_SurfaceWithHighNumberOfCtrlPoints(object, a->GetMaxNumberOfCtrlPoints(),
                                                         a->GetMaxNumberOfCtrlPointsInParamDir(), up);
      }
      break;
    case 55:
      if (is(kSurface)) {
        auto* a = As<KyrOrxSurface_MultiFaces_Anomaly>(anomaly);
        // Each option counts only with a body of its own dimension: skin with 2, solid with 3. A
        // surface used only in a solid is skipped when just the skin option is on.
        if ((a->GetCheckSkinBody() && IsInBodyOfDimension(itf, 2)) ||
            (a->GetCheckSolidBody() && IsInBodyOfDimension(itf, 3)))
          S::CheckSurface_MultiFaces(object, up, nbListed, listedTables());
      }
      break;
    case 56:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_PlanarSurfaceWithOverSizedPolDeg_Anomaly>(anomaly);
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (tol > 0) S::CheckFace_PlanarSurfaceWithOverSizedPolDeg(object, tol, up);
      }
      break;
    case 57:
      if (is(kEdgeDomain)) {
        auto* a = As<KyrOrxEdgeDomain_SharpAngleOnAdjacentEdges_Anomaly>(anomaly);
        // -1 stands for the default angle, in degrees like A; an angle of 0 or another negative
        // value disables the row.
        const double angle = UnsetTo(a->GetMinAngleDeg(), A);
        if (angle > 0 && (a->GetCheckWireDomain() || a->GetCheckLoopDomain()))
          S::CheckEdgeDomain_SharpAngleOnAdjacentEdges(object, angle, up);
      }
      break;
    case 58:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_ConfusedExtremities_Anomaly>(anomaly);
        if (!scope(a)) break;
        const double tol = UnsetTo(a->GetTolerance(), R);
        if (tol > 0) S::CheckEdge_ConfusedExtremities(object, tol, up);
      }
      break;
    case 59:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_DegeneratedBoundaryPatchLength_Anomaly>(anomaly);
        const double min = NegativeTo(a->GetMinLength(), R);
        // A minimum of 0 is allowed when a maximum is given: 0 and 0.5 run the check, 0 and 0 do
        // not. A negative minimum has already become R.
        if (min > 0 || (min == 0 && a->GetMaxLength() > 0))
          S::CheckFace_DegeneratedBoundaryPatchLength(object, up, min, a->GetMaxLength(),
                                                      a->GetCheckOnlyPatchBoundaryLength() ? 1.0 : 0.0);
      }
      break;
    case 60:
      if (is(kEdge)) {
        auto* a = As<KyrOrxEdge_WavyPlanarCurve_Anomaly>(anomaly);
        // Zero is a valid value for both counts; only a negative one disables the check.
        if (scope(a) && a->GetNbArcsPerGroup() >= 0 && a->GetMaxNbInflectionPts() >= 0)
          S::CheckEdge_WavyPlanarCurve(object, up, a->GetNbArcsPerGroup(), a->GetMaxNbInflectionPts(),
                                       a->GetInfiniteCurvatureRadius());
      }
      break;
    case 61:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_BigCurvatureRadius_Anomaly>(anomaly);
        if (a->GetMaxCurvatureRadius() > 0)
          S::CheckFace_BigCurvatureRadius(object, up, a->GetMaxCurvatureRadius(), a->GetMinLengthOfNormal());
      }
      break;
    case 62:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_PatchSurfaceSharpnessAngle_Anomaly>(anomaly);
        // One positive minimum angle, corner or pseudo-corner, is enough. The patch boundary
        // length is the only parameter here with a default.
        if (a->GetMinAngleCorner() > 0 || a->GetMinAnglePseudoCorner() > 0)
          S::CheckFace_PatchSurfaceSharpnessAngle(object, up, a->GetMinAngleCorner(), a->GetMaxAngleCorner(),
                                                  a->GetMinAnglePseudoCorner(), a->GetMaxAnglePseudoCorner(),
                                                  NegativeTo(a->GetMinLengthPatchBoundary(), R),
                                                  a->GetCheckOnlyFaceArea());
      }
      break;
    case 63:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_PatchSurfaceUndefinedNormal_Anomaly>(anomaly);
        if (a->GetMinLengthOfNormal() > 0)
          S::CheckFace_PatchSurfaceUndefinedNormal(object, up, a->GetMinLengthOfNormal(),
                                                   a->GetMinLengthPatchBoundary());
      }
      break;
    case 64:
      // The service takes the whole factory, so the surface only triggers it and one call per run
      // is enough. If no surface was gathered, the check does not run at all.
      if (is(kSurface) && !flags.unusedPatches) {
        flags.unusedPatches = true;
        S::CheckFactory_SurfaceWithUnusedPatches(GetFactory(), up);
      }
      break;
    case 65:
      if (is(kFace)) {
        auto* a = As<KyrOrxFace_WavySurface_Anomaly>(anomaly);
        // A limit of 0 inflection points is a real limit, so only negative values switch the check
        // off.
        if (a->GetMaxNbInflectionPts() >= 0)
          S::CheckFace_WavySurface(object, up, a->GetMaxNbInflectionPts(), a->GetCheckOnArcOrIsoParamCrv(),
                                   a->GetInfiniteCurvatureRadius());
      }
      break;
    case 66:
      // Needs the linked tables of all listed objects, with nbListed as their number.
      if (is(kSurface)) S::CheckSurface_SelfIntersection(object, up, nbListed, listedTables());
      break;
    case 80:
      if (is(kShell)) S::CheckShell_AdjacentFacesInconsistentOrientation(object, up);
      break;
    case 88:
      if (is(kEdgeDomain)) S::CheckEdgeDomain_MatterSideInvalid(object, up);
      break;
    case 118:
      if (is(kBody)) S::CheckBody_MixedConvexityEdges(object, up);
      break;
    case 119:
      if (is(kBody)) {
        const double tol = UnsetTo(As<KyrOrxBody_InnerIntersectionBetweenFaces_Anomaly>(anomaly)->GetTolerance(), R);
        // A tolerance of -1 has become R by now; 0 or another negative value leaves the body
        // unchecked.
        if (tol > 0) S::CheckBody_InnerIntersectionBetweenFaces(object, up, tol);
      }
      break;
    case 120:
      if (is(kEdgeDomain)) S::CheckEdgeDomain_InconsistentEdgeOrientation(object, up);
      break;
    case 121:
      if (is(kFace)) S::CheckFace_Closed(object, up);
      break;
    case 122:
      if (is(kFace)) S::CheckFace_InconsistentOrientationOnSurface(object, up);
      break;
    default:
      break;  // the other anomalies come from the check-up phase
  }
}
