/*
 * Turns a recognised skin into the data of its extrusion primitive. GetExtrusionData counts the
 * wires that can be ends: one leads to the open profile, any other count to the prism. Both paths
 * first fill their shared fields, which raises unless the skin is still an extrusion with a
 * direction and a rim. The prism path then finds the two ends, orients the direction by the inner
 * edges, puts a convex end first and reads the taper sign. When the search for ends fails,
 * extrusion_ is cleared, so a later request raises instead of answering false.
 */
#include <algorithm>
#include <cmath>

#include "KyrFace.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecVtx.h"
#include "KyrTopRecWir.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the quotient of parallel vectors slightly past 1, where acos gives NaN; the
  // clamp prevents that. The result lies between 0 and pi.
  return std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
}

KyrMathPoint PointOf(KyrTopRecVtx* vertex) {
  KyrPoint* point = vertex && vertex->GetVertex() ? vertex->GetVertex()->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint();
}
}  // namespace

bool KyrTopRecSki::GetExtrusionData(KyrTopRecSkiExtrusionData& data) {
  int ends = 0;
  for (KyrTopRecWir* wire : wires_)
    if (!IsWireNotEnd(wire)) ++ends;
  // The count uses IsWireNotEnd alone. GetEnds also drops capped wires that do not touch every
  // face, so it can find fewer ends than were counted here.
  if (ends == 1) return GetOpenProfileData(data);
  data.hole = 0;
  data.holeFaces.RemoveAll();
  return GetPrismData(data);
}

void KyrTopRecSki::FillSharedExtrusionData(KyrTopRecSkiExtrusionData& data,
                                           bool seededInLocalModeOnly) {
  if (abandoned_ || !extrusion_) RaiseInvalidInput();
  if (!direction_) RaiseInvalidInput();
  if (!IsConvexRim() && !IsConcaveRim()) RaiseInvalidInput();
  // A skin with both rims is reported as convex.
  data.rim = IsConvexRim() ? 1 : 0;
  data.severalRegularEndWires = HasSeveralRegularEndWires() ? 1 : 0;
  data.draftSkin = type_ == 5 ? 1 : 0;
  data.draftSkinAngle = type_ == 5 ? draftAngle_ : 0.0;
  data.draftKind = 0;
  // The order of the cases is a priority: an isolated cone hides a seeded propagation, which hides
  // the tapered kind. Only the tapered case writes the draft angle.
  if (IsIsolatedCone()) {
    data.draftKind = 1;
  } else if (propagatorSeeded_ &&
             (!seededInLocalModeOnly || (context_ && context_->GetLocalRecogMode() == 1))) {
    data.draftKind = 4;
  } else if (context_ && context_->IsDraftTypeAtLeast3() && GetTaperedKind() != 0) {
    data.draftKind = static_cast<unsigned>(GetTaperedKind());
    data.draftAngle = draftAngle_;
  }
  data.ringWithCylinders = ringWithCylinders_ ? 1 : 0;
}

bool KyrTopRecSki::GetOpenProfileData(KyrTopRecSkiExtrusionData& data) {
  // With false, a seeded skin gets draft kind 4 in any recognition mode; the prism path passes
  // true and restricts it to the local mode.
  FillSharedExtrusionData(data, false);
  data.lateral.RemoveAll();
  GetFaces(data.lateral);
  if (firstEnd_.Size() == 0) RaiseInvalidInput();
  data.firstEnd = firstEnd_;
  // One list for the second end is enough: the opposite one is used only when the plain one is
  // empty, and two empty lists raise.
  if (secondEnd_.Size() != 0) {
    data.secondEnd = secondEnd_;
  } else {
    if (secondEndOpposite_.Size() == 0) RaiseInvalidInput();
    data.secondEndOpposite = secondEndOpposite_;
  }
  if (firstEndSupport_.Size() == 0 || secondEndSupport_.Size() == 0) RaiseInvalidInput();
  data.firstEndSupport = firstEndSupport_;
  data.secondEndSupport = secondEndSupport_;
  data.firstEndKind = endKinds_[0];
  data.secondEndKind = endKinds_[1];
  if (profileState_ == 4) {
    if (holeFaces_.Size() == 0) RaiseInvalidInput();
    data.holeFaces = holeFaces_;
    data.hole = 1;
  }
  GetDirection(data.direction);
  // RecognizeOpenStrip may change the state, so profileState_ is read again after the call. A
  // state that is still 0 makes the method answer false.
  if (profileState_ == 0) RecognizeOpenStrip();
  data.recognitionKind = profileState_;
  if (profileState_ == 2 || profileState_ == 4 || profileState_ == 5) {
    resultProduced_ = true;
    return true;
  }
  return false;
}

