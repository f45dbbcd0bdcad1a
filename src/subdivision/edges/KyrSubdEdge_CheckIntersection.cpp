// Geometric intersection checks of two engine edges: whether they meet anywhere other than at
// the pairs of points where they are expected to meet, in the parameter plane of a surface
// that carries both or in space; with check parameters, the unexpected intersections become
// diagnoses, topology of a result body or repairs as the parameters ask.

#include <initializer_list>
#include <memory>
#include <utility>

#include "KyrCheckDiagnosis.h"
#include "KyrCloneManager.h"
#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrTryConfusionCrvCrv.h"
#include "KyrVqLoop.h"
#include "KyrWithinResolution.h"

namespace {

// Short forms of the two truth values. Answers are compared with them explicitly because a
// KyrSubdBoolean can hold something else: the p-curve searches below are also tested for an answer
// that is neither.
constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

// Null outside a session, without session parameters, or when these carry no configuration.
// Callers differ on that: the space check without check parameters raises an error on null, while
// the others go on with it.
KyrSoftwareConfiguration* SessionConfiguration() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

struct Boxes {
  // Borrowed from the boxes of the two edges; nothing here deletes them. `mine` belongs to the
  // edge that runs the check, `theirs` to the other one.
  KyrSubdBoundingBoxS* mine = nullptr;
  KyrSubdBoundingBoxS* theirs = nullptr;
};

// The support boxes of both edges with their parts along the curves (required).
Boxes SupportBoxes(KyrSubdEdge* edge, KyrSubdEdge* other) {
  KyrSubdBoundingBox* mine = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBox* theirs = other->CalculateBoxOnSupport();
  Boxes boxes;
  boxes.mine = mine ? mine->GetBoxS() : nullptr;
  boxes.theirs = theirs ? theirs->GetBoxS() : nullptr;
  if (!boxes.mine || !boxes.theirs) KyrSubdBlockThrowInternalError();
  // The intersection operations start from these four points, so a missing one is refused here,
  // before an operation exists that would have to be removed.
  if (!boxes.mine->GetStart() || !boxes.mine->GetEnd() || !boxes.theirs->GetStart() ||
      !boxes.theirs->GetEnd())
    KyrSubdBlockThrowInternalError();
  return boxes;
}

// Whether the two boxes overlap: in the parameter plane when both are boxes on one surface,
// else in space at `tolerance`. With `sameKind`, a box on a surface against a box in space is
// refused.
bool Overlap(const Boxes& boxes, double tolerance, bool sameKind) {
  KyrSubdBoundingBoxUV* mineUV = boxes.mine->GetBoxUV();
  KyrSubdBoundingBoxUV* theirsUV = boxes.theirs->GetBoxUV();
  // Parameter boxes can be compared only on one surface, so two different surfaces are an error
  // and not a lack of overlap. `tolerance` plays no part in this branch; it counts for the boxes
  // in space.
  if (mineUV && theirsUV) {
    if (mineUV->GetSurface() != theirsUV->GetSurface()) KyrSubdBlockThrowInternalError();
    return mineUV->IsIntersecting(theirsUV) == kT;
  }
  // When just one edge has a parameter box, the test falls back on the space boxes of both, unless
  // `sameKind` forbids it. The plane check without check parameters is the one caller that does.
  if (sameKind && (mineUV || theirsUV)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxXYZ* mine3D = boxes.mine->GetBoxXYZ();
  KyrSubdBoundingBoxXYZ* theirs3D = boxes.theirs->GetBoxXYZ();
  if (!mine3D || !theirs3D) KyrSubdBlockThrowInternalError();
  return mine3D->GetBox().Intersects(theirs3D->GetBox(), tolerance);
}

// The resolution of the object's factory; a null object and an object without a factory both end
// in the internal error.
double ResolutionOf(const KyrOrxObject* object) {
  KyrGeoFactory* factory = object ? object->GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError();
  return factory->GetResolution();
}

// Whether `solution` stands loosely for `expected` on `curve`: only when the expected pair is
// farther apart than `r`, within their distance plus `r`.
bool LooselyAt(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
               KyrPointOnEdgeCurve* expected, KyrPointOnEdgeCurve* partner,
               KyrPointOnEdgeCurve* solution, KyrCurve* curve, double r) {
  // `d` is the distance between the two points of the expected pair. Within `r` the pair is one
  // position and the answer is false, which leaves only the exact match. Beyond it, with d = 0.05
  // and r = 0.001, the solution is tested against the expected point at 0.051.
  const double d = expected->GetMathPoint().DistanceTo(partner->GetMathPoint());
  if (KyrWithinResolution::IsWithin(d, r)) return false;
  KyrConfusionPtOnCrvPtOnCrv* test =
      KyrCreateConfusion(factory, configuration, expected, solution, curve, d + r, 0);
  bool confused = false;
  // The confusion test has to be removed on the failing path too, and its answer has to be read
  // before Remove.
  try {
    confused = test->GetConfusion();
  } catch (...) {
    test->Remove();
    throw;
  }
  test->Remove();
  return confused;
}

// The match of a solution (p1 on the first curve, p2 on the second) with the expected pairs,
// without check parameters.
bool IsExpected(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                KyrSubdArrayPointOnEdgeCurveP& expected, KyrPointOnEdgeCurve* p1,
                KyrPointOnEdgeCurve* p2, KyrCurve* curveA, KyrCurve* curveB, double r) {
  // Pairs lie flat in the list: element k is on the first curve and k + 1 on the second, so 4
  // elements make 2 pairs. An empty list gives false, which makes the solution unexpected.
  for (int k = 0; k + 1 < expected.GetCount(); k += 2) {
    KyrPointOnEdgeCurve* a = expected[k];
    KyrPointOnEdgeCurve* b = expected[k + 1];
    if (!a || !b) KyrSubdBlockThrowInternalError();
    // Exact means the same point object, not the same position. The loose test creates and removes
    // an operation of its own, so it is skipped for a side that already matches exactly.
    const bool exactA = p1 == a;
    const bool looseA = !exactA && LooselyAt(factory, configuration, a, b, p1, curveA, r);
    const bool exactB = p2 == b;
    const bool looseB = !exactB && LooselyAt(factory, configuration, b, a, p2, curveB, r);
    // At least one side has to be exact. Exact with exact and exact with loose pass, loose with
    // loose does not, so a crossing that is merely near the expected points on both curves is
    // still reported.
    if ((exactA && (exactB || looseB)) || (looseA && exactB)) return true;
  }
  return false;
}

// Whether `error` is one of the platform's own errors (not the engine's, nor the mark of an owed
// member).
bool IsPlatformError(const KyrError& error) {
  // An owed member is recognised by its mark and an engine error by its type. Both have to travel
  // on to the caller; what remains may be flushed by the confusion search of the plane check.
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) return false;
  return dynamic_cast<const KyrSubdInternalError*>(&error) == nullptr;
}

// An odd list would leave a point without its partner, so it is refused before boxes or curves are
// examined. An empty list is valid and means that no meeting is expected.
void RequireEvenCount(KyrSubdArrayPointOnEdgeCurveP& expected) {
  if (expected.GetCount() % 2 != 0) KyrSubdBlockThrowInternalError();
}

// Runs `steps` on the intersection `operation` and removes the operation on every way out;
// answers what the steps answer.
template <class Operation, class Steps>
KyrSubdBoolean RemovedAfter(Operation* operation, Steps&& steps) {
  // The operation is gone once this returns, so whatever the steps need from it has to be read
  // inside them. When they throw, the operation is removed first and the same exception goes on.
  KyrSubdBoolean answer = kF;
  try {
    answer = steps();
  } catch (...) {
    operation->Remove();
    throw;
  }
  operation->Remove();
  return answer;
}

}  // namespace

