/*
 * Answers questions about a set of connected faces and the wires that bound it: which faces lie on
 * either side of a wire, which wires are ends, and whether the whole is cylindrical, conical,
 * straight or tapered. The wire predicates build on the neighbour lookups, and the skin-level ones
 * mostly count or filter wires with those predicates. Answers are worked out on first request and
 * then kept, per wire in the record from CacheOf and per skin in integer fields where a negative
 * value means not yet known. Nothing here resets a stored answer, so faces and wires should be
 * settled before the first question. Some predicates also record by-products, such as the draft
 * angle or an enclosed end, that others read later.
 */
#include <algorithm>
#include <cmath>

#include "KyrCrvParam.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecVtx.h"
#include "KyrTopRecWir.h"
#include "TopologicalBasic.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// GetWireAxialExtent takes a pair of bounds that both lie within the resolution of this value as
// not yet computed.
constexpr double kNotComputed = 17.1717;
}  // namespace

namespace {
// Every face of `faces` of surface kind `kind` and on the support of the first.
bool AllOnOneSupport(const KyrListPtrOf<KyrTopRecFac>& faces, int kind) {
  // An empty list gives false, which also keeps faces[1] below from being read when there is no
  // first face.
  if (faces.Size() == 0) return false;
  for (KyrTopRecFac* face : faces)
    if (face->GetSurfaceKind() != kind) return false;
  // Lists count from 1, so the comparison starts at the second face. Each face is compared with
  // the first one, not with its neighbours.
  for (int i = 2; i <= faces.Size(); ++i)
    if (!faces[1]->AreConfused(faces[i])) return false;
  return true;
}
}  // namespace

// Neighbourhood --------------------------------------------------------------------------------

void KyrTopRecSki::GetOutsideFacesOfWire(KyrTopRecWir* wire, KyrListPtrOf<KyrTopRecFac>& faces) {
  // Faces are appended to whatever the caller's list already holds, and a face met along several
  // edges is entered once.
  CheckNotAbandoned();
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrTopRecEdg* edge : wire->GetEdges()) {
    KyrTopRecFac* face = edge->GetFace(1);
    if (ContainsFace(face)) {
      // The first face belongs to the skin, so the outside one must be the second. With one face
      // there is nothing outside: a free border is skipped quietly, any other such edge is
      // reported and skipped.
      if (edge->GetNbFaces() < 2) {
        if (!edge->IsFreeBorder()) KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      face = edge->GetFace(2);
      // An edge of a bounding wire separates the skin from its surroundings, so finding the skin
      // on both sides means the wire is not a boundary.
      if (ContainsFace(face)) RaiseInvalidInput();
    }
    if (face && faces.Locate(face) == 0) faces.Append(face);
  }
}

void KyrTopRecSki::GetInsideFacesOfWire(KyrTopRecWir* wire, KyrListPtrOf<KyrTopRecFac>& faces) {
  CheckNotAbandoned();
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrTopRecEdg* edge : wire->GetEdges()) {
    KyrTopRecFac* face = GetInsideFace(edge);
    // Stricter than the outside search: an edge without a skin face on either side raises instead
    // of being skipped.
    if (!face) RaiseInvalidInput();
    if (faces.Locate(face) == 0) faces.Append(face);
  }
}