bool KyrTopRecSki::GetPrismData(KyrTopRecSkiExtrusionData& data) {
  FillSharedExtrusionData(data, true);
  // A draft skin must not carry a draft kind as well, and a ring with cylinders must have tapered
  // kind 4.
  if ((data.draftSkin && data.draftKind) || (ringWithCylinders_ && GetTaperedKind() != 4))
    RaiseInvalidInput();
  data.lateral.RemoveAll();
  GetFaces(data.lateral);

  unsigned kinds[2] = {0, 0};
  KyrTopRecWir* endWires[2] = {nullptr, nullptr};
  KyrListPtrKyrFace first, second, firstDeco, secondDeco;
  const bool endsFound = GetEnds(first, second, kinds, firstDeco, secondDeco, endWires);
  if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_EndMigr) {
    // The older layout is computed as well; its failure is the skin's.
    extrusion_ = true;
    // Setting the flag again hides a clearing by GetEnds from the older search; endsFound still
    // carries that failure to the test below.
    KyrListPtrKyrFace a, b, c, da, db, dc;
    unsigned value = 0;
    KyrTopRecWir* olderEnds[2] = {nullptr, nullptr};
    const bool olderFound = GetEndsBeforeMigration(a, b, c, da, db, dc, value, olderEnds);
    if (endsFound != olderFound && kinds[0] != 3 && kinds[1] != 3) NoteFailure();
    if (!olderFound) {
      extrusion_ = false;
      return false;
    }
    // Only the wires come from the older search; faces, decorations and kinds remain those of
    // GetEnds.
    endWires[0] = olderEnds[0];
    endWires[1] = olderEnds[1];
  }
  if (!endsFound || !extrusion_) {
    extrusion_ = false;
    return false;
  }
  // GetEnds can answer true with fewer than two ends, so an unfilled slot is caught here.
  if (!endWires[0] || !endWires[1]) {
    NoteFailure();
    return false;
  }
  KyrMathVector direction;
  GetDirection(direction);
  const double d = std::fabs(draftAngle_);
  const double epsilon = GetInternalTol();
  double height = 0.0;
  bool decided = false;
  // Whether `edge` runs from the second end wire to the first, in the ends' present order.
  auto runsBack = [&endWires](KyrTopRecEdg* edge) {
    // The wires are captured by reference, so after SwapEnds the same edge gives the opposite
    // answer. The taper loop below depends on this.
    return endWires[1]->ContainsVertex(edge->GetStartVertex()) &&
           endWires[0]->ContainsVertex(edge->GetEndVertex());
  };
  KyrListPtrOf<KyrTopRecEdg> between;
  for (KyrTopRecEdg* edge : innerEdges_) {
    KyrTopRecVtx* s = edge->GetStartVertex();
    KyrTopRecVtx* e = edge->GetEndVertex();
    const bool forward = endWires[0]->ContainsVertex(s) && endWires[1]->ContainsVertex(e);
    const bool backward = runsBack(edge);
    if (!forward && !backward) continue;
    // The edge is kept before the straight-line test, so one without a line direction still takes
    // part in the taper reading.
    between.Append(edge);
    KyrMathVector line;
    if (!edge->GetLineDirection(line)) continue;
    const double alpha = AngleBetween(line, direction);
    // An edge may run either way along the direction: with a draft of 0.1, angles of about 0.1 and
    // 3.04 both agree. A seeded skin with a noticeable draft accepts any angle.
    const bool agrees = std::fabs(alpha - d) <= epsilon || std::fabs((kPi - alpha) - d) <= epsilon ||
                        (propagatorSeeded_ && d >= GetAngularTol());
    if (!agrees) continue;
    const double dot = line.Dot(direction);
    // The sum is measured from the first end towards the second. If the first agreeing edge gives
    // -1, direction and sum are reversed, the sum becomes 1, and later edges are measured against
    // the new direction.
    height += forward ? dot : -dot;
    if (!decided) {
      decided = true;
      if ((forward ? dot : -dot) < 0.0) {
        direction = -direction;
        direction.Normalize();
        height = -height;
      }
    }
  }
  // A positive height means that the direction runs from the first end to the second; a decorated
  // second end turns it round. Without an agreeing edge the height is 0 and the direction stays.
  if (secondDeco.Size() > 0 && height > 0.0) direction = -direction;
  // The convex end (kind 1) first.
  if ((kinds[0] != kinds[1] || (firstDeco.Size() > 0) != (secondDeco.Size() > 0)) &&
      kinds[0] != 1 && kinds[1] == 1) {
    // Kinds {2, 1} become {1, 2}. The direction is reversed with them, so it keeps its sense
    // relative to the faces of each end.
    SwapEnds(first, second, firstDeco, secondDeco, kinds, endWires);
    direction = -direction;
  }
  // This is provisional: the taper checks below withdraw it when the ends or the edge signs do not
  // fit.
  resultProduced_ = true;
  const unsigned dk = data.draftKind;
  const bool noDecoration = firstDeco.Size() == 0 && secondDeco.Size() == 0;
  if (dk == 2 || dk == 3 || dk == 4 || (dk == 1 && noDecoration)) {
    if ((kinds[0] != 1 && kinds[0] != 2) || (kinds[1] != 1 && kinds[1] != 2)) RaiseInvalidInput();
    // A tapered skin needs at least one convex end, so two concave ones are refused.
    if (kinds[0] == 2 && kinds[1] == 2) {
      resultProduced_ = false;
      return false;
    }
    // The signs are read from the first end to the second as the ends stand now, after the
    // convex end was put first.
    int common = 0;
    for (KyrTopRecEdg* edge : between) {
      int sign = GetInnerEdgeTaperSign(edge);
      // The sign compares the end vertex of the edge with its start vertex, so an edge that starts
      // at the second end has to be negated to be read from the first.
      if (runsBack(edge)) sign = -sign;
      if (sign == 0) continue;
      // Edges without a measurable taper are skipped above. Signs +1, 0, +1 give +1, while +1 and
      // -1 contradict each other and refuse the result.
      if (common != 0 && sign != common) resultProduced_ = false;
      common = sign;
    }
    if (IsConcaveRim()) common = -common;
    if (common == -1) {
      // A taper of -1 turns into +1 when the ends are exchanged. That is possible only for equal
      // kinds, because otherwise the convex end would lose its first place.
      if (kinds[0] == kinds[1]) {
        SwapEnds(first, second, firstDeco, secondDeco, kinds, endWires);
        direction = -direction;
        common = 1;
      } else {
        resultProduced_ = false;
      }
    }
    // The product is the draft angle with the common sign applied, or 0 when no edge showed a
    // taper.
    data.taperSign = common * draftAngle_;
  } else if (dk >= 1 && noDecoration && kinds[0] == 2 && kinds[1] == 2) {
    resultProduced_ = false;
    return false;
  }
  // The oriented direction goes to the record only: the skin keeps the direction it was given,
  // so that asking again gives the same record.
  if (!resultProduced_) return false;
  // A refusal above leaves the ends and the direction unwritten, but the shared fields, the
  // lateral faces and perhaps the taper sign are already in the record. Callers must therefore
  // test the answer before they use it.
  data.direction[0] = direction.GetX();
  data.direction[1] = direction.GetY();
  data.direction[2] = direction.GetZ();
  data.firstEnd = first;
  data.secondEnd = second;
  data.firstEndDecoration = firstDeco;
  data.secondEndDecoration = secondDeco;
  // A prism has no separate support faces; its end faces serve as their own supports.
  data.firstEndSupport = first;
  data.secondEndSupport = second;
  data.firstEndKind = kinds[0];
  data.secondEndKind = kinds[1];
  data.firstEndWire = endWires[0];
  data.secondEndWire = endWires[1];
  // Unlike the open profile, the prism is accepted whatever state results.
  if (profileState_ == 0) RecognizeOpenStrip();
  data.recognitionKind = profileState_;
  return true;
}