// Chooses where the two edges are compared. With a surface given, both need a p-curve on it, and
// not finding them is an error. Without one, a surface that carries both leads to the plane check,
// and kF from the search leads to the check in space.
KyrSubdBoolean KyrSubdEdge::CheckGeometricIntersection(KyrSurface* surface, KyrSubdEdge* other,
                                                       KyrSubdArrayPointOnEdgeCurveP& expected) {
  if (other == this) KyrSubdBlockThrowInternalError();
  KyrPCurve* mine = nullptr;
  KyrPCurve* theirs = nullptr;
  const KyrSubdBoolean found = surface ? FindPCurvesOnRefSurface(other, surface, mine, theirs)
                                       : FindPCurvesOnSameSurface(other, mine, theirs);
  if (found == kT) {
    if (!mine || !theirs) KyrSubdBlockThrowInternalError();
    return Check2DGeometricIntersection(other, mine, theirs, expected);
  }
  // An answer that is neither kT nor kF, or kF with a surface given, falls through to the error;
  // falling back to space would ignore the surface the caller asked for.
  if (found == kF && !surface) return Check3DGeometricIntersection(other, expected);
  KyrSubdBlockThrowInternalError();
}

// Makes the same choice between plane and space as the form without check parameters. Here the
// parameters decide what becomes of an unexpected intersection, and `occurrences` collects the
// topology that cuts create.
KyrSubdBoolean KyrSubdEdge::CheckGeometricIntersection(KyrSubdCheckParameters* parameters,
                                                       KyrSubdEdge* other, KyrSurface* surface,
                                                       KyrSubdArrayPointOnEdgeCurveP& expected,
                                                       KyrSubdArrayOccurenceP& occurrences) {
  if (other == this) KyrSubdBlockThrowInternalError();
  KyrPCurve* mine = nullptr;
  KyrPCurve* theirs = nullptr;
  const KyrSubdBoolean found = surface ? FindPCurvesOnRefSurface(other, surface, mine, theirs)
                                       : FindPCurvesOnSameSurface(other, mine, theirs);
  if (found == kT) {
    if (!mine || !theirs) KyrSubdBlockThrowInternalError();
    return Check2DGeometricIntersection(parameters, other, mine, theirs, expected, occurrences);
  }
  if (found == kF && !surface)
    return Check3DGeometricIntersection(parameters, other, expected, occurrences);
  KyrSubdBlockThrowInternalError();
}