KyrTopRecFac* KyrTopRecSki::GetOutsideFace(KyrTopRecEdg* edge) const {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopRecFac* face = edge->GetFace(1);
  if (!ContainsFace(face)) return face;
  if (edge->GetNbFaces() < 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  face = edge->GetFace(2);
  // Null here means that both faces belong to the skin. GetOutsideFacesOfWire raises in the same
  // situation, so callers of this method must test the result themselves.
  return ContainsFace(face) ? nullptr : face;
}

KyrTopRecFac* KyrTopRecSki::GetInsideFace(KyrTopRecEdg* edge) const {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopRecFac* face = edge->GetFace(1);
  if (ContainsFace(face)) return face;
  if (edge->GetNbFaces() < 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  face = edge->GetFace(2);
  return ContainsFace(face) ? face : nullptr;
}

void KyrTopRecSki::GetSameSupportFaces(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecFac>& faces) {
  CheckNotAbandoned();
  if (!ContainsFace(face)) RaiseInvalidInput();
  // Faces of other surface kinds are refused rather than answered with an empty list. The face
  // itself is left out of the result.
  if (!face->IsPlanar() && !face->IsCylindrical()) RaiseInvalidInput();
  for (KyrTopRecFac* other : faces_)
    if (other != face && face->AreConfused(other)) faces.Append(other);
}

KyrTopRecFac* KyrTopRecSki::NextOtherSupportFace(int i) {
  if (i < 1 || i > faces_.Size()) RaiseInvalidInput();
  KyrTopRecFac* face = faces_[i];
  // Walks from face to face until it meets a different support or is back at i. Null therefore
  // means that the faces visited all share the support of face i.
  for (int j = NextFaceIndex(i); j != i; j = NextFaceIndex(j))
    if (!face->AreConfused(faces_[j])) return faces_[j];
  return nullptr;
}

KyrTopRecFac* KyrTopRecSki::PreviousOtherSupportFace(int i) {
  if (i < 1 || i > faces_.Size()) RaiseInvalidInput();
  KyrTopRecFac* face = faces_[i];
  for (int j = PreviousFaceIndex(i); j != i; j = PreviousFaceIndex(j))
    if (!face->AreConfused(faces_[j])) return faces_[j];
  return nullptr;
}

void KyrTopRecSki::GetDecorationAndOutsideFaces(KyrTopRecWir* wire,
                                                KyrListPtrOf<KyrTopRecFac>& faces) {
  WireCache& cache = CacheOf(wire);
  if (!cache.decoration) RaiseInvalidInput();
  KyrListPtrOf<KyrTopRecFac> decoration;
  cache.decoration->GetRecFaces(decoration);
  // The decoration faces go in first, so that the duplicate test in GetOutsideFacesOfWire also
  // leaves out an outside face that is already there as decoration.
  faces.Append(decoration);
  GetOutsideFacesOfWire(wire, faces);
}

void KyrTopRecSki::GetDecorationFaces(KyrTopRecWir* wire, KyrListPtrKyrFace& faces) {
  WireCache& cache = CacheOf(wire);
  if (!cache.decoration || (cache.decorationKind != 1 && cache.decorationKind != 2))
    RaiseInvalidInput();
  cache.decoration->GetFaces(faces);
}

KyrMathLine& KyrTopRecSki::AxisLine() {
  if (axis_) return *axis_;
  if (IsCylindricalSkin()) {
    KyrMathPoint origin;
    KyrMathVector direction;
    faces_[1]->GetAxisPoint(origin);
    faces_[1]->GetDirection(direction);
    axis_ = new KyrMathLine(origin, KyrMathDirection(direction));
  } else {
    // Without a cylinder there is no natural origin, so the line runs through the default point.
    // Positions along it are meaningful relative to each other, which is all the extent
    // comparisons need.
    KyrMathVector direction;
    GetDirection(direction);
    axis_ = new KyrMathLine(KyrMathPoint(), KyrMathDirection(direction));
  }
  return *axis_;
}

// Twenty points per edge of the closed wire, projected on the axis line.
void KyrTopRecSki::GetWireAxialExtent(KyrTopRecWir* wire, double& minimum, double& maximum) {
  WireCache& cache = CacheOf(wire);
  const double resolution = GetResolution();
  // Both bounds must match the marker. If a real extent happened to fall there, it would simply be
  // computed again with the same result.
  if (std::fabs(cache.axialMin - kNotComputed) <= resolution &&
      std::fabs(cache.axialMax - kNotComputed) <= resolution) {
    // An open wire raises, which is why IsWireNotEnd tests IsClosed before asking for an extent.
    if (!wire->IsClosed()) RaiseInvalidInput();
    const KyrMathLine& axis = AxisLine();
    double low = 0.0, high = 0.0;
    bool first = true;
    for (KyrTopRecEdg* edge : wire->GetEdges()) {
      KyrTopRecFac* face = edge->GetFace(1);
      for (int k = 1; k <= 20; ++k) {
        KyrMathPoint point;
        // The parameter is 0 for k = 1 and 19/19 = 1 for k = 20, so both ends of the range are
        // sampled. An extreme between two samples of a curved edge is slightly underestimated.
        if (TopologicalBasic::Eval((k - 1) / 19.0, edge->GetEdge(), face->GetFace(), &point,
                                   nullptr, nullptr, nullptr, nullptr) != 0)
          RaiseBadTopology();
        const double s = axis.Project(point);
        // The first projection replaces the initial zeros. Otherwise a wire lying between 5 and 8
        // would be reported as 0 to 8.
        low = first ? s : std::min(low, s);
        high = first ? s : std::max(high, s);
        first = false;
      }
    }
    cache.axialMin = low;
    cache.axialMax = high;
  }
  minimum = cache.axialMin;
  maximum = cache.axialMax;
}

int KyrTopRecSki::CountEndWires() {
  int count = 0;
  // Counts with IsWireNotEnd alone, so a capped wire that misses some faces is included here
  // although IsEndWire rejects it.
  for (KyrTopRecWir* wire : wires_)
    if (!IsWireNotEnd(wire)) ++count;
  return count;
}

// Per-wire predicates --------------------------------------------------------------------------

bool KyrTopRecSki::IsWireTouchingAllFaces(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  // Below 0 the question has not been asked yet; afterwards 0 is no and 1 is yes. The other cached
  // predicates follow the same convention.
  if (cache.touchesAll < 0) {
    bool all = true;
    for (KyrTopRecFac* face : faces_)
      if (!wire->BordersFace(face)) all = false;
    // With the declarative decoration search, a face that the wire reaches only at a vertex
    // counts as touched.
    if (!all && filletMode_ == 2 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DecoCV) {
      all = true;
      for (KyrTopRecFac* face : faces_)
        if (!wire->BordersFace(face) && !wire->TouchesFace(face)) all = false;
    }
    cache.touchesAll = all ? 1 : 0;
  }
  return cache.touchesAll == 1;
}

bool KyrTopRecSki::IsWireTouchingOnlyCylinders(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.onlyCylinders < 0) {
    bool only = true;
    for (KyrTopRecEdg* edge : wire->GetEdges()) {
      KyrTopRecFac* inside = GetInsideFace(edge);
      // Edges without an inside face are passed over and do not turn the answer to no.
      if (inside && !inside->IsCylindrical()) only = false;
    }
    cache.onlyCylinders = only ? 1 : 0;
  }
  return cache.onlyCylinders == 1;
}

// The outside faces together are bounded exactly by the wire.
bool KyrTopRecSki::IsWireCapped(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.capped < 0) {
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    const int loop = GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_ImmersiveType ? 1 : 0;
    KyrListPtrOf<KyrTopRecEdg> once, twice;
    for (KyrTopRecFac* face : outside) {
      KyrListPtrOf<KyrTopRecEdg> edges;
      face->GetEdges(edges, face->GetNbLoops() >= 1 ? loop : 0);
      // An edge seen for the first time goes into `once`, a second sighting moves it to `twice`,
      // and further ones change nothing. Edges shared by two outside faces thus cancel, and `once`
      // ends up as the border of their union. If two faces close an end and share edge s, s drops
      // out and the edges along the wire remain.
      for (KyrTopRecEdg* edge : edges) {
        const int at = once.Locate(edge);
        if (at > 0) {
          once.RemovePosition(at);
          twice.Append(edge);
        } else if (twice.Locate(edge) == 0) {
          once.Append(edge);
        }
      }
    }
    // No outside face means no cap. Otherwise a single border edge off the wire is enough to show
    // that the outside faces reach beyond it.
    bool capped = outside.Size() > 0;
    for (KyrTopRecEdg* edge : once)
      if (!wire->ContainsEdge(edge)) capped = false;
    cache.capped = capped ? 1 : 0;
  }
  return cache.capped == 1;
}