bool KyrTopRecSki::GetEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
                           unsigned kinds[2], KyrListPtrKyrFace& firstDecoration,
                           KyrListPtrKyrFace& secondDecoration, KyrTopRecWir* ends[2]) {
  if (context_ && context_->HasBifurcationHoles() && IsBifurcationCandidate())
    return GetBifurcationEnds(first, second, kinds, firstDecoration, secondDecoration, ends);
  first.RemoveAll();
  second.RemoveAll();
  firstDecoration.RemoveAll();
  secondDecoration.RemoveAll();
  kinds[0] = kinds[1] = 0;
  ends[0] = ends[1] = nullptr;
  // A skin that allows externals needs no enclosed end or convex evidence, but a rim is required
  // in either case.
  if ((!externalAllowed_ && !HasEnclosedEnd() && !HasConvexEvidence()) ||
      (!IsConvexRim() && !IsConcaveRim())) {
    NoteFailure();
    return false;
  }
  int found = 0;
  for (KyrTopRecWir* wire : wires_) {
    if (!IsEndWire(wire)) continue;
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    if (parent_ && outside.Size() >= 2) {
      // Faces of the surrounding parent are kept only from the BifuSupps level on, for an
      // all-convex wire of a skin that has both rims.
      const bool filter =
          GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_BifuSupps || !wire->IsAllConvex() ||
          !IsConcaveRim() || !IsConvexRim();
      // Going from the last position down keeps the positions still to visit valid during removal.
      // The list may end up empty, as its size was tested before the filter.
      if (filter)
        for (int i = outside.Size(); i >= 1; --i)
          if (parent_->ContainsFace(outside[i]) ||
              (parent_->enclosing_ && parent_->enclosing_->Locate(outside[i]) > 0))
            outside.RemovePosition(i);
    }
    int side = 0;
    const bool decorated = GetWireDecoration(wire, side);
    unsigned kind = 0;
    const int convexity = wire->GetConvexityKind();
    // The side of a decoration takes precedence over the convexity of the wire: side 1 on a
    // concave wire still gives kind 1. A decoration with another side value leaves the choice to
    // the convexity.
    if (decorated && side == 1)
      kind = 1;
    else if (decorated && side == -1)
      kind = 2;
    else if (convexity == 1)
      kind = 1;
    else if (convexity == -1)
      kind = 2;
    else if (convexity == 3)
      kind = 3;
    else if (convexity == 2 && (IsCylindricalSkin() || IsIsolatedCone()) &&
             std::all_of(outside.begin(), outside.end(),
                         [](KyrTopRecFac* f) { return f->IsSpherical(); })) {
      // A cylinder or isolated cone that ends smoothly on spheres gets its kind from the rim:
      // convex for a concave rim, concave for a convex one.
      if (IsConcaveRim())
        kind = 1;
      else if (IsConvexRim())
        kind = 2;
      else
        RaiseBadTopology();
    } else {
      NoteFailure();
      extrusion_ = false;
      return false;
    }
    KyrListPtrKyrFace decoration;
    // From the Deco1 level on, the faces of any decoration are collected; below it, only those of
    // a closed or enclosed decoration.
    if (decorated && (IsWireDecorationClosed(wire) || IsDecorationEnclosed(wire) ||
                      GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Deco1))
      GetDecorationFaces(wire, decoration);
    KyrListPtrKyrFace faces;
    for (KyrTopRecFac* face : outside) faces.Append(face->GetFace());
    if (found == 0) {
      first = faces;
      firstDecoration = decoration;
      kinds[0] = kind;
      ends[0] = wire;
    } else if (found == 1) {
      second = faces;
      secondDecoration = decoration;
      kinds[1] = kind;
      ends[1] = wire;
    } else {
      // A third end wire cannot belong to a prism, so the skin stops being an extrusion.
      NoteFailure();
      extrusion_ = false;
      return false;
    }
    ++found;
  }
  // Two concave ends are refused for convex-rim cylinders and tapered skins from their respective
  // levels on. Seeded and draft skins are held to this at every level, and both ends must also be
  // of kind 1 or 2, so a missing end, with kind 0, fails as well.
  const bool reject =
      (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_CylCcvs && IsCylindricalSkin() &&
       IsConvexRim() && kinds[0] == 2 && kinds[1] == 2) ||
      (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DrfGeo && GetTaperedKind() != 0 &&
       IsConvexRim() && kinds[0] == 2 && kinds[1] == 2) ||
      ((propagatorSeeded_ || type_ == 5) &&
       ((kinds[0] != 1 && kinds[0] != 2) || (kinds[1] != 1 && kinds[1] != 2) ||
        (kinds[0] == 2 && kinds[1] == 2)));
  if (reject) {
    extrusion_ = false;
    return false;
  }
  // When only the second end is enclosed, all four pairs change places together, which makes the
  // enclosed end the first.
  if (first.Size() && second.Size() && ends[1] && ends[0] && IsWireEnclosed(ends[1]) &&
      !IsWireEnclosed(ends[0])) {
    std::swap(kinds[0], kinds[1]);
    std::swap(first, second);
    std::swap(firstDecoration, secondDecoration);
    std::swap(ends[0], ends[1]);
  }
  return true;
}