// A quick test on the support boxes alone, which also hands out the limit points of both parts.
// Each output pointer may be null, and the outputs are written only when the answer is kT, so a
// caller has to look at the answer before using them.
KyrSubdBoolean KyrSubdEdge::BoxesOverlap(KyrSubdEdge* other, KyrPointOnEdgeCurve** myStart,
                                         KyrPointOnEdgeCurve** myEnd,
                                         KyrPointOnEdgeCurve** theirStart,
                                         KyrPointOnEdgeCurve** theirEnd, double tolerance) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const Boxes boxes = SupportBoxes(this, other);
  // Exactly 0 stands for the resolution of this edge's support factory, so a zero tolerance cannot
  // be asked for.
  const double used = tolerance != 0.0 ? tolerance : ResolutionOf(GetSupportCurve());
  if (!Overlap(boxes, used, false)) return kF;
  if (myStart) *myStart = boxes.mine->GetStart();
  if (myEnd) *myEnd = boxes.mine->GetEnd();
  if (theirStart) *theirStart = boxes.theirs->GetStart();
  if (theirEnd) *theirEnd = boxes.theirs->GetEnd();
  return kT;
}

// Intersects the two p-curves between the limits held by the support boxes and only answers
// whether something unexpected was met; it records no diagnosis and makes no cut. Boxes that do
// not overlap give kF before an operation is created.
KyrSubdBoolean KyrSubdEdge::Check2DGeometricIntersection(KyrSubdEdge* other, KyrPCurve* mine,
                                                         KyrPCurve* theirs,
                                                         KyrSubdArrayPointOnEdgeCurveP& expected) {
  if (!IsLive(other) || !mine || !theirs) KyrSubdBlockThrowInternalError();
  RequireEvenCount(expected);
  KyrGeoFactory* factory = mine->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double r = factory->GetResolution();
  const Boxes boxes = SupportBoxes(this, other);
  if (!Overlap(boxes, r, true)) return kF;
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  KyrEdgeCurve* myCurve = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirCurve = other->RetrieveEdgeCurve(nullptr);
  if (!myCurve || !theirCurve) KyrSubdBlockThrowInternalError();
  KyrIntersectionPCrvPCrv* operation = KyrCreateIntersectionNoCheck(
      factory, configuration, boxes.mine->GetStart(), boxes.mine->GetEnd(), mine,
      boxes.theirs->GetStart(), boxes.theirs->GetEnd(), theirs, 1);
  if (!operation) KyrSubdBlockThrowInternalError();
  return RemovedAfter(operation, [&] {
    KyrSubdBoolean answer = kF;
    operation->Run();
    operation->BeginningPoint();
    // The answer is tested ahead of NextPoint, so the walk ends at the first point that no
    // expected pair explains.
    while (answer != kT && operation->NextPoint()) {
      // The last argument names the operand: 1 for this edge and 2 for the other, in the order in
      // which they were given to the operation. The curves passed along have to follow the same
      // order.
      KyrPointOnEdgeCurve* p1 = operation->GetPointOnEdgeCurve(myCurve, mine, 1);
      KyrPointOnEdgeCurve* p2 = operation->GetPointOnEdgeCurve(theirCurve, theirs, 2);
      if (!p1 || !p2) KyrSubdBlockThrowInternalError();
      if (!IsExpected(factory, configuration, expected, p1, p2, mine, theirs, r)) answer = kT;
    }
    // The expected list describes points only, so a stretch where the two curves run together is
    // unexpected whatever the list holds.
    if (operation->GetNumberOfConfusions() > 0) answer = kT;
    return answer;
  });
}

// The counterpart in space of the plane check: it intersects the edge curves instead of p-curves,
// needs a space box for both edges, and stops at the first unexpected point in the same way.
KyrSubdBoolean KyrSubdEdge::Check3DGeometricIntersection(KyrSubdEdge* other,
                                                         KyrSubdArrayPointOnEdgeCurveP& expected) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  RequireEvenCount(expected);
  const Boxes boxes = SupportBoxes(this, other);
  KyrSubdBoundingBoxXYZ* mine3D = boxes.mine->GetBoxXYZ();
  KyrSubdBoundingBoxXYZ* theirs3D = boxes.theirs->GetBoxXYZ();
  if (!mine3D || !theirs3D) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* myCurve = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirCurve = other->RetrieveEdgeCurve(nullptr);
  if (!myCurve || !theirCurve) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = theirCurve->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double r = factory->GetResolution();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  // Unlike in the plane check, the configuration is required here, since its level is read below
  // to decide what the operation receives.
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (!mine3D->GetBox().Intersects(theirs3D->GetBox(), r)) return kF;
  // Below this level the operation is given null in place of the configuration. The matching of
  // the solutions still uses the real one.
  KyrSoftwareConfiguration* passed =
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_Boolean_SoftwareConfig1 ? configuration
                                                                                   : nullptr;
  auto* operation = new KyrIntersectionEdgeCrvEdgeCrv(
      factory, passed, myCurve, boxes.mine->GetStart(), boxes.mine->GetEnd(), theirCurve,
      boxes.theirs->GetStart(), boxes.theirs->GetEnd());
  return RemovedAfter(operation, [&] {
    KyrSubdBoolean answer = kF;
    operation->Run();
    operation->BeginningPoint();
    while (answer != kT && operation->NextPoint()) {
      KyrPointOnEdgeCurve* p1 = operation->GetPointOnEdgeCurve(myCurve, 1);
      KyrPointOnEdgeCurve* p2 = operation->GetPointOnEdgeCurve(theirCurve, 2);
      if (!p1 || !p2) KyrSubdBlockThrowInternalError();
      // The solutions are points on the edge curves, but the loose match is measured along the
      // support curve of each edge.
      if (!IsExpected(factory, configuration, expected, p1, p2, GetSupportCurve(),
                      other->GetSupportCurve(), r))
        answer = kT;
    }
    if (operation->GetNumberOfCurves() > 0) answer = kT;
    return answer;
  });
}

