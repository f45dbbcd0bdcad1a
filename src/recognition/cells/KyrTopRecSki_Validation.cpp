/*
 * Decides whether a skin is an extrusion, what kind of ends it has and which profile state it is
 * in. Validate leads the work: it asks for the rims, which makes ClassifyEnds study the end wires,
 * their decorations or an open profile, and then tests for flat and conical shapes. Draft skins,
 * type 5, take their own route, which compares wire angles and derives the direction from a cap.
 * Answers are kept in members and in a cache per wire, where a negative number means not worked
 * out yet. Several helpers clear extrusion_ on the way, and Validate reads it last for its
 * verdict.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecUtilities.h"
#include "KyrTopRecWir.h"
#include "KyrTopTools.h"
#include "TopologicalBasic.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// The parallel-planes tolerance of the strip tests (radians).
constexpr double kStripTol = 0.05;
// Number of sub-chords per edge when measuring its length.
constexpr int kLengthSteps = 32;

// The point and the face normal turned outwards of the shell, at fraction `t` of `edge` seen
// from `face`; false when the evaluation fails.
bool EvalOnFace(KyrTopRecEdg* edge, KyrTopRecFac* face, KyrBody* body, double t,
                KyrMathPoint* point, KyrMathVector* normal) {
  if (TopologicalBasic::Eval(t, edge->GetEdge(), face->GetFace(), point, nullptr, normal, nullptr,
                             nullptr) != 0)
    return false;
  // Without a normal to turn, the shell is not looked up, so EdgeLength can work with points
  // alone.
  if (normal) {
    // The start value 2 is neither 1 nor -1, so an orientation that the lookup leaves unset is
    // refused like a wrong one.
    short orientation = 2;
    if (!KyrTopTools::GetShell(body, face->GetFace(), &orientation) ||
        (orientation != 1 && orientation != -1))
      return false;
    *normal = *normal * static_cast<double>(orientation);
    // A zero normal has no direction to normalize. The x axis takes its place, so callers get a
    // unit vector.
    if (normal->Norm() == 0.0)
      *normal = KyrMathVector(1.0, 0.0, 0.0);
    else
      normal->Normalize();
  }
  return true;
}

// The length of `edge` as the sum of the chords between evenly spaced points.
double EdgeLength(KyrTopRecEdg* edge, KyrBody* body) {
  // Uses 33 points, at k/32 along the edge. A chord is no longer than its arc, so a curved edge
  // comes out slightly short. If one evaluation fails, the result is 0.0 and not the sum so far.
  KyrTopRecFac* face = edge->GetFace(1);
  double length = 0.0;
  KyrMathPoint previous;
  for (int k = 0; k <= kLengthSteps; ++k) {
    KyrMathPoint point;
    if (!EvalOnFace(edge, face, body, static_cast<double>(k) / kLengthSteps, &point, nullptr))
      return 0.0;
    if (k > 0) length += (point - previous).Norm();
    previous = point;
  }
  return length;
}

bool ParallelPlanes(KyrTopRecFac* a, KyrTopRecFac* b, double tolerance) {
  // GetPlaneNormal is asked only after both faces have proved planar.
  if (!a->IsPlanar() || !b->IsPlanar()) return false;
  KyrMathVector na, nb;
  a->GetPlaneNormal(na);
  b->GetPlaneNormal(nb);
  return KyrTopRecUtilities::AreParallel(na, nb, tolerance);
}
}  // namespace

// Decorations ---------------------------------------------------------------------------------

bool KyrTopRecSki::GetWireDecoration(KyrTopRecWir* wire, int& side) {
  side = 0;
  WireCache& cache = CacheOf(wire);
  // The kind is set to 0 before any test, so an early return below is remembered as no decoration,
  // and later calls answer false with a side of 0.
  if (cache.decorationKind < 0) {
    cache.decorationKind = 0;
    cache.decorationSide = 0;
    if (!IsWireTouchingAllFaces(wire) || IsWireInnerLoop(wire) || IsWireEnclosed(wire))
      return false;
    // One face of a kind that is not admitted rules out a decoration for this wire. Kinds 4 and 7
    // depend on the draft type, so they do not pass without a context.
    for (KyrTopRecFac* face : faces_) {
      const int kind = face->GetSurfaceKind();
      const bool allowed =
          kind == 1 || kind == 2 ||
          (kind == 3 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Decoration) ||
          (kind == 4 && context_ && context_->IsDraftTypeAtLeast1()) ||
          (kind == 7 && context_ && context_->IsDraftTypeAtLeast3());
      if (!allowed) return false;
    }
    if (cache.decoration) RaiseInvalidInput();
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    // A single planar face outside is a plain cap and not a decoration.
    if (outside.Size() == 1 && outside[1]->IsPlanar()) return false;
    KyrTopDecSki* decoration = container_->CreateDecSki(outside);
    if (!decoration) return false;
    decoration->SetExtrusionSkin(this);
    decoration->SetBorderWire(wire);
    const int kind = decoration->Classify();
    // Below this level the decoration enters the cache before GetSide is called, so it stays there
    // even if that call raises. From this level on it is stored after the side is known.
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_FilletAutoX && (kind == 1 || kind == 2))
      cache.decoration = decoration;
    if (kind == 1 || kind == 2) {
      // Only a fillet or chamfer strip has a side: an undetermined one refuses the question.
      const int decorationSide = decoration->GetSide();
      cache.decoration = decoration;
      cache.decorationKind = kind;
      cache.decorationSide = decorationSide;
    } else if (kind != 3) {
      // Kind 3 passes without notice as no decoration. Another value is signalled here, and the
      // wire then counts as undecorated too.
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  side = cache.decorationSide;
  return cache.decorationKind == 1 || cache.decorationKind == 2;
}

// True when the decoration is a single face whose far wire touches all its faces and is capped.
// GetWireDecoration stands before cache.decoration in the condition because it fills that member.
// It also calls CacheOf again while `cache` is held, so the cache entry must not move.
bool KyrTopRecSki::IsWireDecorationClosed(KyrTopRecWir* wire) {
  WireCache& cache = CacheOf(wire);
  if (cache.decorationClosed < 0) {
    int side = 0;
    bool closed = IsWireTouchingAllFaces(wire) && GetWireDecoration(wire, side) &&
                  cache.decoration && cache.decoration->GetNbFaces() == 1;
    if (closed) {
      KyrTopRecWir* far = cache.decoration->GetFarWire();
      closed = far && cache.decoration->IsWireTouchingAllFaces(far) &&
               cache.decoration->IsWireCapped(far);
    }
    cache.decorationClosed = closed ? 1 : 0;
  }
  return cache.decorationClosed == 1;
}

// End classification --------------------------------------------------------------------------

void KyrTopRecSki::ClassifyEnds() {
  CheckNotAbandoned();
  // All five answers go to 0 first, and 0 counts as answered, so IsConvexRim called from within a
  // helper does not start the classification again.
  convexRim_ = concaveRim_ = convexEvidence_ = concaveEvidence_ = enclosedEnd_ = 0;
  struct End {
    KyrTopRecWir* wire;
    bool convex, concave, decorated;
  };
  std::vector<End> ends;
  for (KyrTopRecWir* wire : wires_) {
    if (!IsEndWire(wire)) continue;
    if (!wire->IsRegularProfile()) RaiseBadTopology();
    int side = 0;
    // A decorated end takes its class from the side of the decoration, 1 or -1, because its own
    // wire borders the fillet or chamfer and not the cap behind it. The call fills `side`, so it
    // has to come before the tests below.
    End end{wire, false, false, GetWireDecoration(wire, side)};
    if (end.decorated) {
      end.convex = side == 1;
      end.concave = side == -1;
    } else {
      end.convex = wire->GetConvexityKind() == 1;
      end.concave = wire->GetConvexityKind() == -1;
      // The end wire of a bifurcation split product may be of kind 5, which is neither 1 nor -1;
      // without this case the end would have no class.
      if (splitProduct_ && parent_ && IsBifurcationCandidate() && wire->GetConvexityKind() == 5)
        end.convex = true;
    }
    ends.push_back(end);
  }
  int enclosedConvex = 0, enclosedConcave = 0, decoEnclosedConvex = 0, decoEnclosedConcave = 0;
  int singleConvex = 0, singleConcave = 0;
  for (const End& end : ends) {
    // An end falls into at most one group: enclosed, enclosed through its decoration, or single,
    // with one face or a closed decoration beyond it. An end that is neither convex nor concave
    // adds to no counter.
    if (IsWireEnclosed(end.wire)) {
      end.convex ? ++enclosedConvex : end.concave ? ++enclosedConcave : 0;
    } else if (end.decorated && IsDecorationEnclosed(end.wire)) {
      end.convex ? ++decoEnclosedConvex : end.concave ? ++decoEnclosedConcave : 0;
    } else {
      KyrListPtrOf<KyrTopRecFac> outside;
      GetOutsideFacesOfWire(end.wire, outside);
      if (outside.Size() == 1 || (end.decorated && IsWireDecorationClosed(end.wire))) {
        if (end.convex) ++singleConvex;
        if (end.concave) ++singleConcave;
      }
    }
  }
  const int enclosed = enclosedConvex + enclosedConcave + decoEnclosedConvex + decoEnclosedConcave;
  for (const End& end : ends)
    if (IsWireEnclosed(end.wire) || (end.decorated && IsDecorationEnclosed(end.wire)))
      enclosedEnd_ = 1;
  if (enclosedEnd_) convexEvidence_ = concaveEvidence_ = 0;

  // A single end wire means an open profile or a partial hole. If RecognizeOpenProfile does not
  // accept it, the skin has no rim and keeps only concaveEvidence_; if it does, an enclosed end
  // still rules out an extrusion.
  if (ends.size() == 1) {
    bool out = false;
    if (!RecognizeOpenProfile(out)) {
      convexRim_ = concaveRim_ = convexEvidence_ = 0;
      concaveEvidence_ = 1;
      return;
    }
    convexRim_ = out ? 1 : 0;
    concaveRim_ = out ? 0 : 1;
    if (enclosed > 0) {
      convexRim_ = concaveRim_ = enclosedEnd_ = 0;
      extrusion_ = false;
      return;
    }
    convexEvidence_ = 1;
    concaveEvidence_ = 0;
    return;
  }
  const int endCount = static_cast<int>(ends.size());
  // With more than two ends, each of them has to be single or enclosed. Three ends of which two
  // are single and none is enclosed give 2 < 3, and the skin is left without a rim.
  if (endCount > 2 && singleConvex + singleConcave + enclosed < endCount) {
    convexRim_ = concaveRim_ = convexEvidence_ = concaveEvidence_ = 0;
    return;
  }
  int convexRim = 0, concaveRim = 0;
  bool sideTest = false;
  // An enclosed end settles the rim without a side test, and direct enclosure goes before
  // enclosure through a decoration. A convex and a concave end enclosed in the same way contradict
  // each other and raise.
  if (enclosed > 0) {
    if ((enclosedConvex && enclosedConcave) || (decoEnclosedConvex && decoEnclosedConcave))
      RaiseBadTopology();
    if (enclosedConvex)
      convexRim = 1;
    else if (enclosedConcave)
      concaveRim = 1;
    else if (decoEnclosedConvex)
      convexRim = 1;
    else if (decoEnclosedConcave)
      concaveRim = 1;
  } else {
    // Without an enclosed end the counts decide. Single ends that are all concave give a convex
    // rim. A boss with a single concave end at its foot and a single convex one at its top has
    // both sorts and goes to the side test. Two or more ends, all concave and none single, give a
    // concave rim.
    int convexEnds = 0, concaveEnds = 0;
    for (const End& end : ends) {
      if (end.convex) ++convexEnds;
      if (end.concave) ++concaveEnds;
    }
    if (singleConvex == 0 && singleConcave > 0) {
      convexEvidence_ = 1;
      convexRim = 1;
    } else if ((singleConvex == 0 && singleConcave == 0) || (singleConvex > 0 && singleConcave > 0)) {
      if (endCount >= 2 && concaveEnds == endCount) {
        convexEvidence_ = 1;
        concaveRim = 1;
      } else if (convexEnds == endCount ||
                 (endCount == 2 && convexEnds == 1 && concaveEnds == 1)) {
        sideTest = true;
      }
    } else {
      if (concaveEnds > 0) {
        convexEvidence_ = 1;
        concaveRim = 1;
      } else {
        sideTest = true;
      }
    }
    if (sideTest) {
      const bool allConvex = std::all_of(ends.begin(), ends.end(), [](const End& e) { return e.convex; });
      // The tested ends have to agree: a vote of 1 followed by -1 is a failure and clears all rims
      // and evidence. Equal sums count as -1. Without any end wire the loop does not run and both
      // rims stay 0, which Validate takes as no extrusion.
      int vote = 0;
      for (const End& end : ends) {
        const bool tested =
            end.convex ||
            (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Deco1 && allConvex);
        if (!tested) continue;
        double a = 0.0, b = 0.0;
        // An outside face folding back over the skin makes the wire no end of a prism.
        const bool sides = ComputeWireSideSums(end.wire, a, b);
        const int thisVote = b <= a ? -1 : 1;
        if (!sides || (vote != 0 && thisVote != vote)) {
          NoteFailure();
          convexEvidence_ = concaveEvidence_ = 0;
          convexRim_ = concaveRim_ = 0;
          return;
        }
        vote = thisVote;
        if (thisVote < 0) {
          concaveRim = 1;
          concaveEvidence_ = 1;
        } else {
          convexRim = 1;
          convexEvidence_ = 1;
        }
      }
    }
  }
  // At most one rim may be set, and the callers rely on that.
  if (convexRim && concaveRim) RaiseBadTopology();
  convexRim_ = convexRim;
  concaveRim_ = concaveRim;
}

// Classifies the ends on first use. One negative value among the five is enough to start it, so
// resetting convexRim_ alone to -1 has all five worked out again.
bool KyrTopRecSki::IsConvexRim() {
  if (convexRim_ < 0 || concaveRim_ < 0 || convexEvidence_ < 0 || concaveEvidence_ < 0 ||
      enclosedEnd_ < 0)
    ClassifyEnds();
  if (convexRim_ != 0 && convexRim_ != 1) RaiseBadTopology();
  return convexRim_ == 1;
}

bool KyrTopRecSki::IsConcaveRim() {
  // Called for its classification and not for its answer, since one run fills the concave rim as
  // well.
  IsConvexRim();
  if (concaveRim_ != 0 && concaveRim_ != 1) RaiseBadTopology();
  return concaveRim_ == 1;
}

bool KyrTopRecSki::HasConvexEvidence() {
  IsConvexRim();
  if (convexEvidence_ != 0 && convexEvidence_ != 1) RaiseBadTopology();
  return convexEvidence_ == 1;
}

// Samples along the wire: b > a when the points moved along the outside faces' normals lie
// farther from the wire's barycentre than the wire itself, the outside faces turning away from
// the profile. False when an outside face folds back over the skin (the two normals opposite at
// a sample): such a wire ends no prism, and a valid solid is no bad topology.
bool KyrTopRecSki::ComputeWireSideSums(KyrTopRecWir* wire, double& a, double& b) {
  WireCache& cache = CacheOf(wire);
  a = b = 0.0;
  std::vector<double> lengths;
  double total = 0.0;
  for (KyrTopRecEdg* edge : wire->GetEdges()) {
    lengths.push_back(EdgeLength(edge, GetBody()));
    total += lengths.back();
  }
  const double mean = wire->GetNbEdges() > 0 ? total / wire->GetNbEdges() : 0.0;
  std::vector<KyrMathPoint> points, moved;
  for (int i = 1; i <= wire->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = wire->GetEdge(i);
    // Longer edges get more samples and so more weight. Lengths of 1 and 3 have a mean of 2, which
    // gives 0.5 * 10 + 1 = 6 and 1.5 * 10 + 1 = 16 samples. If no length could be measured, an
    // edge gets 2.
    int n = mean > 0.0 ? static_cast<int>(lengths[static_cast<size_t>(i - 1)] / mean * 10.0 + 1.0)
                       : 2;
    if (n < 0) RaiseBadTopology();
    // Two samples are the least, because `t` divides by n - 1. It runs from 0 to 1 with both ends
    // included.
    if (n <= 1) n = 2;
    KyrTopRecFac* inside = GetInsideFace(edge);
    KyrTopRecFac* outside = GetOutsideFace(edge);
    if (!inside || !outside) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k - 1) / (n - 1);
      KyrMathPoint p;
      KyrMathVector skinNormal, outsideNormal;
      if (!EvalOnFace(edge, inside, GetBody(), t, &p, &skinNormal) ||
          !EvalOnFace(edge, outside, GetBody(), t, nullptr, &outsideNormal))
        RaiseBadTopology();
      // A negative product means that the two outward normals are more than a right angle apart.
      // One such sample settles the answer, before any sum is made or a centre stored.
      if (skinNormal.Dot(outsideNormal) < -GetResolution()) return false;
      points.push_back(p);
      moved.push_back(p + outsideNormal);
    }
  }
  // With no samples the test still succeeds and both sums are 0, so callers see `a` equal to `b`.
  if (points.empty()) return true;
  KyrMathVector sum(0.0, 0.0, 0.0);
  // The points are added up as vectors from one reference point, which cancels out again when `g`
  // is formed.
  for (const KyrMathPoint& p : points) sum += p - KyrMathPoint();
  const KyrMathPoint g = KyrMathPoint() + sum * (1.0 / static_cast<double>(points.size()));
  for (size_t k = 0; k < points.size(); ++k) {
    // On a circular wire of radius 3 with a flat cap, a sample lies 3 from the centre and its
    // moved point, one unit along the axis, about 3.16, so `b` exceeds `a`. Normals pointing at
    // the centre would give 2, and `b` would be smaller.
    a += (points[k] - g).Norm();
    b += (moved[k] - g).Norm();
  }
  // The centre can be stored once per cache entry, so a second full pass over the same wire
  // raises.
  if (cache.barycentre) RaiseBadTopology();
  cache.barycentre = new KyrMathPoint(g);
  return true;
}

// Validation ----------------------------------------------------------------------------------

void KyrTopRecSki::Validate() {
  CheckNotAbandoned();
  // A verdict of 0 or 1 stands, so the tests are not repeated. IsFlat depends on this, as it
  // raises when flat_ is already known.
  if (validation_ >= 0) return;
  if (type_ == 5) {
    ValidateDraftSkin();
    return;
  }
  // The first test that fails decides. The rims come first because they trigger the classification
  // that the later tests read. A rim alone is not enough: the skin must also be allowed
  // externally, have an enclosed end or have convex evidence.
  if (extrusion_) {
    if (!IsConvexRim() && !IsConcaveRim())
      extrusion_ = false;
    else if (!externalAllowed_ && !HasEnclosedEnd() && !HasConvexEvidence())
      extrusion_ = false;
    else if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Flat && IsFlat())
      extrusion_ = false;
    else if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DrfPpg && profileKind_ >= 1 &&
             CountEndWires() > 2)
      extrusion_ = false;
    else if (context_ && context_->IsDraftTypeAtLeast1()) {
      if (IsConicalSkin() && !IsIsolatedCone()) extrusion_ = false;
      if (extrusion_ && IsConeOnCylinder()) extrusion_ = false;
    }
  }
  // extrusion_ is read once more here because the classification of the ends and the open profile
  // code can clear it while the rims are being asked for.
  validation_ = extrusion_ ? 1 : 0;
}

// A draft skin stays an extrusion when it has two wires, a rim, an end that holds it, is
// neither conical nor flat, its wires lean by one draft angle, and its cap gives it a direction.
void KyrTopRecSki::ValidateDraftSkin() {
  if (type_ != 5) RaiseInvalidInput();
  CheckNotAbandoned();
  if (extrusion_) {
    // The terms run from left to right and stop at the first that rules the skin out.
    // ComputeDraftDirection comes last because it sets the direction, and it raises if the skin
    // already has one.
    if (wires_.Size() != 2 || (!IsConvexRim() && !IsConcaveRim()) ||
        (!externalAllowed_ && !HasEnclosedEnd() && !HasConvexEvidence()) || IsConicalSkin() ||
        IsFlat() || !HasConsistentDraftAngles())
      extrusion_ = false;
    else
      extrusion_ = ComputeDraftDirection();
  }
  validation_ = extrusion_ ? 1 : 0;
}

// The wire along the originating skin leans by its constant angle; the other wire must lean by
// the same angle within pi/18, or range over angles within pi/18 of it.
bool KyrTopRecSki::HasConsistentDraftAngles() {
  const double tolerance = kPi / 18.0;
  if (!originating_ || !referenceWire_) return false;
  KyrTopRecWir* match = nullptr;
  KyrTopRecWir* other = nullptr;
  for (KyrTopRecWir* wire : wires_) {
    if (wire->IsSameWire(referenceWire_)) {
      if (match) RaiseBadTopology();
      match = wire;
    } else {
      other = wire;
    }
  }
  if (!match || !other) return false;
  double a1 = -99.0;
  // The reference wire must have a constant angle, so a varying one raises, while the other wire
  // may vary within limits.
  if (!referenceWire_->IsConstantAngle(a1)) RaiseInvalidInput();
  double a2 = -99.0;
  if (other->IsConstantAngle(a2)) return std::fabs(std::fabs(a1) - std::fabs(a2)) <= tolerance;
  // The limit pi/18 is 10 degrees, about 0.1745. With a1 at 0.35 and the other wire ranging from
  // 0.30 to 0.42, the spread is 0.12 and the differences are 0.05 and 0.07, so the angles agree.
  const double e1 = other->GetMinAngle(), e2 = other->GetMaxAngle();
  return std::fabs(e2 - e1) <= tolerance && std::fabs(std::fabs(a1) - std::fabs(e1)) <= tolerance &&
         std::fabs(std::fabs(a1) - std::fabs(e2)) <= tolerance;
}

// The direction of a draft skin: the mean outward normal of the planar cap along the wire that
// meets it square (the smaller cap when both wires do).
bool KyrTopRecSki::ComputeDraftDirection() {
  if (type_ != 5 || direction_) RaiseInvalidInput();
  const double tolerance = KyrTopRecContainer::GetPerpAngularTol() + container_->GetAngularTol();
  // Two wires is also the size of the arrays below, which the loop fills without checking the
  // index.
  if (wires_.Size() != 2) RaiseInvalidInput();
  KyrTopRecWir* qualifying[2] = {nullptr, nullptr};
  int marks[2] = {0, 0};
  int count = 0;
  for (KyrTopRecWir* wire : wires_) {
    double a = -99.0;
    // Square means an angle within the tolerance of pi/2, whatever its sign.
    if (!wire->IsConstantAngle(a) || std::fabs(std::fabs(a) - kPi / 2.0) > tolerance) continue;
    marks[count] = wire->GetConvexityKind() == -1 ? 1 : 0;
    qualifying[count++] = wire;
  }
  if (count == 0) return false;
  const auto capOf = [this](KyrTopRecWir* wire) {
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    return outside.Size() > 0 ? container_->FindSkin4ContainingFaces(outside) : nullptr;
  };
  KyrTopRecWir* chosen = nullptr;
  KyrTopRecSki* cap = nullptr;
  if (count == 1) {
    chosen = qualifying[0];
    cap = capOf(chosen);
  } else {
    KyrTopRecSki* caps[2] = {capOf(qualifying[0]), capOf(qualifying[1])};
    int keep = -1;
    if (caps[0] && caps[1]) {
      // The smaller cap; the areas are needed only when both wires have one.
      double areas[2] = {0.0, 0.0};
      for (int k = 0; k < 2; ++k)
        for (int f = 1; f <= caps[k]->GetNbFaces(); ++f)
          areas[k] += caps[k]->GetRecFace(f)->GetArea();
      // With equal areas the concave wire is preferred if just one of them is concave: marks of 0
      // and 1 keep the second, 1 and 0 the first. If both marks are the same, the first is kept.
      if (std::fabs(areas[0] - areas[1]) <= GetResolution())
        keep = marks[0] != marks[1] && marks[1] == 1 ? 1 : 0;
      else
        keep = areas[0] < areas[1] ? 0 : 1;
    } else if (caps[0] || caps[1]) {
      keep = caps[0] ? 0 : 1;
    }
    if (keep >= 0) {
      chosen = qualifying[keep];
      cap = caps[keep];
    }
  }
  if (!chosen || !cap) return false;
  // Samples along the chosen wire, more on the longer edges.
  std::vector<double> lengths;
  double total = 0.0;
  for (KyrTopRecEdg* edge : chosen->GetEdges()) {
    lengths.push_back(EdgeLength(edge, GetBody()));
    total += lengths.back();
  }
  const double mean = chosen->GetNbEdges() > 0 ? total / chosen->GetNbEdges() : 0.0;
  KyrMathVector sum(0.0, 0.0, 0.0);
  for (int i = 1; i <= chosen->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = chosen->GetEdge(i);
    // An edge of mean length gets 1 * 5 + 2 = 7 samples and a very short one 2, the least that the
    // division by n - 1 allows. If no edge has a measurable length, n is 0 and this raises.
    const int n =
        mean > 0.0 ? static_cast<int>(lengths[static_cast<size_t>(i - 1)] / mean * 5.0 + 2.0) : 0;
    if (n < 2) RaiseBadTopology();
    KyrTopRecFac* face = GetOutsideFace(edge);
    // Edges whose outside face is not part of the chosen cap add nothing to the mean.
    if (!face || !cap->ContainsFace(face)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (int k = 1; k <= n; ++k) {
      KyrMathVector normal;
      if (!EvalOnFace(edge, face, GetBody(), static_cast<double>(k - 1) / (n - 1), nullptr,
                      &normal))
        RaiseBadTopology();
      sum += normal;
    }
  }
  // The sum is zero when the normals cancel out or no edge was sampled. The x axis is then taken,
  // so SetDirection still gets a unit vector.
  if (sum.Norm() == 0.0)
    sum = KyrMathVector(1.0, 0.0, 0.0);
  else
    sum.Normalize();
  SetDirection(sum);
  return true;
}

// The open chain of faces: each inner face has two neighbours in the skin; the two others are
// its ends.
int KyrTopRecSki::SkinNeighbourCount(KyrTopRecFac* face) const {
  KyrListPtrOf<KyrTopRecFac> neighbours;
  face->GetNeighbourFaces(neighbours, 0);
  int count = 0;
  for (KyrTopRecFac* other : neighbours)
    if (ContainsFace(other)) ++count;
  return count;
}

// Picks the faces that do not have exactly two neighbours in the skin. A strip of five faces has
// the counts 1, 2, 2, 2, 1, so its ends are the first and the last. A closed ring has none and
// gives false with `third` unset, while a third such face sets it; callers drop the extrusion in
// that case alone.
bool KyrTopRecSki::OpenChainEnds(KyrTopRecFac*& e1, KyrTopRecFac*& e2, bool& third) const {
  e1 = e2 = nullptr;
  third = false;
  for (KyrTopRecFac* face : faces_) {
    if (SkinNeighbourCount(face) == 2) continue;
    if (!e1)
      e1 = face;
    else if (!e2)
      e2 = face;
    else
      third = true;
  }
  return !third && e1 && e2 && e1 != e2;
}

// Finds the one wire that runs round the whole open profile; inner loops and capped wires that
// miss some face are passed over. Finding none is noted as a failure, and finding several also
// clears extrusion_.
KyrTopRecWir* KyrTopRecSki::FindOpenProfileWire() {
  KyrTopRecWir* w = nullptr;
  int found = 0;
  for (KyrTopRecWir* wire : wires_) {
    if (IsWireInnerLoop(wire) || (IsWireCapped(wire) && !IsWireTouchingAllFaces(wire))) continue;
    w = wire;
    ++found;
  }
  if (found != 1) {
    NoteFailure();
    if (found > 1) extrusion_ = false;
    return nullptr;
  }
  return w;
}

// Looks for the two faces that close an open chain of at least three faces at its ends along the
// extrusion, and files them by the side of the profile wire they lie on. On success firstEnd_, the
// second end lists and endKinds_ are filled and `ok` is true. On failure some paths also clear
// extrusion_, which Validate picks up.
bool KyrTopRecSki::RecognizeOpenProfile(bool& ok) {
  CheckNotAbandoned();
  ok = false;
  if (profileState_ == 5) return RecognizePartialHoleProfile(ok);
  if (faces_.Size() < 3) return false;
  KyrTopRecWir* w = FindOpenProfileWire();
  if (!w) return false;
  KyrTopRecFac* e1 = nullptr;
  KyrTopRecFac* e2 = nullptr;
  bool third = false;
  if (!OpenChainEnds(e1, e2, third)) {
    if (third) extrusion_ = false;
    return false;
  }
  // `o` collects the faces outside the skin that touch the inner faces of the chain. In a slot
  // made of wall, floor and wall, the floor is the inner face and its two outside neighbours are
  // the front and the back.
  KyrListPtrOf<KyrTopRecFac> o;
  for (KyrTopRecFac* face : faces_) {
    if (face == e1 || face == e2) continue;
    KyrListPtrOf<KyrTopRecFac> neighbours;
    face->GetNeighbourFaces(neighbours, 0);
    for (KyrTopRecFac* other : neighbours)
      if (!ContainsFace(other) && o.Locate(other) == 0) o.Append(other);
  }
  if (o.Size() != 2) return false;
  // `extra` holds the other outside faces along the chain's two ends. In the slot this is the top:
  // one face, or two when the slot divides it.
  KyrListPtrOf<KyrTopRecFac> extra;
  for (KyrTopRecFac* end : {e1, e2}) {
    KyrListPtrOf<KyrTopRecFac> neighbours;
    end->GetNeighbourFaces(neighbours, 0);
    for (KyrTopRecFac* other : neighbours)
      if (!ContainsFace(other) && o.Locate(other) == 0 && extra.Locate(other) == 0)
        extra.Append(other);
  }
  if (extra.Size() < 1 || extra.Size() > 2) return false;
  short s1 = 0, s2 = 0;
  w->GetConvexityWithFace(o[1], s1);
  w->GetConvexityWithFace(o[2], s2);
  if (s1 == 0 || s2 == 0) {
    extrusion_ = false;
    return false;
  }
  // With two separate faces along the chain's ends, both closing faces must be on the positive
  // side of the wire.
  if (extra.Size() == 2 && (s1 == 1) + (s2 == 1) < 2) {
    extrusion_ = false;
    return false;
  }
  // The lists are emptied before they are filled again, so the ends of an earlier run do not
  // remain.
  firstEnd_.RemoveAll();
  secondEnd_.RemoveAll();
  secondEndOpposite_.RemoveAll();
  firstEndSupport_.RemoveAll();
  secondEndSupport_.RemoveAll();
  if (s1 != s2) {
    // With the closing faces on opposite sides, the side sums have to support the profile: `a`
    // above `b` refuses it.
    double a = 0.0, b = 0.0;
    if (!ComputeWireSideSums(w, a, b) || a > b) {
      extrusion_ = false;
      return false;
    }
    KyrTopRecFac* plus = s1 == 1 ? o[1] : o[2];
    KyrTopRecFac* minus = s1 == 1 ? o[2] : o[1];
    firstEnd_.Append(plus->GetFace());
    firstEndSupport_.Append(plus->GetFace());
    secondEndOpposite_.Append(minus->GetFace());
    secondEndSupport_.Append(minus->GetFace());
    // Kind 1 stands for a face on the positive side and kind 2 for one on the negative side, as in
    // RecognizePartialHoleProfile.
    endKinds_[0] = 1;
    endKinds_[1] = 2;
    ok = true;
    return true;
  }
  if (s1 == 1) {
    // With both closing faces on the positive side, the two end faces of the chain must be there
    // too.
    short t1 = 0, t2 = 0;
    w->GetConvexityWithFace(e1, t1);
    w->GetConvexityWithFace(e2, t2);
    if (t1 != 1 || t2 != 1) {
      extrusion_ = false;
      return false;
    }
    firstEnd_.Append(o[1]->GetFace());
    firstEndSupport_.Append(o[1]->GetFace());
    secondEnd_.Append(o[2]->GetFace());
    secondEndSupport_.Append(o[2]->GetFace());
    endKinds_[0] = endKinds_[1] = 1;
    ok = true;
    return true;
  }
  // Reached when both closing faces lie on the negative side.
  extrusion_ = false;
  return false;
}

bool KyrTopRecSki::HasTwoEndProfiles() {
  CheckNotAbandoned();
  if (!facesOrdered_ || wires_.Size() <= 1) return false;
  // Validate runs here, so asking this question can fix the skin's verdict. Only a skin that is
  // not an extrusion goes on.
  Validate();
  if (extrusion_) return false;
  int notInner = 0;
  for (KyrTopRecWir* wire : wires_) {
    if (!wire->IsClosed()) return false;
    if (!IsWireInnerLoop(wire)) ++notInner;
  }
  // More than two outer wires are noted as a failure, fewer simply give false.
  if (notInner > 2) NoteFailure();
  return notInner == 2;
}

void KyrTopRecSki::RecognizeOpenStrip() {
  CheckNotAbandoned();
  if (profileState_ != 0) return;
  KyrTopRecWir* w = nullptr;
  int found = 0;
  for (KyrTopRecWir* wire : wires_)
    if (!IsWireInnerLoop(wire)) {
      w = wire;
      ++found;
    }
  if (found != 1) return;
  KyrTopRecFac* e1 = nullptr;
  KyrTopRecFac* e2 = nullptr;
  bool third = false;
  if (!OpenChainEnds(e1, e2, third)) {
    if (third) extrusion_ = false;
    return;
  }
  if (!ParallelPlanes(e1, e2, kStripTol)) return;
  // Twice around the wire from its first edge, one face per run of edges on it: from the first
  // end met on, each face must join the one before it until the other end is reached. A face
  // is compared with the face it follows along the wire, never with one met earlier.
  const int n = w->GetNbEdges();
  KyrTopRecFac* previous = nullptr;
  KyrTopRecFac* last = nullptr;
  KyrTopRecFac* target = nullptr;
  // With four edges, k = 5 gives edge 2. The second round serves a wire whose first edge lies in
  // the middle of the strip: faces before the first end are passed over, and the walk can still go
  // from that end to the other.
  for (int k = 0; k < 2 * n; ++k) {
    KyrTopRecFac* face = GetInsideFace(w->GetEdge(k % n + 1));
    if (!face || face == previous) continue;
    previous = face;
    if (!last) {
      if (face == e1 || face == e2) {
        last = face;
        target = face == e1 ? e2 : e1;
      }
      continue;
    }
    if (!face->IsPlanar() && !face->IsCylindrical()) return;
    bool joins = false;
    // Two planes must be parallel and two cylinders coaxial, as pieces of one strip. A plane and a
    // cylinder must share smooth edges only.
    if (face->IsPlanar() && last->IsPlanar())
      joins = ParallelPlanes(face, last, kStripTol);
    else if (face->IsCylindrical() && last->IsCylindrical())
      joins = face->AreCoaxial(last);
    else
      joins = face->SharesOnlySmoothEdges(last, false);
    if (!joins) return;
    if (face == target) {
      profileState_ = 2;
      return;
    }
    last = face;
  }
}

void KyrTopRecSki::RecognizeParallelEnds() {
  CheckNotAbandoned();
  if (faces_.Size() < 5 || !facesOrdered_ || wires_.Size() != 1 || profileState_ != 0) return;
  Validate();
  if (!extrusion_) return;
  KyrTopRecFac* e1 = nullptr;
  KyrTopRecFac* e2 = nullptr;
  bool third = false;
  if (!OpenChainEnds(e1, e2, third)) {
    if (third) extrusion_ = false;
    return;
  }
  if (!ParallelPlanes(e1, e2, kStripTol)) return;
  // The neighbour of an end is the next face in order, unless that is the other end; then it is
  // the previous one. With the ends at 1 and 5 of five faces this gives faces 2 and 4.
  const auto neighbourOf = [this](KyrTopRecFac* end, KyrTopRecFac* other) {
    const int i = faces_.Locate(end);
    KyrTopRecFac* next = faces_[NextFaceIndex(i)];
    return next == other ? faces_[PreviousFaceIndex(i)] : next;
  };
  KyrTopRecFac* n1 = neighbourOf(e1, e2);
  KyrTopRecFac* n2 = neighbourOf(e2, e1);
  // The skin counts as having parallel ends when the faces next to them are two different faces on
  // the same surface. The end faces are then kept in holeFaces_, which is emptied first.
  if (n1 != n2 && n1->AreConfused(n2)) {
    profileState_ = 4;
    holeFaces_.RemoveAll();
    holeFaces_.Append(e1->GetFace());
    holeFaces_.Append(e2->GetFace());
  }
}

// Flat: two convex (or, on a draft skin, two like) end wires that do not follow each other
// along the direction: a skin with no height.
bool KyrTopRecSki::IsFlat() {
  // May be asked once: a known answer raises. flat_ becomes 0 before the tests, so each early
  // return below is stored as not flat.
  if (flat_ >= 0) RaiseInvalidInput();
  flat_ = 0;
  if (!extrusion_ || !HasSeveralRegularEndWires() || IsCylindricalSkin()) return false;
  std::vector<KyrTopRecWir*> ends;
  for (KyrTopRecWir* wire : wires_)
    if (IsEndWire(wire)) {
      if (!wire->IsRegularProfile()) return false;
      ends.push_back(wire);
    }
  if (ends.size() != 2) return false;
  // Class 1 is a convex end and class 2 a concave one, taken from the wire or from the side of its
  // decoration. An end that is neither makes the skin not flat.
  int classes[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    int side = 0;
    const bool decorated = GetWireDecoration(ends[static_cast<size_t>(k)], side);
    const int kind = ends[static_cast<size_t>(k)]->GetConvexityKind();
    if (kind == 1 || (decorated && side == 1))
      classes[k] = 1;
    else if (kind == -1 || (decorated && side == -1))
      classes[k] = 2;
    else
      return false;
  }
  if (classes[0] == 1 && classes[1] == 1 && type_ != 5) {
    double a0 = 0.0, a1 = 0.0, b0 = 0.0, b1 = 0.0;
    GetWireAxialExtent(ends[0], a0, a1);
    GetWireAxialExtent(ends[1], b0, b1);
    const double margin = 10.0 * GetResolution();
    // One wire must start and end beyond the other without overlapping it. Extents of 0 to 1 and 5
    // to 6 are separated, so the skin has height. With 0 to 5 and 1 to 4 one lies within the
    // other, and the skin is flat. Wires that just touch still count as separated.
    const bool separated = (b0 - a0 > margin && b1 - a1 > margin && b0 - a1 > -margin) ||
                           (a0 - b0 > margin && a1 - b1 > margin && a0 - b1 > -margin);
    flat_ = separated ? 0 : 1;
  } else if (classes[0] == classes[1] && type_ == 5) {
    // A draft skin with two like ends is flat when its faces are all planar and their normals are
    // parallel to that of the first.
    bool flat = IsAllPlanar();
    KyrMathVector first;
    if (flat) faces_[1]->GetPlaneNormal(first);
    for (int i = 2; flat && i <= faces_.Size(); ++i) {
      KyrMathVector normal;
      faces_[i]->GetPlaneNormal(normal);
      flat = KyrTopRecUtilities::AreParallel(first, normal, GetAngularTol());
    }
    flat_ = flat ? 1 : 0;
  }
  return flat_ == 1;
}

// The open profile of a partial hole: walking its profile wire from a hole face, the two faces
// met outside the hole faces are its ends.
bool KyrTopRecSki::RecognizePartialHoleProfile(bool& ok) {
  if (profileState_ != 5 || !IsPartialCylinder()) RaiseInvalidInput();
  ok = false;
  // RecognizePartialHoleFaces and ExtractPartialHoles fill holeFaces_; while it is empty there is
  // nothing to walk from.
  if (holeFaces_.Size() == 0) return false;
  KyrTopRecWir* w = FindOpenProfileWire();
  if (!w) return false;
  // Clears extrusion_ but does not leave the method. The verdict reaches Validate through that
  // member, whatever is returned here.
  const auto reject = [this] {
    NoteFailure();
    extrusion_ = false;
  };
  const auto isHole = [this](KyrTopRecFac* face) {
    return face && holeFaces_.Locate(face->GetFace()) != 0;
  };
  // Every hole face lies on the positive side of the wire.
  for (KyrFace* hole : holeFaces_) {
    KyrTopRecFac* object = nullptr;
    for (int i = 1; i <= w->GetNbEdges() && !object; ++i) {
      KyrTopRecFac* outside = GetOutsideFace(w->GetEdge(i));
      if (outside && outside->GetFace() == hole) object = outside;
    }
    short sign = 0;
    if (object) w->GetConvexityWithFace(object, sign);
    // A hole face that no edge of the wire has outside keeps the sign 0 and ends the attempt as
    // well.
    if (sign != 1) return false;
  }
  const int n = w->GetNbEdges();
  int start = 0;
  for (int i = 1; i <= n && start == 0; ++i)
    if (isHole(GetOutsideFace(w->GetEdge(i)))) start = i;
  KyrListPtrOf<KyrTopRecFac> collected;
  KyrTopRecFac* lastHole = nullptr;
  bool sinceHole = false;
  for (int k = 0; start != 0 && k < n; ++k) {
    // Walks once round the wire from the first hole face. With n = 6 and start = 4 the edges are
    // 4, 5, 6, 1, 2, 3.
    KyrTopRecFac* outside = GetOutsideFace(w->GetEdge((start - 1 + k) % n + 1));
    if (!outside) continue;
    if (isHole(outside)) {
      // Two different hole faces with nothing between them.
      if (lastHole && lastHole != outside && !sinceHole) {
        reject();
        return false;
      }
      lastHole = outside;
      sinceHole = false;
      continue;
    }
    sinceHole = true;
    if (collected.Locate(outside) == 0) collected.Append(outside);
  }
  if (collected.Size() != 2) reject();
  // Unlike RecognizeOpenProfile, this method does not empty the end lists itself, so they have to
  // be empty on entry.
  if (firstEnd_.Size() || secondEnd_.Size() || secondEndOpposite_.Size()) RaiseInvalidInput();
  bool anyPositive = false;
  // The faces are filed in the order in which the walk met them: the first as firstEnd_, the
  // second as secondEnd_. A third raises.
  for (int k = 1; k <= collected.Size(); ++k) {
    KyrTopRecFac* face = collected[k];
    short sign = 0;
    w->GetConvexityWithFace(face, sign);
    if (sign == 0) reject();
    if (sign == 1) anyPositive = true;
    const unsigned kind = sign == 1 ? 1 : 2;
    if (k == 1) {
      firstEnd_.Append(face->GetFace());
      firstEndSupport_.Append(face->GetFace());
      endKinds_[0] = kind;
    } else if (k == 2) {
      secondEnd_.Append(face->GetFace());
      secondEndSupport_.Append(face->GetFace());
      endKinds_[1] = kind;
    } else {
      RaiseBadTopology();
    }
  }
  ok = true;
  // At least one of the two ends must lie on the positive side of the wire for the skin to stay an
  // extrusion.
  if (!anyPositive) reject();
  return true;
}