bool KyrTopRecSki::IsWireFullAndCapped(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.fullAndCapped < 0)
    cache.fullAndCapped = IsWireTouchingAllFaces(wire) && IsWireCapped(wire) ? 1 : 0;
  return cache.fullAndCapped == 1;
}

bool KyrTopRecSki::IsWireInnerLoop(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.innerLoop < 0) {
    // The first edge answers for the whole wire. Loop index 1 is the outer loop of the inside
    // face, and higher indices are inner loops.
    KyrTopRecEdg* edge = wire->GetEdge(1);
    KyrTopRecFac* inside = GetInsideFace(edge);
    cache.innerLoop = inside && inside->GetLoopIndexOfEdge(edge) > 1 ? 1 : 0;
  }
  return cache.innerLoop == 1;
}

// An inner loop, or on a cylindrical skin of three wires or more a closed wire that lies
// strictly between the others along the axis: a step in the middle of the prism.
bool KyrTopRecSki::IsWireNotEnd(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.notEnd < 0) {
    bool notEnd = IsWireInnerLoop(wire);
    // The cylindrical-skin condition is taken on its faces (every face cylindrical, on one
    // support): the skin-level value itself counts the wires that are not ends.
    if (!notEnd && wires_.Size() >= 3 && AllOnOneSupport(faces_, 2)) {
      int others = 0;
      double low = 0.0, high = 0.0;
      bool first = true;
      for (KyrTopRecWir* other : wires_) {
        // Open wires have no extent to compare, and inner loops are already known not to be ends,
        // so neither may widen the range.
        if (!other->IsClosed() || IsWireInnerLoop(other)) continue;
        if (other != wire) ++others;
        double a = 0.0, b = 0.0;
        GetWireAxialExtent(other, a, b);
        low = first ? a : std::min(low, a);
        high = first ? b : std::max(high, b);
        first = false;
      }
      if (others >= 2 && wire->IsClosed()) {
        double a = 0.0, b = 0.0;
        GetWireAxialExtent(wire, a, b);
        // The margin of ten resolutions keeps wires at practically the same height from counting
        // as one between the others.
        const double margin = 10.0 * GetResolution();
        // The range includes the wire itself, so an outermost wire has a difference of 0 on its
        // side and stays an end. With wires at 0 to 0, 4 to 5 and 10 to 10, the middle one gives 4
        // - 0 and 10 - 5, both above the margin, and is not an end.
        notEnd = a - low > margin && high - b > margin;
      }
    }
    cache.notEnd = notEnd ? 1 : 0;
  }
  return cache.notEnd == 1;
}