namespace {

// The modes of a check with parameters.
struct Modes {
  // `full` lets a walk go on past its first unexpected element. The other three say what becomes
  // of such an element: `topological` excludes the other two, while `repair` and `diagnosis` can
  // both apply to it.
  bool full;
  bool diagnosis;
  bool topological;
  bool repair;
};

Modes ModesOf(KyrSubdCheckParameters* parameters) {
  // The values are matched to the fields by position, so their order has to follow the order of
  // the fields in Modes.
  return {parameters->GetFullCheckMode() == kT, parameters->GetDiagnosisMode() == kT,
          parameters->GetTopologicalResultMode() == kT, parameters->GetRepairMode() == kT};
}

void AddEdgeDiagnosis(KyrSubdCheckParameters* parameters, KyrCheckDiagnosis* diagnosis) {
  if (!diagnosis) KyrSubdBlockThrowInternalError();
  parameters->AddDiagnosis(diagnosis);
}

// What one unexpected element met by the check of `edge` against `other` becomes, as the
// modes ask: the invalid topology of a result body (`invalid`), else a repair (`cut`) and a
// diagnosis of the element's `location`.
template <class Invalid, class Cut>
void ReportUnexpected(const Modes& modes, KyrSubdCheckParameters* parameters, KyrSubdEdge* edge,
                      KyrSubdEdge* other, int location, Invalid invalid, Cut cut) {
  if (modes.topological) {
    invalid();
    return;
  }
  // The cut comes before the diagnosis, so a cut that throws leaves no diagnosis behind. With none
  // of the three modes set nothing is recorded, and the answer of the check is the only trace of
  // the element.
  if (modes.repair) cut();
  if (modes.diagnosis)
    AddEdgeDiagnosis(parameters, edge->CreateEdgeInDomainDiagnosis(other, location, nullptr));
}

KyrSubdBoolean OnLimit(KyrPointOnEdgeCurve* point, KyrPointOnEdgeCurve* start,
                       KyrPointOnEdgeCurve* end) {
  // Compares point objects, not positions: another point object at the same place as a limit gives
  // kF.
  return point == start || point == end ? kT : kF;
}

// The image of `object` that `manager` (may be null: the object itself) made or makes now; a
// missing image is an internal error.
template <class T>
T* ImageOf(KyrCloneManager* manager, T* object) {
  // Handing the object back unchanged without a manager lets the same code serve checks in place
  // and checks on copies. The cast below also refuses an image of another class, not just a
  // missing one.
  if (!manager || !object) return object;
  T* image = dynamic_cast<T*>(manager->ComputeImage(object));
  if (!image) KyrSubdBlockThrowInternalError();
  return image;
}

// The expected pairs with their images in the manager's target (a copy of the list itself
// without manager).
void ImagesOfExpected(KyrCloneManager* manager, KyrSubdArrayPointOnEdgeCurveP& expected,
                      KyrSubdArrayPointOnEdgeCurveP& images) {
  // The order is kept, so the images of a pair stay next to each other as MatchesExpected needs.
  // The images are appended, so `images` has to come in empty.
  for (int k = 0; k < expected.GetCount(); ++k) {
    if (!expected[k]) KyrSubdBlockThrowInternalError();
    images.Add(ImageOf(manager, expected[k]));
  }
}

// The copier of a check that works in the target factory: plain copies (type 100) with the
// session's configuration.
std::unique_ptr<KyrCloneManager> TargetCopier(KyrGeoFactory* target,
                                              KyrSoftwareConfiguration* configuration) {
  // A null copier is the sign for working in place; the checks test it before they register or
  // copy operands.
  if (!target) return nullptr;
  return std::make_unique<KyrCloneManager>(target, KyrCloneManager::kCloneType, configuration);
}

// The limits of both edges' parts along their curves, as their support boxes hold them.
struct Ends {
  // The checks unpack this struct by position into four variables of the same type, so a changed
  // field order would swap ends without an error from the compiler.
  KyrPointOnEdgeCurve* myStart;
  KyrPointOnEdgeCurve* myEnd;
  KyrPointOnEdgeCurve* theirStart;
  KyrPointOnEdgeCurve* theirEnd;
};

Ends EndsOf(const Boxes& boxes) {
  return {boxes.mine->GetStart(), boxes.mine->GetEnd(), boxes.theirs->GetStart(),
          boxes.theirs->GetEnd()};
}

// The limits replaced by their images, which `copier` makes in this order.
void ImagesOfEnds(KyrCloneManager* copier, KyrPointOnEdgeCurve*& myStart,
                  KyrPointOnEdgeCurve*& myEnd, KyrPointOnEdgeCurve*& theirStart,
                  KyrPointOnEdgeCurve*& theirEnd) {
  // The caller's own variables are overwritten, so after this call it holds points of the target
  // and has to go back to the boxes for the originals.
  myStart = ImageOf(copier, myStart);
  myEnd = ImageOf(copier, myEnd);
  theirStart = ImageOf(copier, theirStart);
  theirEnd = ImageOf(copier, theirEnd);
}

// Where a check with parameters works: with a target factory, on copies made there by the
// copier at the target's resolution, else in place at the resolution of the operands' factory;
// with the session's configuration and the modes of the parameters.
struct Workspace {
  // `target` and `copier` are either both null or both set. The copier is owned here and lives
  // until the check ends, because the cuts made during the walks still receive it.
  KyrGeoFactory* target;
  KyrSoftwareConfiguration* configuration;
  std::unique_ptr<KyrCloneManager> copier;
  double resolution;
  Modes modes;
};

Workspace WorkspaceOf(KyrGeoFactory* factory, KyrSubdCheckParameters* parameters) {
  KyrGeoFactory* target = GetTargetFactory();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  std::unique_ptr<KyrCloneManager> copier = TargetCopier(target, configuration);
  // With a target at 0.01 and operands made at 0.001, boxes in space are compared at 0.01, the
  // resolution of the factory in which the intersection runs.
  const double r = target ? target->GetResolution() : factory->GetResolution();
  return {target, configuration, std::move(copier), r, ModesOf(parameters)};
}

}  // namespace

