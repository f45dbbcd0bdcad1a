/*
 * Breaks a skin, a set of faces with its border wires, into smaller skins when it cannot stand as
 * one feature. The splitting methods pick faces by the convexity, closure and neighbours of wires
 * and faces, then ask the container for the skin made of them; its `created` flag tells a new skin
 * from one that was there already. A new skin is given what it inherits, such as the direction,
 * then its borders and last its face order. Local extrusions take a longer route: runs of edges on
 * mixed wires become pairs of seed and bound faces, a propagator grows a child skin from a pair,
 * and the child is searched in the same way.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopPpgCyl.h"
#include "KyrTopPpgExt.h"
#include "KyrTopPpgPln.h"
#include "KyrTopPpgTab.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Returns the angle in radians, from 0 to pi. A zero-length vector gives 0, which PlanesParallel
// then counts as parallel.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the cosine of two equal directions just past 1, and acos would then return
  // NaN; the clamp keeps it between -1 and 1.
  return std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
}

// Whether two planar faces have parallel or opposite normals within `tolerance`.
bool PlanesParallel(KyrTopRecFac* a, KyrTopRecFac* b, double tolerance) {
  KyrMathVector na, nb;
  a->GetPlaneNormal(na);
  b->GetPlaneNormal(nb);
  const double w = AngleBetween(na, nb);
  // The normals of two walls facing each other are about pi apart, so that case is tested beside
  // an angle near 0: with a tolerance of 0.05, angles of 0.03 and 3.12 pass and 0.1 does not.
  return w < tolerance || std::fabs(kPi - w) < tolerance;
}

// Two faces that share edges, all of them smooth.
bool SmoothlyConnected(KyrTopRecFac* a, KyrTopRecFac* b) {
  // The null test lets callers pass the result of a neighbour lookup directly; a missing face
  // counts as not connected.
  return a && b && a->SharesOnlySmoothEdges(b, false);
}
}  // namespace

// A skin split off `parent`: the parent's direction, its borders, then its face order (a
// rejected skin is abandoned instead).
void KyrTopRecSki::PrepareSplitSkin(KyrTopRecSki* skin) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The direction is handed over when this skin has one and the new skin has none, so a direction
  // the new skin already holds is not overwritten.
  if (!direction_ || skin->direction_) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    skin->SetDirection(direction_);
  }
  skin->ComputeBorders();
  // Rejection is asked for after the borders are computed, so a skin turned down by then is
  // abandoned and its faces are not ordered.
  if (skin->IsRejected())
    skin->SetAbandoned();
  else
    skin->OrderFaces();
}

// The tolerance of the parallel end planes of slots and partial holes.
double KyrTopRecSki::SlotAngularTol() const {
  return HasRecognizerContext() ? GetRecognizerAngularTol() : GetAngularTol();
}

// Components divides the faces into groups and each group is turned into a skin through the
// container. `skins` receives the newly created ones; a skin the container already had is not
// reported. An empty face list raises.
void KyrTopRecSki::CreateSkinsFromFaces(const KyrListPtrOf<KyrTopRecFac>& faces,
                                        KyrListPtrOf<KyrTopRecSki>& skins, unsigned type) {
  CheckNotAbandoned();
  if (faces.Size() == 0) RaiseInvalidInput();
  std::vector<KyrListPtrOf<KyrTopRecFac>> groups;
  Components(faces, groups);
  for (const KyrListPtrOf<KyrTopRecFac>& group : groups) {
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(group, &created, type);
    if (skin && created) skins.Append(skin);
  }
}

// Cuts off the faces along closed outer wires that touch only cylinders, collected in `f` without
// duplicates, and then makes skins of what is left. The groups cut off become split products, the
// groups left over become children of this skin, and this skin is abandoned. If no such wire is
// found, nothing changes.
void KyrTopRecSki::SplitAtIntermediateWires() {
  CheckNotAbandoned();
  if (resultProduced_) RaiseInvalidInput();
  // A split product returns at once, which keeps this method from cutting its own results again.
  // IsRejected is tested before IsConcaveRim, so the ends of a rejected skin are not classified
  // here.
  if (splitProduct_ || (!IsRejected() && IsConcaveRim()) || wires_.Size() == 1) return;
  int closedOuter = 0;
  for (KyrTopRecWir* wire : wires_)
    if (wire->IsClosed() && !IsWireInnerLoop(wire)) ++closedOuter;
  // A count of 0 passes this test, but the next loop then finds no wire to cut at, `f` stays empty
  // and the method still returns without a change.
  if (closedOuter == 1) return;
  KyrListPtrOf<KyrTopRecFac> f;
  for (KyrTopRecWir* wire : wires_) {
    if (!wire->IsClosed() || IsWireInnerLoop(wire) || !IsWireTouchingOnlyCylinders(wire)) continue;
    for (KyrTopRecEdg* edge : wire->GetEdges())
      if (KyrTopRecFac* inside = GetInsideFace(edge); inside && f.Locate(inside) == 0)
        f.Append(inside);
  }
  if (f.Size() == 0) return;
  // When the wires reach all the faces, cutting them off would leave nothing behind. Radii of 5, 5
  // and 8 give a largest of 8, so the two faces of radius 5 are cut off and the other stays. If
  // all radii agree within the resolution, nothing is split.
  if (f.Size() == faces_.Size()) {
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_Extract) return;
    if (f.Size() > 1) {
      // Only the smaller cylinders are split off: the faces of the largest radius stay.
      double largest = 0.0;
      for (KyrTopRecFac* face : f) {
        if (!face->IsCylindrical()) RaiseInvalidInput();
        largest = std::max(largest, face->GetRadius());
      }
      KyrListPtrOf<KyrTopRecFac> smaller;
      for (KyrTopRecFac* face : f)
        if (std::fabs(face->GetRadius() - largest) > GetResolution()) smaller.Append(face);
      f = smaller;
    }
    if (f.Size() == 0) return;
  }
  std::vector<KyrListPtrOf<KyrTopRecFac>> groups;
  Components(f, groups);
  for (const KyrListPtrOf<KyrTopRecFac>& group : groups) {
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(group, &created, 0);
    // A skin that existed before is left as it is; the setup below would overwrite its flags and
    // parent.
    if (!skin || !created) continue;
    PrepareSplitSkin(skin);
    skin->splitProduct_ = true;
    // CheckBifurcationHole raises unless the skin is a split product, a bifurcation candidate and
    // has a parent, so splitProduct_ is set above and SetParent comes before the call.
    if (context_ && context_->HasBifurcationHoles() && !skin->IsAbandoned() &&
        skin->IsBifurcationCandidate()) {
      skin->SetParent(this);
      skin->CheckBifurcationHole();
    }
  }
  SetAbandoned();
  // The faces left over get skins too. These are not marked as split products, so this method may
  // cut them again later.
  KyrListPtrOf<KyrTopRecFac> rest;
  for (KyrTopRecFac* face : faces_)
    if (f.Locate(face) == 0) rest.Append(face);
  groups.clear();
  if (rest.Size() > 0) Components(rest, groups);
  for (const KyrListPtrOf<KyrTopRecFac>& group : groups) {
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(group, &created, 0);
    if (!skin || !created) continue;
    PrepareSplitSkin(skin);
    skin->resultProduced_ = false;
    skin->SetParent(this);
  }
}

// Looks for closed outer wires that are concave and have exactly one face outside, as at the foot
// of a step, and gives the faces along the inside of such a wire to a skin of its own. A skin that
// passes Validate as an extrusion is left whole.
void KyrTopRecSki::SplitAtConcaveSteps() {
  CheckNotAbandoned();
  if (wires_.Size() == 1) return;
  Validate();
  if (extrusion_) return;
  int closedOuter = 0;
  for (KyrTopRecWir* wire : wires_)
    if (wire->IsClosed() && !IsWireInnerLoop(wire)) ++closedOuter;
  if (closedOuter < 2) return;
  KyrListPtrOf<KyrTopRecSki> made;
  for (KyrTopRecWir* wire : wires_) {
    if (!wire->IsClosed() || IsWireInnerLoop(wire) || wire->GetConvexityKind() != -1) continue;
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    if (outside.Size() != 1) continue;
    KyrListPtrOf<KyrTopRecFac> inside;
    GetInsideFacesOfWire(wire, inside);
    // If the wire touches all the faces, the new skin would be this one again, so there is nothing
    // to split off.
    if (inside.Size() == faces_.Size()) continue;
    // Two wires can have the same faces on their inside. The second one is skipped, so that `made`
    // does not hold the same set of faces twice.
    bool known = false;
    for (KyrTopRecSki* skin : made)
      if (skin->HasSameFaces(inside)) known = true;
    if (known) continue;
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(inside, &created, 2);
    // Below the SkinReuse level a skin the container already had is prepared and counted as split
    // off as well; from that level on it has to be new.
    if (!skin || (!created && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_SkinReuse)) continue;
    PrepareSplitSkin(skin);
    made.Append(skin);
  }
  if (made.Size() == 0) return;
  SetAbandoned();
  KyrListPtrOf<KyrTopRecFac> rest;
  for (KyrTopRecFac* face : faces_) {
    bool taken = false;
    for (KyrTopRecSki* skin : made)
      if (skin->ContainsFace(face)) taken = true;
    if (!taken) rest.Append(face);
  }
  if (rest.Size() == 0) return;
  KyrListPtrOf<KyrTopRecSki> others;
  CreateSkinsFromFaces(rest, others, 2);
  for (KyrTopRecSki* skin : others) {
    PrepareSplitSkin(skin);
    skin->resultProduced_ = false;
    skin->SetParent(this);
  }
}

// Plane - cylinder - plane runs between parallel planes joined smoothly to the cylinder become
// skins of their own (open strips).
void KyrTopRecSki::ExtractSlots() {
  CheckNotAbandoned();
  // HasTwoEndProfiles demands an ordered skin that is no extrusion, with closed wires and exactly
  // two outer ones. The index walk below relies on that face order.
  if (faces_.Size() < 3 || !HasTwoEndProfiles()) return;
  const int n = faces_.Size();
  const double t = GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_AgTol ? 0.05 : SlotAngularTol();
  const bool confusedNotch = GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_ConfusedNotch;
  // Face indices start at 1, so entry 0 stays unused. The marks stop a cylinder inside a finished
  // run from starting another. The planes are not tested against them, so one plane may close a
  // run and open the next.
  std::vector<bool> consumed(static_cast<size_t>(n) + 1, false);
  for (int i = 1; i <= n; ++i) {
    if (consumed[static_cast<size_t>(i)]) continue;
    KyrTopRecFac* c = faces_[i];
    if (!c->IsCylindrical()) continue;
    KyrTopRecFac* p = PreviousOtherSupportFace(i);
    KyrTopRecFac* nx = NextOtherSupportFace(i);
    if (!p || !nx || !p->IsPlanar() || !nx->IsPlanar() || !PlanesParallel(p, nx, t)) continue;
    const int pi = faces_.Locate(p), ni = faces_.Locate(nx);
    if (confusedNotch) {
      // The cylinder may be cut into several faces on one support. Then `c` itself need not touch
      // the plane, and the smooth join is tested with the face next to the plane instead.
      KyrListPtrOf<KyrTopRecFac> same;
      GetSameSupportFaces(c, same);
      const bool others = same.Size() > 0;
      if (!SmoothlyConnected(c, p) && !(others && SmoothlyConnected(NextOtherSupportFace(pi), p)))
        continue;
      if (!SmoothlyConnected(c, nx) &&
          !(others && SmoothlyConnected(PreviousOtherSupportFace(ni), nx)))
        continue;
    } else if (!SmoothlyConnected(c, p) || !SmoothlyConnected(c, nx)) {
      continue;
    }
    const bool noDuplicates = GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DuplInSki;
    KyrListPtrOf<KyrTopRecFac> run;
    run.Append(p);
    consumed[static_cast<size_t>(pi)] = true;
    // Collects the faces from `p` round to `nx` in face order. With `p` at 5, the cylinder at 6
    // and `nx` at 1 the run holds faces 5, 6 and 1. `steps` ends the walk after n faces even if
    // `ni` is not met.
    for (int j = pi, steps = 1; steps <= n; ++steps) {
      j = NextFaceIndex(j);
      if (j == ni) {
        // `p` and `nx` are the same face when a single plane closes the ring. From the DuplInSki
        // level on that face is listed once, before it twice.
        if (pi != ni || !noDuplicates) run.Append(nx);
        consumed[static_cast<size_t>(j)] = true;
        break;
      }
      run.Append(faces_[j]);
      consumed[static_cast<size_t>(j)] = true;
    }
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(run, &created, 0);
    // Below the DuplInSki level a skin that already existed is set up as a slot too. State 2 is
    // the one RecognizeOpenStrip gives to an open strip.
    if (skin && (created || !noDuplicates)) {
      if (direction_ && !skin->direction_) skin->SetDirection(direction_);
      skin->profileState_ = 2;
      skin->extrusion_ = true;
      skin->ComputeBorders();
      skin->OrderFaces();
    }
    // The walk goes on after the run's last plane.
    if (ni < i) break;
    // Had `nx` come before `i`, the run would have passed the last index and covered all the faces
    // from `i` on, which is why the loop ends above in that case. Otherwise the search resumes
    // behind `nx`.
    i = ni;
  }
}

// Finds cylinders lying between two parallel planes that join them smoothly and gives each
// cylinder, with all its pieces on the same support, to a skin of its own. The planes stay out of
// that skin and are noted in its holeFaces_.
void KyrTopRecSki::ExtractPartialHoles() {
  CheckNotAbandoned();
  if (resultProduced_) return;
  if (IsPartialCylinder()) {
    // The skin is a partial hole itself.
    profileState_ = 5;
    extrusion_ = true;
    externalAllowed_ = true;
    // A value of -1 makes IsConvexRim classify the ends again. With profileState_ at 5, a single
    // end wire then leads to RecognizePartialHoleProfile.
    convexRim_ = -1;
    return;
  }
  if (!HasTwoEndProfiles()) return;
  const double t = SlotAngularTol();
  KyrListPtrOf<KyrTopRecFac> used;
  bool any = false;
  for (int i = 1; i <= faces_.Size(); ++i) {
    KyrTopRecFac* c = faces_[i];
    if (!c->IsCylindrical() || used.Locate(c) != 0) continue;
    KyrTopRecFac* p = PreviousOtherSupportFace(i);
    KyrTopRecFac* nx = NextOtherSupportFace(i);
    if (!p || !nx || !p->IsPlanar() || !nx->IsPlanar() || !PlanesParallel(p, nx, t)) continue;
    KyrListPtrOf<KyrTopRecFac> same;
    GetSameSupportFaces(c, same);
    const bool others = same.Size() > 0;
    // f1 and f2 are the cylinder faces expected to touch the planes: `c` itself when the cylinder
    // is one face, otherwise the faces next to `p` and `nx` on the way to `c`.
    KyrTopRecFac* f1 = others ? NextOtherSupportFace(faces_.Locate(p)) : c;
    KyrTopRecFac* f2 = others ? PreviousOtherSupportFace(faces_.Locate(nx)) : c;
    if (!SmoothlyConnected(f1, p) || !SmoothlyConnected(f2, nx)) continue;
    KyrListPtrOf<KyrTopRecFac> hole;
    hole.Append(c);
    hole.Append(same);
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(hole, &created, 0);
    if (skin && created) {
      any = true;
      if (direction_) skin->SetDirection(direction_);
      skin->profileState_ = 5;
      skin->extrusion_ = true;
      skin->externalAllowed_ = true;
      // A negative value means that the ends were not classified yet, so a known answer is handed
      // over and an unknown one is not.
      if (concaveEvidence_ >= 0) skin->concaveEvidence_ = concaveEvidence_;
      skin->ComputeBorders();
      skin->OrderFaces();
      skin->holeFaces_.Append(p->GetFace());
      skin->holeFaces_.Append(nx->GetFace());
    }
    // All pieces of the cylinder are marked as handled, even when no new skin came of them, so
    // that the next piece does not repeat the search.
    used.Append(hole);
  }
  if (any) SetAbandoned();
}

void KyrTopRecSki::RecognizePartialHole() {
  CheckNotAbandoned();
  if (IsRejected() || resultProduced_) RaiseInvalidInput();
  // A hole's wall has its normal pointing to the axis. One face that is no cylinder, or that turns
  // its normal away as on a shaft, ends the attempt.
  for (KyrTopRecFac* face : faces_)
    if (!face->IsCylindrical() || !face->IsNormalTowardsAxis()) return;
  RecognizePartialHoleFaces();
}

// The single wire of a partial cylinder runs in and out of the surrounding (parent) skin: it is
// a partial hole when it enters the parent's faces once and leaves them once.
bool KyrTopRecSki::RecognizePartialHoleFaces() {
  CheckNotAbandoned();
  // These are preconditions. From the PHoles2 level on, a skin that misses one gets the answer
  // false; before that level it raises.
  const bool defect =
      wires_.Size() != 1 || holeFaces_.Size() > 0 || type_ != 2 || !IsPartialCylinder();
  if (defect) {
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_PHoles2) return false;
    RaiseInvalidInput();
  }
  KyrTopRecWir* wire = wires_[1];
  const int n = wire->GetNbEdges();
  // Two separate stretches along the parent need at least four edges, in the pattern 0, 1, 0, 1,
  // so a shorter wire could not pass the count below.
  if (n < 4) return false;
  if (!parent_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  std::vector<int> inParent;
  for (int i = 1; i <= n; ++i) {
    KyrTopRecEdg* edge = wire->GetEdge(i);
    if (edge->IsSmooth()) return false;
    KyrTopRecFac* outside = GetOutsideFace(edge);
    const bool parentFace = outside && parent_->ContainsFace(outside);
    if (parentFace && holeFaces_.Locate(outside->GetFace()) == 0)
      holeFaces_.Append(outside->GetFace());
    inParent.push_back(parentFace ? 1 : 0);
  }
  // Counts the changes round the closed wire, comparing the first edge with the last. The flags 0,
  // 1, 0, 1 give two entries and two exits, so `valid` is true; 0, 0, 1, 1 give one of each and it
  // is false.
  int entering = 0, leaving = 0;
  for (size_t i = 0; i < inParent.size(); ++i) {
    const int before = inParent[(i + inParent.size() - 1) % inParent.size()];
    if (before == 0 && inParent[i] == 1) ++entering;
    if (before == 1 && inParent[i] == 0) ++leaving;
  }
  const bool valid = entering == 2 || leaving == 2;
  // One parent face can bound the hole on both sides. It is entered twice, as ExtractPartialHoles
  // does when its two planes are one face, so that the test for two entries holds.
  if (holeFaces_.Size() == 1) holeFaces_.Append(holeFaces_[1]);
  if (holeFaces_.Size() == 2) {
    if (valid) {
      convexRim_ = -1;
      profileState_ = 5;
    }
    return valid;
  }
  holeFaces_.RemoveAll();
  return false;
}

// A split product whose convex-and-smooth end wire runs along a fillet of the parent skin is no
// extrusion of its own.
bool KyrTopRecSki::CheckBifurcationHole() {
  CheckNotAbandoned();
  if (!splitProduct_ || !IsBifurcationCandidate() || !parent_) RaiseInvalidInput();
  KyrTopRecWir* end = nullptr;
  for (KyrTopRecWir* wire : wires_) {
    if (!IsEndWire(wire) || wire->GetConvexityKind() != 5) continue;
    // A second end wire of this kind would leave open which one to follow, so it raises.
    if (end) RaiseInvalidInput();
    end = wire;
  }
  for (int i = 1; end && extrusion_ && i <= end->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = end->GetEdge(i);
    if (!edge->IsSmooth()) continue;
    KyrTopRecFac* outside = GetOutsideFace(edge);
    if (outside && outside->IsFillet() && parent_->ContainsFace(outside)) {
      // Clearing extrusion_ also ends the loop. A validation_ of 0 or more makes Validate return
      // at once, so the verdict is not worked out again.
      extrusion_ = false;
      resultProduced_ = false;
      validation_ = 1;
    }
  }
  return extrusion_;
}

// The faces outside wire `wire` make a draft skin (type 5) that this skin originates.
bool KyrTopRecSki::CreateDraftSkin(int wire, double angle) {
  CheckNotAbandoned();
  if (wire < 1 || wire > wires_.Size()) RaiseInvalidInput();
  KyrTopRecWir* w = wires_[wire];
  if (IsWireInnerLoop(w) && w->GetNbEdges() > 0) {
    KyrTopRecFac* first = GetInsideFace(w->GetEdge(1));
    if (first && first->IsPlanar()) return false;
  }
  KyrListPtrOf<KyrTopRecFac> outside;
  GetOutsideFacesOfWire(w, outside);
  if (outside.Size() <= 1) return false;
  for (KyrTopRecFac* face : outside)
    if (face->IsRejected()) return false;
  bool created = false;
  KyrTopRecSki* skin = container_->GetOrCreateSkin5(outside, &created);
  // A skin the container already had is not linked to this one. For a new one,
  // HasConsistentDraftAngles later needs originating_ and looks for referenceWire_ among its
  // wires.
  if (!skin || !created) return false;
  skin->originating_ = this;
  skin->referenceWire_ = w;
  skin->draftAngle_ = std::fabs(angle);
  return true;
}

// A skin whose profile reverses convexity: its two end wires (one convex, one concave) and the
// mixed wires between them, whose runs of edges seed local extrusions.
void KyrTopRecSki::RecognizeLocalExtrusions() {
  CheckNotAbandoned();
  if (wires_.Size() == 1) return;
  int outer = 0;
  for (KyrTopRecWir* wire : wires_)
    if (!IsWireInnerLoop(wire)) ++outer;
  if (outer == 1) return;
  KyrTopRecWir* e1 = nullptr;
  KyrTopRecWir* e2 = nullptr;
  KyrListPtrOf<KyrTopRecWir> mixed;
  // Sorts the outer wires: the first two of uniform convexity, 1 or -1, become the ends, and wires
  // of another kind count as mixed if they are capped.
  for (KyrTopRecWir* wire : wires_) {
    if (IsWireInnerLoop(wire)) continue;
    const int kind = wire->GetConvexityKind();
    if (kind == 1 || kind == -1) {
      if (!e1) {
        e1 = wire;
      } else if (!e2) {
        e2 = wire;
      } else {
        // A third uniform outer wire means more than two ends. From the Extract level on the skin
        // is offered to SplitAtIntermediateWires, with extrusion_ cleared during the call; at any
        // level no local pair is built.
        if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Extract) {
          extrusion_ = false;
          SplitAtIntermediateWires();
          extrusion_ = true;
        }
        NoteFailure();
        return;
      }
    } else if (IsWireCapped(wire)) {
      mixed.Append(wire);
    }
  }
  if (mixed.Size() == 0) return;
  if (!e1 || !e2) {
    NoteFailure();
    return;
  }
  const auto reject = [this] {
    NoteFailure();
    extrusion_ = false;
  };
  KyrListPtrOf<KyrTopRecFac> outsideFaces;
  for (KyrTopRecWir* wire : mixed) {
    const int kind = wire->GetConvexityKind();
    if (kind != -1 && kind != 1 && kind != 3) return reject();
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    for (KyrTopRecFac* face : outside)
      if (outsideFaces.Locate(face) == 0) outsideFaces.Append(face);
    if (!wire->IsClosed()) continue;
    const int n = wire->GetNbEdges();
    if (n == 0) continue;
    // Runs of edges of one convexity, from the wire's first edge.
    int start = 1;
    // On a wire of six edges that are convex, convex, concave, concave, convex, convex, the runs
    // are 1-2, 3-4 and 5-6. A run's inside faces become seeds, and those at the edges just before
    // and behind it become bounds: for 1-2 they come from edges 6 and 3.
    while (start <= n) {
      const bool convex = wire->GetEdge(start)->IsConvex();
      int stop = start;
      while (stop < n && wire->GetEdge(stop + 1)->IsConvex() == convex) ++stop;
      // A face on both sides of a change of convexity would be a seed of this run and its bound at
      // once, so the skin is refused.
      if (stop < n && GetInsideFace(wire->GetEdge(stop)) == GetInsideFace(wire->GetEdge(stop + 1)))
        return reject();
      KyrListPtrOf<KyrTopRecFac> seeds, bounds;
      for (int k = start; k <= stop; ++k) {
        KyrTopRecFac* inside = GetInsideFace(wire->GetEdge(k));
        if (inside && seeds.Locate(inside) == 0) seeds.Append(inside);
      }
      KyrTopRecFac* before = GetInsideFace(wire->GetEdge(start == 1 ? n : start - 1));
      KyrTopRecFac* after = GetInsideFace(wire->GetEdge(stop == n ? 1 : stop + 1));
      if (before) bounds.Append(before);
      if (after && bounds.Locate(after) == 0) bounds.Append(after);
      // A capacity of 0 means that the arrays do not exist yet. Three mixed wires give room for 6
      // pairs; a seventh pair makes AddLocalPair grow it to 16.
      if (pairCapacity_ == 0) {
        // Room for two pairs per mixed wire to start with.
        pairCapacity_ = 2 * mixed.Size();
        pairSeeds_ = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(pairCapacity_)];
        pairBounds_ = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(pairCapacity_)];
      }
      AddLocalPair(seeds, bounds);
      start = stop + 1;
    }
  }
  if (pairCount_ == 0) return;
  // The propagation calls CheckNotAbandoned on this skin, so it has to run before SetAbandoned.
  PropagateLocalPairs(e1, e2);
  SetAbandoned();
  type_ = 1;
  facesOrdered_ = false;
  delete enclosing_;
  enclosing_ = new KyrListPtrOf<KyrTopRecFac>(outsideFaces);
}

// Keeps two parallel arrays: entry i of pairSeeds_ belongs to entry i of pairBounds_, and both
// have pairCapacity_ slots. When they are full, the entries are copied to larger arrays before the
// old ones are deleted.
void KyrTopRecSki::AddLocalPair(const KyrListPtrOf<KyrTopRecFac>& seeds,
                                const KyrListPtrOf<KyrTopRecFac>& bounds) {
  CheckNotAbandoned();
  if (pairCount_ == pairCapacity_) {
    const int capacity = pairCapacity_ + 10;
    auto* newSeeds = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(capacity)];
    auto* newBounds = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(capacity)];
    for (int i = 0; i < pairCount_; ++i) {
      newSeeds[i] = pairSeeds_[i];
      newBounds[i] = pairBounds_[i];
    }
    delete[] pairSeeds_;
    delete[] pairBounds_;
    pairSeeds_ = newSeeds;
    pairBounds_ = newBounds;
    pairCapacity_ = capacity;
  }
  pairSeeds_[pairCount_] = seeds;
  pairBounds_[pairCount_] = bounds;
  ++pairCount_;
}

// A pair whose seeds touch both end wires runs the whole height: such pairs share their bounds;
// the others propagate at once within their own.
void KyrTopRecSki::PropagateLocalPairs(KyrTopRecWir* end1, KyrTopRecWir* end2) {
  CheckNotAbandoned();
  if (!end1 || !end2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  std::vector<int> aside;
  KyrListPtrOf<KyrTopRecFac> merged;
  const int count = pairCount_;
  for (int i = 0; i < count; ++i) {
    bool through = false;
    for (KyrTopRecFac* face : pairSeeds_[i])
      if (end1->TouchesFace(face) && end2->TouchesFace(face)) through = true;
    if (!through) {
      const KyrListPtrOf<KyrTopRecFac> seeds = pairSeeds_[i], bounds = pairBounds_[i];
      PropagateLocalExtrusion(seeds, bounds);
      continue;
    }
    aside.push_back(i);
    for (KyrTopRecFac* face : pairBounds_[i])
      if (merged.Locate(face) == 0) merged.Append(face);
  }
  // This waits for the first loop to end because `merged` is complete only then. If two such pairs
  // have the bounds {c} and {c, d}, both are propagated with {c, d}.
  for (int i : aside) {
    const KyrListPtrOf<KyrTopRecFac> seeds = pairSeeds_[i];
    PropagateLocalExtrusion(seeds, merged);
  }
}

// A propagator of the seed's kind grows within this skin's faces, kept off the bound faces;
// the skin it makes is a child of this one and is decomposed in turn.
void KyrTopRecSki::PropagateLocalExtrusion(const KyrListPtrOf<KyrTopRecFac>& seeds,
                                           const KyrListPtrOf<KyrTopRecFac>& bounds) {
  CheckNotAbandoned();
  if (seeds.Size() == 0 || bounds.Size() == 0) RaiseInvalidInput();
  // Before the SplitSkin level, a seed that already lies in a child skin stops the propagation, so
  // no second child grows from it.
  if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_SplitSkin)
    for (KyrTopRecFac* face : seeds)
      for (KyrTopRecSki* child : children_)
        if (child->ContainsFace(face)) return;
  KyrTopRecFac* cylinder = nullptr;
  KyrTopRecFac* tabulated = nullptr;
  KyrTopRecFac* plane = nullptr;
  // With mixed seeds a cylinder goes before a tabulated cylinder and that before a plane; within
  // one kind the last seed in the list is taken. Seeds of no such kind raise.
  for (KyrTopRecFac* face : seeds) {
    if (face->IsCylindrical())
      cylinder = face;
    else if (face->IsTabulatedCylinder())
      tabulated = face;
    else if (face->IsPlanar())
      plane = face;
  }
  KyrTopPpgExt* propagator = nullptr;
  if (cylinder) {
    propagator = container_->CreatePpgCyl(cylinder);
  } else if (tabulated) {
    propagator = container_->CreatePpgTab(tabulated);
  } else if (plane) {
    KyrTopPpgPln* planar = container_->CreatePpgPln(plane);
    // A plane alone does not fix an extrusion direction, unlike a cylinder with its axis, so the
    // skin's own direction is passed on when there is one.
    if (planar && direction_) {
      const KyrMathVector direction(direction_[0], direction_[1], direction_[2]);
      planar->SetDirection(direction);
    }
    propagator = planar;
  } else {
    RaiseInvalidInput();
  }
  if (!propagator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  propagator->SetAllowedFaces(faces_);
  propagator->SetForbiddenFaces(bounds);
  propagator->Propagate();
  if (!propagator->CreateSkin(2)) {
    NoteFailure();
    extrusion_ = false;
    return;
  }
  KyrTopRecSki* skin = propagator->GetSkin();
  // Parent, depth, borders and face order are in place before the child is searched. The recursion
  // stops at a child with one wire, one outer wire or no mixed wire.
  skin->SetParent(this);
  skin->depth_ = depth_ + 1;
  children_.Append(skin);
  skin->ComputeBorders();
  skin->OrderFaces();
  skin->RecognizeLocalExtrusions();
}