// The ends of a skin that its parent surrounds: its convex-and-smooth and all-concave end wires,
// the faces of the parent left out of a convex-and-smooth end; a decorated wire ends the walk.
bool KyrTopRecSki::GetBifurcationEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
                                      unsigned kinds[2], KyrListPtrKyrFace& firstDecoration,
                                      KyrListPtrKyrFace& secondDecoration, KyrTopRecWir* ends[2]) {
  first.RemoveAll();
  second.RemoveAll();
  firstDecoration.RemoveAll();
  secondDecoration.RemoveAll();
  kinds[0] = kinds[1] = 0;
  ends[0] = ends[1] = nullptr;
  if (!container_ || !parent_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!IsBifurcationCandidate()) RaiseInvalidInput();
  for (KyrTopRecWir* wire : wires_) {
    if (!wire) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (IsWireNotEnd(wire) || (IsWireCapped(wire) && !IsWireTouchingAllFaces(wire))) continue;
    if (!externalAllowed_ && !HasEnclosedEnd() && !HasConvexEvidence()) RaiseBadTopology();
    if (!IsConvexRim() && !IsConcaveRim()) RaiseBadTopology();
    const int convexity = wire->GetConvexityKind();
    if (convexity != 5 && convexity != -1) RaiseBadTopology();
    int side = 0;
    // Leaving the loop here is not a failure: the ends found so far are returned, and the
    // decoration lists stay empty.
    if (GetWireDecoration(wire, side)) break;
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    KyrListPtrKyrFace faces;
    for (KyrTopRecFac* face : outside)
      if (convexity != 5 || !parent_->ContainsFace(face)) faces.Append(face->GetFace());
    const unsigned kind = convexity == 5 ? 1 : 2;
    // A slot counts as free while its face list is empty, so an end whose faces were all left out
    // gives way to the next one.
    if (first.Size() == 0) {
      first = faces;
      kinds[0] = kind;
      ends[0] = wire;
    } else if (second.Size() == 0) {
      second = faces;
      kinds[1] = kind;
      ends[1] = wire;
    } else {
      NoteFailure();
      extrusion_ = false;
      return false;
    }
  }
  if (first.Size() && second.Size() && ends[0] && ends[1] && IsWireEnclosed(ends[1]) &&
      !IsWireEnclosed(ends[0])) {
    std::swap(kinds[0], kinds[1]);
    std::swap(first, second);
    std::swap(ends[0], ends[1]);
  }
  return true;
}