// The match of a solution with the expected pairs with check parameters: each side asks its
// edge whether the solution stands for the expected point (exactly, or loosely within the
// check tolerance). `exactA` and `exactB` keep the exact answers of the last pair tried.
bool KyrSubdEdge::MatchesExpected(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                  KyrSubdArrayPointOnEdgeCurveP& expected, KyrPointOnEdgeCurve* p1,
                                  KyrPointOnEdgeCurve* p2, KyrCurve* curveA, KyrCurve* curveB,
                                  KyrSubdBoolean& exactA, KyrSubdBoolean& exactB) {
  // The exact flags are cleared once, the loose ones again for each pair. An empty list therefore
  // leaves both exact flags at kF, and callers turn them into the location of a diagnosis.
  exactA = kF;
  exactB = kF;
  for (int k = 0; k + 1 < expected.GetCount(); k += 2) {
    KyrPointOnEdgeCurve* a = expected[k];
    KyrPointOnEdgeCurve* b = expected[k + 1];
    if (!a || !b) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean looseA = kF;
    KyrSubdBoolean looseB = kF;
    // The two calls mirror each other: each edge gets the solution on its own curve, then the
    // expected point on that curve, then the partner on the other one.
    AdjustOnExtremities(parameters, curveA, p1, a, b, exactA, looseA);
    other->AdjustOnExtremities(parameters, curveB, p2, b, a, exactB, looseB);
    if ((exactA == kT && (exactB == kT || looseB == kT)) || (looseA == kT && exactB == kT))
      return true;
  }
  return false;
}