// The wire lies inside its outside face `face` although on its outer loop: some vertex of the
// wire has exactly two of its edges on the face along the wire, and the parameter box of the
// face's other edges contains the box of its edges along the wire (within the resolution).
bool KyrTopRecSki::ContainedInOutsideFace(KyrTopRecWir* wire, KyrTopRecFac* face,
                                          const KyrListPtrOf<KyrTopRecEdg>& edges) {
  bool corner = false;
  wire->CollectVertices();
  for (KyrTopRecEdg* edge : wire->GetEdges())
    for (KyrTopRecVtx* vertex : {edge->GetStartVertex(), edge->GetEndVertex()}) {
      if (!vertex || corner) continue;
      if (!vertex->IsComplete()) vertex->Complete();
      KyrListPtrOf<KyrTopRecEdg> around;
      vertex->GetEdgesOfFace(face, around);
      int onWire = 0;
      for (KyrTopRecEdg* e : around)
        if (wire->ContainsEdge(e)) ++onWire;
      if (onWire == 2) corner = true;
    }
  if (!corner) return false;
  // Box 1 collects the edges along the wire, box 0 the other edges of the face, each as minimum U,
  // minimum V, maximum U, maximum V. They start inverted so that the first point sets all four
  // values. If the face has no other edges, box 0 stays inverted and the final test fails.
  double boxes[2][4] = {{1e300, 1e300, -1e300, -1e300}, {1e300, 1e300, -1e300, -1e300}};
  for (KyrTopRecEdg* edge : edges) {
    double* box = boxes[wire->ContainsEdge(edge) ? 1 : 0];
    double start = 0.0, end = 0.0;
    KyrPCurve* pcurve = edge->GetPCurveOnFace(face, nullptr, &start, &end);
    if (!pcurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    for (int k = 0; k <= 8; ++k) {
      // Nine samples in steps of one eighth include both ends of the edge's parameter range on
      // this face.
      const KyrSurParam uv = pcurve->EvalParam(KyrCrvParam(start + (end - start) * k / 8.0));
      box[0] = std::min(box[0], uv.GetU());
      box[1] = std::min(box[1], uv.GetV());
      box[2] = std::max(box[2], uv.GetU());
      box[3] = std::max(box[3], uv.GetV());
    }
  }
  const double r = GetResolution();
  // With the other edges spanning 0 to 10 in U and V, wire edges in 2 to 4 by 0 to 3 are
  // contained; touching the border at V = 0 is allowed. Wire edges reaching U = 12 are not.
  return boxes[0][0] <= boxes[1][0] + r && boxes[0][1] <= boxes[1][1] + r &&
         boxes[0][2] >= boxes[1][2] - r && boxes[0][3] >= boxes[1][3] - r;
}

bool KyrTopRecSki::IsWireEnclosed(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.enclosed < 0) {
    KyrTopRecEdg* edge = wire->GetEdge(1);
    bool enclosed = false;
    // A free border has nothing around it, so the negative answer is stored before the outside
    // face is looked up, since a missing one raises.
    if (edge->IsFreeBorder()) {
      cache.enclosed = 0;
      return false;
    }
    KyrTopRecFac* outside = GetOutsideFace(edge);
    if (!outside) RaiseInvalidInput();
    // On an inner loop of the outside face the wire is a hole in that face, and no geometric test
    // is needed.
    if (outside->GetLoopIndexOfEdge(edge) >= 2) {
      enclosed = true;
    } else {
      KyrListPtrOf<KyrTopRecFac> faces;
      GetOutsideFacesOfWire(wire, faces);
      KyrListPtrOf<KyrTopRecEdg> edges;
      if (faces.Size() == 1) faces[1]->GetEdges(edges, 0);
      // The box test needs one single outside face that has more edges than the wire; with no
      // edges to spare, nothing could surround the wire.
      if (faces.Size() == 1 && edges.Size() > wire->GetNbEdges())
        enclosed = ContainedInOutsideFace(wire, faces[1], edges);
    }
    cache.enclosed = enclosed ? 1 : 0;
    // Besides the wire's own answer this marks the whole skin, and HasEnclosedEnd returns that
    // mark. A negative answer leaves the mark alone, because another wire may still set it.
    if (enclosed) enclosedEnd_ = 1;
  }
  return cache.enclosed == 1;
}