// The ends in the older layout: end wires of the rim's convexity go to the first pair of lists
// (a, b), the others to the third (c), each with the decoration faces it brings.
bool KyrTopRecSki::GetEndsBeforeMigration(KyrListPtrKyrFace& a, KyrListPtrKyrFace& b,
                                          KyrListPtrKyrFace& c, KyrListPtrKyrFace& da,
                                          KyrListPtrKyrFace& db, KyrListPtrKyrFace& dc,
                                          unsigned& value, KyrTopRecWir* ends[2]) {
  a.RemoveAll();
  b.RemoveAll();
  c.RemoveAll();
  da.RemoveAll();
  db.RemoveAll();
  dc.RemoveAll();
  value = 0;
  ends[0] = ends[1] = nullptr;
  if (!container_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // This failure also clears extrusion_. The other failing returns leave the flag to GetPrismData,
  // which clears it whenever this search fails.
  const auto fail = [this] {
    NoteFailure();
    extrusion_ = false;
    return false;
  };
  for (KyrTopRecWir* wire : wires_) {
    if (!wire) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (IsWireNotEnd(wire) || (IsWireCapped(wire) && !IsWireTouchingAllFaces(wire))) continue;
    KyrListPtrOf<KyrTopRecFac> f;
    GetOutsideFacesOfWire(wire, f);
    if (parent_ && f.Size() >= 2) {
      const bool filter = GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_BifuSupps ||
                          (wire->IsAllConvex() && !IsConcaveRim()) ||
                          (wire->IsAllConcave() && !IsConvexRim());
      if (filter)
        for (int i = f.Size(); i >= 1; --i)
          if (parent_->ContainsFace(f[i]) ||
              (parent_->enclosing_ && parent_->enclosing_->Locate(f[i]) > 0))
            f.RemovePosition(i);
    }
    bool toFirstPair = false;
    bool takeG = false;
    // Without an enclosed end the rim decides: on a convex rim an all-convex wire goes to the
    // first pair and an all-concave one to c, on a concave rim the reverse. A mixed wire fails.
    // With an enclosed end, the tests after this branch apply in order, and the first that holds
    // places the wire.
    if (!HasEnclosedEnd()) {
      if (!HasConvexEvidence()) return fail();
      if (IsConvexRim() && wire->IsAllConvex())
        toFirstPair = true;
      else if (IsConvexRim() && wire->IsAllConcave())
        toFirstPair = false;
      else if (IsConcaveRim() && wire->IsAllConvex())
        toFirstPair = false;
      else if (IsConcaveRim() && wire->IsAllConcave())
        toFirstPair = true;
      else
        return fail();
    } else if (IsWireEnclosed(wire)) {
      toFirstPair = true;
    } else if (f.Size() == 1) {
      toFirstPair = false;
    } else if (IsWireDecorationClosed(wire)) {
      takeG = true;
      toFirstPair = false;
    } else if (IsDecorationEnclosed(wire)) {
      takeG = true;
      toFirstPair = true;
    } else if (IsCylindricalSkin() && IsWireFullAndCapped(wire)) {
      toFirstPair = false;
    } else {
      const int kind = wire->GetConvexityKind();
      if ((kind != -1 && kind != 1 && kind != 3) || (!IsConvexRim() && !IsConcaveRim())) {
        NoteFailure();
        return false;
      }
      toFirstPair = true;
    }
    KyrListPtrKyrFace faces, g;
    for (KyrTopRecFac* face : f) faces.Append(face->GetFace());
    if (takeG) {
      KyrListPtrOf<KyrTopRecFac> decorated;
      GetDecorationAndOutsideFaces(wire, decorated);
      for (KyrTopRecFac* face : decorated) g.Append(face->GetFace());
    }
    const auto fill = [&](KyrListPtrKyrFace& list, KyrListPtrKyrFace& decoration) {
      // For a closed or enclosed decoration the roles change: the decoration and outside faces
      // form the end, and the outside faces alone are recorded as its decoration.
      if (takeG) {
        list = g;
        decoration = faces;
      } else {
        list = faces;
      }
    };
    if (toFirstPair) {
      if (a.Size() == 0) {
        fill(a, da);
        ends[0] = wire;
      } else if (b.Size() == 0) {
        fill(b, db);
        ends[1] = wire;
      } else {
        NoteFailure();
        return false;
      }
    } else if (c.Size() == 0) {
      fill(c, dc);
      // Lists b and c share the second wire slot. If c is the only list filled, ends[0] stays null
      // and GetPrismData notes a failure.
      ends[1] = wire;
    } else {
      NoteFailure();
      return false;
    }
  }
  if (a.Size() && b.Size() && ends[0] && ends[1] && IsWireEnclosed(ends[1]) &&
      !IsWireEnclosed(ends[0])) {
    std::swap(a, b);
    std::swap(da, db);
    std::swap(ends[0], ends[1]);
  }
  return true;
}

// The sign of the taper along an inner edge: its end points' distances to the axis line moved
// off the edge along the first face's normal.
int KyrTopRecSki::GetInnerEdgeTaperSign(KyrTopRecEdg* edge) {
  KyrMathLine& axis = AxisLine();
  KyrTopRecFac* face = edge->GetFace(1);
  KyrMathVector normal;
  if (TopologicalBasic::Eval(0.5, edge->GetEdge(), face->GetFace(), nullptr, nullptr, &normal,
                             nullptr, nullptr) != 0)
    RaiseBadTopology();
  // The start value 2 is neither valid orientation, so an orientation that was not filled in
  // raises instead of passing for a side.
  short orientation = 2;
  if (!KyrTopTools::GetShell(GetBody(), face->GetFace(), &orientation) ||
      (orientation != 1 && orientation != -1))
    RaiseBadTopology();
  normal = normal * static_cast<double>(orientation);
  if (normal.Norm() != 0.0) normal.Normalize();
  const KyrMathPoint a = PointOf(edge->GetStartVertex());
  const KyrMathPoint b = PointOf(edge->GetEndVertex());
  const double ab = (b - a).Norm();
  const KyrMathPoint middle = a + (b - a) * 0.5;
  // The offset keeps both end points on one side of the axis. For a chord of 10 leaning by 0.1,
  // the line is moved by about 2.0 while each end deviates from the middle by about 0.5, so the
  // larger distance shows where the skin widens.
  const KyrMathPoint origin = middle + normal * (2.0 * ab * std::fabs(std::sin(draftAngle_)));
  // The line is held by reference, so its position changes for later users of AxisLine as well;
  // only the direction is preserved.
  axis.Set(origin, axis.GetDirection());
  const double da = (a - axis.EvalPoint(axis.Project(a))).Norm();
  const double db = (b - axis.EvalPoint(axis.Project(b))).Norm();
  // A difference below five resolutions counts as no taper, and the caller then ignores the edge.
  if (std::fabs(db - da) < 5.0 * GetResolution()) return 0;
  return db > da ? 1 : -1;
}

void KyrTopRecSki::SwapEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
                            KyrListPtrKyrFace& firstDecoration, KyrListPtrKyrFace& secondDecoration,
                            unsigned kinds[2], KyrTopRecWir* ends[2]) {
  // Everything indexed by end must change places here together. The direction is not touched, so
  // callers reverse it themselves.
  std::swap(first, second);
  std::swap(firstDecoration, secondDecoration);
  std::swap(kinds[0], kinds[1]);
  std::swap(ends[0], ends[1]);
}