// Tests the boxes, copies the operands when there is a target, intersects the p-curves, then walks
// the points, the mixed elements and the confusions in that order. Each unexpected one goes to
// ReportUnexpected. The answer is kT as soon as one was met, whether or not it was repaired.
KyrSubdBoolean KyrSubdEdge::Check2DGeometricIntersection(KyrSubdCheckParameters* parameters,
                                                         KyrSubdEdge* other, KyrPCurve* mine,
                                                         KyrPCurve* theirs,
                                                         KyrSubdArrayPointOnEdgeCurveP& expected,
                                                         KyrSubdArrayOccurenceP& occurrences) {
  if (!parameters || !IsLive(other) || !mine || !theirs) KyrSubdBlockThrowInternalError();
  RequireEvenCount(expected);
  KyrGeoFactory* factory = mine->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const auto [target, configuration, copier, r, modes] = WorkspaceOf(factory, parameters);
  // The box test runs with the target as the engine-wide factory; the factory of the p-curve
  // is the engine-wide one afterwards, also when the test fails.
  Boxes boxes;
  bool overlap = false;
  if (target) SetFactory(target);
  try {
    boxes = SupportBoxes(this, other);
    overlap = Overlap(boxes, r, false);
  } catch (...) {
    if (target) SetFactory(factory);
    throw;
  }
  if (target) SetFactory(factory);
  if (!overlap) return kF;

  // Edges of loops whose curve an earlier check found invalid are not repaired again.
  bool curveChecksAllowed = false;
  // May be null. The recorded edges and the stabilising option are then passed over; only the
  // recording of an invalid curve insists on a session.
  KyrSubdParameters* session =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  // Curve checks are allowed only for a repair between two edges that both have a loop and are
  // both unrecorded. If either is recorded, the pair is answered with kF without being
  // intersected.
  if (modes.repair && ReturnLoop() && other->ReturnLoop()) {
    KyrSubdArrayEdgeP* recorded = session ? session->_Edges : nullptr;
    if (recorded && (recorded->Find(this) >= 0 || recorded->Find(other) >= 0)) return kF;
    curveChecksAllowed = true;
  }
  KyrEdgeCurve* myCurve = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirCurve = other->RetrieveEdgeCurve(nullptr);
  if (!myCurve || !theirCurve) KyrSubdBlockThrowInternalError();
  KyrPCurve* myPCurve = mine;
  KyrPCurve* theirPCurve = theirs;
  auto [myStart, myEnd, theirStart, theirEnd] = EndsOf(boxes);
  KyrSubdArrayPointOnEdgeCurveP expectedImages;
  // From here on the operation and its solutions live on the images, so solutions have to be asked
  // for with `myCurve` and `myPCurve`. `mine`, `theirs` and the boxes keep the originals, which
  // the cuts take together with the copier.
  if (copier) {
    for (KyrOrxObject* object : std::initializer_list<KyrOrxObject*>{
             myCurve, theirCurve, mine, theirs, myStart, myEnd, theirStart, theirEnd})
      copier->Add(object);
    copier->Run();
    myCurve = ImageOf(copier.get(), myCurve);
    theirCurve = ImageOf(copier.get(), theirCurve);
    myPCurve = ImageOf(copier.get(), mine);
    theirPCurve = ImageOf(copier.get(), theirs);
    ImagesOfEnds(copier.get(), myStart, myEnd, theirStart, theirEnd);
    // On copies a repair cuts without calling CheckCurve, so both invalid flags stay false for the
    // whole check.
    curveChecksAllowed = false;
  }
  // Filled in both cases, so that the walk below reads one list whichever factory it works in.
  ImagesOfExpected(copier.get(), expected, expectedImages);
  KyrIntersectionPCrvPCrv* operation =
      KyrCreateIntersectionNoCheck(target ? target : factory, configuration, myStart, myEnd,
                                   myPCurve, theirStart, theirEnd, theirPCurve, 1);
  if (!operation) KyrSubdBlockThrowInternalError();
  // Has to be set before Run, which is called inside the steps further down.
  if (session && session->_StabilizeConfusions == kT) operation->SetStabilizeConfusions(true);

  // State shared by the lambdas below for the length of this check. The two curves are tested at
  // most once, at the first repair, and the results then steer the later repairs and the confusion
  // search.
  bool curvesChecked = false;
  bool myCurveInvalid = false;
  bool theirCurveInvalid = false;
  // The repair of one unexpected element, or the recording of the edges whose curve is invalid.
  auto repair = [&](auto&& cut) {
    if (curveChecksAllowed && !curvesChecked) {
      curvesChecked = true;
      myCurveInvalid = CheckCurve() == kT;
      theirCurveInvalid = other->CheckCurve() == kT;
    }
    // One invalid curve is enough to replace the cut by a record in the session. Only the edge
    // whose own curve is invalid is recorded, so if this curve alone fails, `other` stays
    // unrecorded.
    if (!myCurveInvalid && !theirCurveInvalid) {
      cut();
      return;
    }
    if (!session) KyrSubdBlockThrowInternalError();
    if (myCurveInvalid) session->AddEdgeWithInvalidCurve(this);
    if (theirCurveInvalid) session->AddEdgeWithInvalidCurve(other);
  };
  // On copies, a point solution may stand for a confusion of the two p-curves that the copies
  // show: when the confusion tool finds one, it is cut as a confusion and the point is handled.
  // The tool's own errors are flushed; the check goes on without it.
  const double threshold = GetIntersectionThreshold();
  auto handledAsConfusion = [&]() -> bool {
    // The search is left out in place, after an invalid curve, and when the threshold is 0. The
    // limits below come from the copied p-curves, so the tool looks at their own range and not at
    // the part between the ends of the edges.
    if (!copier || myCurveInvalid || theirCurveInvalid || threshold == 0.0) return false;
    KyrCrvLimits myLimits;
    KyrCrvLimits theirLimits;
    myPCurve->GetLimits(myLimits);
    theirPCurve->GetLimits(theirLimits);
    // Declared outside the try block so that the handler can still remove it; it stays null when
    // its creation is what failed.
    KyrTryConfusionCrvCrv* tool = nullptr;
    bool handled = false;
    try {
      tool = KyrCreateTryConfusionCrvCrv(GetFactory(), configuration, myPCurve, myLimits,
                                         theirPCurve, theirLimits, threshold);
      if (tool) {
        tool->Run();
        // The point counts as handled once the tool finds a confusion, even if the cut returns
        // null and nothing is added to `occurrences`.
        if (tool->GetConfusion()) {
          if (KyrSubdOccurence* made =
                  Create2DCuttingConfusion(other, operation, mine, theirs, boxes.mine,
                                           boxes.theirs, kF, copier.get(), tool))
            occurrences.Add(made);
          handled = true;
        }
      }
    } catch (KyrError& error) {
      // The tool is removed before the error is sorted, so neither way out leaves it behind. After
      // a flushed error the point is treated like an ordinary one.
      if (tool) tool->Remove();
      if (!IsPlatformError(error)) throw;
      error.Flush();
      return false;
    }
    if (tool) tool->Remove();
    return handled;
  };
  return RemovedAfter(operation, [&] {
    KyrSubdBoolean answer = kF;
    operation->Run();
    bool unexpectedPoint = false;
    operation->BeginningPoint();
    while (operation->NextPoint()) {
      KyrPointOnEdgeCurve* p1 = operation->GetPointOnEdgeCurve(myCurve, myPCurve, 1);
      KyrPointOnEdgeCurve* p2 = operation->GetPointOnEdgeCurve(theirCurve, theirPCurve, 2);
      if (!p1 || !p2) KyrSubdBlockThrowInternalError();
      KyrSubdBoolean onA = kF;
      KyrSubdBoolean onB = kF;
      // Without expected pairs the match is skipped: the point is unexpected and both flags start
      // at kF.
      bool unexpected = true;
      if (expectedImages.GetCount() > 0)
        unexpected = !MatchesExpected(parameters, other, expectedImages, p1, p2, myPCurve,
                                      theirPCurve, onA, onB);
      const bool handled = handledAsConfusion();
      if (!unexpected) continue;
      answer = kT;
      unexpectedPoint = true;
      if (!handled) {
        // A solution that is itself a limit of its edge's part counts as lying on an end, also
        // when the expected pairs did not say so. The flags are only raised here, so an exact
        // match from the last pair stays.
        if (OnLimit(p1, myStart, myEnd) == kT) onA = kT;
        if (OnLimit(p2, theirStart, theirEnd) == kT) onB = kT;
        const int a = onA == kT ? 1 : 0;
        const int b = onB == kT ? 1 : 0;
        // The location is 2 when neither flag is set, 3 for the other edge only, 4 for this edge
        // only and 5 for both: a = 1 and b = 0 give 2 + 2 + 0 = 4. Mixed elements use 6 and
        // confusions 7, so the values do not collide.
        ReportUnexpected(
            modes, parameters, this, other, 2 + 2 * a + b,
            [&] { CreateInvalidVertex(parameters, other, p1, p2, onA, onB); },
            [&] {
              // Two decisions are nested: ReportUnexpected calls this only in repair mode, and
              // `repair` then makes the cut only if both curves are valid.
              repair([&] {
                occurrences.Add(Create2DCuttingVertex(other, operation, mine, theirs,
                                                      boxes.mine, boxes.theirs, kF,
                                                      copier.get()));
              });
            });
      }
      // Reached only for an unexpected point, handled ones included. Expected points took the
      // `continue` above and do not end the walk.
      if (!modes.full) break;
    }

    // Outside full mode an unexpected point already settles the answer, so the other two kinds are
    // walked only when there was none. They are not compared with the expected pairs: meeting one
    // is enough for kT.
    if (modes.full || !unexpectedPoint) {
      operation->BeginningMixed();
      while (operation->NextMixed()) {
        answer = kT;
        ReportUnexpected(
            modes, parameters, this, other, 6,
            [&] {
              // The points go in as start on 1, start on 2, end on 1, end on 2. The confusion call
              // below groups them by curve instead, start and end of the first and then of the
              // second, so the two lists cannot be exchanged.
              CreateInvalidMixedPoint(
                  parameters, other, operation->GetStartMixedSolution(myCurve, myPCurve, 1),
                  operation->GetStartMixedSolution(theirCurve, theirPCurve, 2),
                  operation->GetEndMixedSolution(myCurve, myPCurve, 1),
                  operation->GetEndMixedSolution(theirCurve, theirPCurve, 2));
            },
            [&] {
              repair([&] {
                // A mixed element yields two vertices, which the call returns through these
                // variables, where a plain point yields one.
                KyrSubdIntersectionVertex* start = nullptr;
                KyrSubdIntersectionVertex* end = nullptr;
                Create2DCuttingMixedPoint(other, operation, mine, theirs, boxes.mine,
                                          boxes.theirs, kF, start, end, copier.get());
                occurrences.Add(start);
                occurrences.Add(end);
              });
            });
        // Leaves the mixed walk only. The confusions are still looked at, so a check outside full
        // mode can report one mixed element and one confusion.
        if (!modes.full) break;
      }
      operation->BeginningConfusion();
      while (operation->NextConfusion()) {
        answer = kT;
        ReportUnexpected(
            modes, parameters, this, other, 7,
            [&] {
              KyrPointOnEdgeCurve* start1 =
                  operation->GetConfusionStartPoint(myCurve, myPCurve, 1);
              KyrPointOnEdgeCurve* end1 = operation->GetConfusionEndPoint(myCurve, myPCurve, 1);
              KyrPointOnEdgeCurve* start2 =
                  operation->GetConfusionStartPoint(theirCurve, theirPCurve, 2);
              KyrPointOnEdgeCurve* end2 =
                  operation->GetConfusionEndPoint(theirCurve, theirPCurve, 2);
              // The mapping is owned here and freed after the call, also when the call throws; the
              // callee gets a plain pointer that it must not delete.
              std::unique_ptr<KyrMathSetOfPointsND> mapping(operation->GetParamMapping());
              CreateInvalid2dConfusion(parameters, other, myCurve, myPCurve, theirCurve,
                                       theirPCurve, start1, end1, start2, end2, mapping.get());
            },
            [&] {
              repair([&] {
                // The last argument is null because the confusion is the operation's own;
                // handledAsConfusion passes the tool that found it instead.
                if (KyrSubdOccurence* made = Create2DCuttingConfusion(
                        other, operation, mine, theirs, boxes.mine, boxes.theirs, kF,
                        copier.get(), nullptr))
                  occurrences.Add(made);
              });
            });
        if (!modes.full) break;
      }
    }
    return answer;
  });
}