bool KyrTopRecSki::IsDecorationEnclosed(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  WireCache& cache = CacheOf(wire);
  if (cache.decorationEnclosed < 0) {
    if (!cache.decoration) {
      cache.decorationEnclosed = 0;
    } else {
      KyrTopRecWir* far = cache.decoration->GetFarWire();
      // The question is passed to the decoration's own skin about its far wire, so the wire's
      // answer and the enclosed-end mark are stored there, not in this skin.
      cache.decorationEnclosed = far && cache.decoration->IsWireEnclosed(far) ? 1 : 0;
    }
  }
  return cache.decorationEnclosed == 1;
}

bool KyrTopRecSki::IsEndWire(KyrTopRecWir* wire) {
  // A capped wire counts as an end only if it also touches all faces; one that is closed off but
  // borders just some of them is a local feature. An uncapped wire needs no such contact.
  return !IsWireNotEnd(wire) && !(IsWireCapped(wire) && !IsWireTouchingAllFaces(wire));
}

// Skin-level values ---------------------------------------------------------------------------


bool KyrTopRecSki::IsCylindricalSkin() {
  if (cylindricalSkin_ < 0) {
    bool cylindrical = AllOnOneSupport(faces_, 2);
    if (cylindrical) {
      int ends = 0;
      for (KyrTopRecWir* wire : wires_)
        if (!IsWireNotEnd(wire)) ++ends;
      // A single common cylinder is not enough: exactly two wires must remain as ends. With one or
      // three, IsPartialCylinder takes the skin instead.
      cylindrical = ends == 2;
    }
    cylindricalSkin_ = cylindrical ? 1 : 0;
  }
  return cylindricalSkin_ == 1;
}