// Follows the course of the plane check on the edge curves, with common curves in place of
// confusions. It has no mixed elements, no extra confusion search on copies and no test of the
// edges' curves, so a repair goes straight to the cut.
KyrSubdBoolean KyrSubdEdge::Check3DGeometricIntersection(KyrSubdCheckParameters* parameters,
                                                         KyrSubdEdge* other,
                                                         KyrSubdArrayPointOnEdgeCurveP& expected,
                                                         KyrSubdArrayOccurenceP& occurrences) {
  if (!parameters || !IsLive(other)) KyrSubdBlockThrowInternalError();
  RequireEvenCount(expected);
  KyrEdgeCurve* myCurve = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirCurve = other->RetrieveEdgeCurve(nullptr);
  if (!myCurve || !theirCurve) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = theirCurve->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const auto [target, configuration, copier, r, modes] = WorkspaceOf(factory, parameters);
  // The curves are only registered at this point. The copier runs after the box test, when the
  // limits taken from the boxes have been registered too.
  if (copier) {
    copier->Add(myCurve);
    copier->Add(theirCurve);
  }
  const Boxes boxes = SupportBoxes(this, other);
  KyrSubdBoundingBoxXYZ* mine3D = boxes.mine->GetBoxXYZ();
  KyrSubdBoundingBoxXYZ* theirs3D = boxes.theirs->GetBoxXYZ();
  if (!mine3D || !theirs3D) KyrSubdBlockThrowInternalError();
  // The boxes are those of the original edges even when the intersection will run on copies; only
  // `r` changes with the target.
  if (!mine3D->GetBox().Intersects(theirs3D->GetBox(), r)) return kF;
  auto [myStart, myEnd, theirStart, theirEnd] = EndsOf(boxes);
  KyrCurve* mySupport = GetSupportCurve();
  KyrCurve* theirSupport = other->GetSupportCurve();
  if (copier) {
    for (KyrOrxObject* object :
         std::initializer_list<KyrOrxObject*>{myStart, myEnd, theirStart, theirEnd})
      copier->Add(object);
    copier->Run();
    myCurve = ImageOf(copier.get(), myCurve);
    theirCurve = ImageOf(copier.get(), theirCurve);
    ImagesOfEnds(copier.get(), myStart, myEnd, theirStart, theirEnd);
    // The solutions lie on the images: they are matched along them.
    mySupport = myCurve;
    theirSupport = theirCurve;
  }
  KyrSubdArrayPointOnEdgeCurveP expectedImages;
  ImagesOfExpected(copier.get(), expected, expectedImages);
  // Null is passed when there is no configuration as well as below the level, so this check can
  // run without one, where the form without check parameters raises an error.
  KyrSoftwareConfiguration* passed =
      configuration && configuration->GetOrxLevel("") >=
                           KyrOrxVersionLevel_Boolean_SoftwareConfig1
          ? configuration
          : nullptr;
  auto* operation = new KyrIntersectionEdgeCrvEdgeCrv(target ? target : factory, passed, myCurve,
                                                      myStart, myEnd, theirCurve, theirStart,
                                                      theirEnd);
  return RemovedAfter(operation, [&] {
    KyrSubdBoolean answer = kF;
    operation->Run();
    bool unexpectedPoint = false;
    operation->BeginningPoint();
    while (operation->NextPoint()) {
      KyrPointOnEdgeCurve* p1 = operation->GetPointOnEdgeCurve(myCurve, 1);
      KyrPointOnEdgeCurve* p2 = operation->GetPointOnEdgeCurve(theirCurve, 2);
      if (!p1 || !p2) KyrSubdBlockThrowInternalError();
      KyrSubdBoolean onA = kF;
      KyrSubdBoolean onB = kF;
      // An expected point is passed over before the answer or a record is touched. With an empty
      // list the match is not tried and the point is unexpected.
      if (expectedImages.GetCount() > 0 &&
          MatchesExpected(parameters, other, expectedImages, p1, p2, mySupport, theirSupport,
                          onA, onB))
        continue;
      answer = kT;
      unexpectedPoint = true;
      // The location follows the same scheme as in the plane check, but the flags come from the
      // match alone and the limits are not compared. With an empty expected list it is therefore
      // 2.
      ReportUnexpected(
          modes, parameters, this, other, 2 + 2 * (onA == kT ? 1 : 0) + (onB == kT ? 1 : 0),
          [&] { CreateInvalidVertex(parameters, other, p1, p2, onA, onB); },
          [&] {
            occurrences.Add(
                Create3DCuttingVertex(other, operation, boxes.mine, boxes.theirs, copier.get()));
          });
      if (!modes.full) break;
    }
    // As in the plane check, an unexpected point outside full mode makes the walk over the common
    // curves unnecessary.
    if (modes.full || !unexpectedPoint) {
      operation->BeginningCurve();
      while (operation->NextCurve()) {
        answer = kT;
        ReportUnexpected(
            modes, parameters, this, other, 7,
            [&] {
              KyrPointOnEdgeCurve* first1 = nullptr;
              KyrPointOnEdgeCurve* first2 = nullptr;
              KyrPointOnEdgeCurve* second1 = nullptr;
              KyrPointOnEdgeCurve* second2 = nullptr;
              // Each call fills one end of the common stretch on both curves.
              // CreateInvalid3dConfusion wants them grouped by curve, hence the order first1,
              // second1, first2, second2 below.
              operation->GetFirstConfusionPoint(first1, first2);
              operation->GetSecondConfusionPoint(second1, second2);
              CreateInvalid3dConfusion(parameters, other, myCurve, theirCurve, first1, second1,
                                       first2, second2);
            },
            [&] {
              // The cut may return null, in which case nothing is added; the common curve still
              // counts in the answer and, in diagnosis mode, gets its diagnosis.
              if (KyrSubdOccurence* made = Create3DCuttingConfusion(other, operation, boxes.mine,
                                                                    boxes.theirs, copier.get()))
                occurrences.Add(made);
            });
        if (!modes.full) break;
      }
    }
    return answer;
  });
}