bool KyrTopRecSki::IsPartialCylinder() {
  if (partialCylinder_ < 0)
    partialCylinder_ = !IsCylindricalSkin() && AllOnOneSupport(faces_, 2) ? 1 : 0;
  return partialCylinder_ == 1;
}

bool KyrTopRecSki::IsAllPlanar() {
  if (allPlanar_ < 0) {
    // Starts from yes, so a skin without faces counts as planar, unlike in AllOnOneSupport.
    allPlanar_ = 1;
    for (KyrTopRecFac* face : faces_)
      if (!face->IsPlanar()) allPlanar_ = 0;
  }
  return allPlanar_ == 1;
}

bool KyrTopRecSki::IsConicalSkin() {
  if (conicalSkin_ < 0) {
    if (!context_ || context_->GetDraftType() == 0 || type_ == 6) {
      conicalSkin_ = 0;
      return false;
    }
    // The first conical face sets the draft angle, even if the skin then fails the conical test. A
    // cone angle of 1.5 radians gives about 0.071. IsStraight relies on this by-product.
    for (KyrTopRecFac* face : faces_)
      if (face->IsConical() && type_ != 5) {
        double cone = 0.0;
        face->GetConeAngle(cone);
        draftAngle_ = std::fabs(kPi / 2.0 - cone);
        break;
      }
    bool conical = AllOnOneSupport(faces_, 4);
    if (conical) {
      int ends = 0;
      for (KyrTopRecWir* wire : wires_)
        if (!IsWireNotEnd(wire)) ++ends;
      conical = ends == 2;
    }
    conicalSkin_ = conical ? 1 : 0;
  }
  return conicalSkin_ == 1;
}

bool KyrTopRecSki::IsIsolatedCone() {
  if (isolatedCone_ < 0) {
    if (!context_ || context_->GetDraftType() == 0 || type_ == 5 || !IsConicalSkin()) {
      isolatedCone_ = 0;
      return false;
    }
    // No cylindrical skin continues the cone beyond its end wires.
    bool isolated = true;
    int ends = 0;
    for (KyrTopRecWir* wire : wires_) {
      if (IsWireNotEnd(wire)) continue;
      // IsConicalSkin has already found exactly two ends, so a third one here means that the wires
      // contradict the stored answer.
      if (++ends > 2) RaiseBadTopology();
      KyrTopRecSki* beyond = wire->FindParallelSkin(this);
      if (beyond && beyond->IsCylindricalSkin()) isolated = false;
    }
    isolatedCone_ = isolated ? 1 : 0;
  }
  return isolatedCone_ == 1;
}

bool KyrTopRecSki::IsConeOnCylinder() {
  if (coneOnCylinder_ < 0) {
    if (!context_ || context_->GetDraftType() == 0 || type_ == 6) {
      coneOnCylinder_ = 0;
      return false;
    }
    bool allConical = faces_.Size() > 0;
    for (KyrTopRecFac* face : faces_)
      if (!face->IsConical()) allConical = false;
    // This by-product is set only when the draft and type conditions above let the method get this
    // far.
    allConical_ = allConical ? 1 : 0;
    if (!allConical) {
      coneOnCylinder_ = 0;
      return false;
    }
    // A skin of cylinders beyond one of the first two end wires.
    bool onCylinder = false;
    int ends = 0;
    for (KyrTopRecWir* wire : wires_) {
      if (IsWireNotEnd(wire)) continue;
      if (++ends > 2) {
        // Older levels treat a third end wire as an error, while newer ones stop looking and keep
        // what the first two showed.
        if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_DrfPpg) RaiseBadTopology();
        break;
      }
      KyrTopRecSki* beyond = wire->FindParallelSkin(this);
      if (!beyond) continue;
      // The answer is stored on the neighbouring skin for later questions. It asks only that each
      // face is cylindrical, not for a common support or two ends as IsCylindricalSkin does.
      if (beyond->otherAllCylindrical_ < 0) {
        bool all = beyond->faces_.Size() > 0;
        for (KyrTopRecFac* face : beyond->faces_)
          if (!face->IsCylindrical()) all = false;
        beyond->otherAllCylindrical_ = all ? 1 : 0;
      }
      if (beyond->otherAllCylindrical_ == 1) onCylinder = true;
    }
    coneOnCylinder_ = onCylinder ? 1 : 0;
  }
  return coneOnCylinder_ == 1;
}

bool KyrTopRecSki::HasSeveralRegularEndWires() {
  if (severalRegularEnds_ < 0) {
    int regular = 0;
    for (KyrTopRecWir* wire : wires_)
      if (IsEndWire(wire) && wire->IsRegularProfile()) ++regular;
    // Without any regular end wire the skin is no longer held to be an extrusion. This happens on
    // the first call only, as later calls return the stored 0.
    if (regular == 0) {
      NoteFailure();
      extrusion_ = false;
    }
    severalRegularEnds_ = regular > 1 ? 1 : 0;
  }
  if (severalRegularEnds_ != 0 && severalRegularEnds_ != 1) RaiseBadTopology();
  return severalRegularEnds_ == 1;
}

bool KyrTopRecSki::IsStraight() {
  // The order matters: IsConicalSkin must run before draftAngle_ is read, because it may set the
  // angle. The limit is 0.1 degree, about 0.00175 radians, so a draft of 0.071 is not straight.
  if (straight_ < 0)
    straight_ = !(type_ == 5 || IsConicalSkin() || draftAngle_ > kPi * 0.1 / 180.0) ? 1 : 0;
  return straight_ == 1;
}

int KyrTopRecSki::GetTaperedKind() {
  if (taperedKind_ < 0) {
    int kind = 1;
    // Kind 0 means no taper to treat. A conical skin keeps a nonzero kind only when it is
    // isolated, that is, when no cylindrical skin continues it.
    if (type_ == 5 || IsStraight() || IsDecoration() || (IsConicalSkin() && !IsIsolatedCone()))
      kind = 0;
    if (kind != 0 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DrfGeo && context_ &&
        context_->GetLocalRecogMode() == 0) {
      // From this level on, with local recognition mode 0, the profile kind replaces the plain 1,
      // so it must have been determined beforehand and lie between 1 and 4.
      if (profileKind_ < 1 || profileKind_ > 4) RaiseBadTopology();
      kind = profileKind_;
    }
    taperedKind_ = kind;
  }
  return taperedKind_;
}

bool KyrTopRecSki::IsBifurcationCandidate() {
  if (bifurcationCandidate_ < 0) {
    bool candidate = splitProduct_ && IsCylindricalSkin();
    if (candidate) {
      int count = 0, concave = 0, convexSmooth = 0;
      for (KyrTopRecWir* wire : wires_) {
        if (!IsEndWire(wire)) continue;
        ++count;
        if (wire->GetConvexityKind() == -1) ++concave;
        if (wire->GetConvexityKind() == 5) ++convexSmooth;
      }
      // Exactly two end wires are required, one of convexity kind -1 and one of kind 5. Two of the
      // same kind, or a third end, rule the skin out.
      candidate = count == 2 && concave == 1 && convexSmooth == 1;
    }
    bifurcationCandidate_ = candidate ? 1 : 0;
  }
  return bifurcationCandidate_ == 1;
}

bool KyrTopRecSki::HasEnclosedEnd() {
  // Any one undetermined value triggers the full classification. Testing enclosedEnd_ alone would
  // not do, since IsWireEnclosed may already have set it while the rim and evidence values are
  // still open.
  if (enclosedEnd_ < 0 || convexRim_ < 0 || concaveRim_ < 0 || convexEvidence_ < 0 ||
      concaveEvidence_ < 0)
    ClassifyEnds();
  return enclosedEnd_ == 1;
}
