/*
 * Decides whether a strip of faces next to an extrusion skin is a fillet or a chamfer, and finds
 * its far wire, far faces, side and fillet radius. The extrusion skin and the border wire must be
 * set before the first classification. Classify then picks a method by filletMode_ and keeps the
 * answer in decorationKind_: 0 not classified, 1 fillet, 2 chamfer, 3 undetermined. The geometric
 * and face-analysis methods share the wire tests of FarWireSteps and differ in how they check the
 * faces.
 */
#include "KyrTopDecSki.h"

#include <cmath>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecWir.h"

KYR_DEFINE_POOL(KyrTopDecSki, kyrorxPoolTEMP, 4)

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

KyrTopDecSki::KyrTopDecSki(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecFac>& faces)
    : KyrTopRecSki(container, faces, 0) {}

void KyrTopDecSki::SetExtrusionSkin(KyrTopRecSki* skin) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The skin can be set only once, and a null one leaves the field as it was.
  if (extrusionSkin_ || skin->IsAbandoned()) RaiseInvalidInput();
  extrusionSkin_ = skin;
}

void KyrTopDecSki::SetBorderWire(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (borderWire_) RaiseInvalidInput();
  borderWire_ = wire;
}

int KyrTopDecSki::Classify() {
  // Any nonzero kind is final, 3 included, so setting the skin or the wire after a failed attempt
  // does not start another.
  if (decorationKind_ != 0) return decorationKind_;
  switch (filletMode_) {
    case 0:
      ClassifyByGeometry();
      break;
    case 1:
      ClassifyByFaceAnalysis();
      break;
    case 2:
      ClassifyByDeclarativeData();
      break;
    default:
      RaiseInvalidInput();
  }
  return decorationKind_;
}

bool KyrTopDecSki::IsFillet() { return Classify() == 1; }
bool KyrTopDecSki::IsChamfer() { return Classify() == 2; }
bool KyrTopDecSki::IsUndetermined() { return Classify() == 3; }

KyrTopRecWir* KyrTopDecSki::GetFarWire() {
  const int kind = Classify();
  // An undetermined strip raises here, so callers need to ask IsFillet or IsChamfer first.
  if (kind != 1 && kind != 2) RaiseInvalidInput();
  return farWire_;
}

void KyrTopDecSki::GetFarFaces(KyrListPtrOf<KyrTopRecFac>& faces) {
  faces.RemoveAll();
  const int kind = Classify();
  if (kind != 1 && kind != 2) RaiseInvalidInput();
  faces = farFaces_;
}

int KyrTopDecSki::GetSide() {
  // Zero means both "not computed" and "no clear side", so a strip without a clear side is
  // computed again at each call. No classification is started here: ComputeSide raises unless the
  // kind is already 1 or 2.
  if (side_ == 0) ComputeSide();
  return side_;
}

namespace {
// The outcome of the far-wire steps shared by the geometric and the face-analysis modes.
enum class Candidate { kNone, kFillet, kChamfer };
}  // namespace

// The steps shared by modes 0 and 1: the strip's two border wires (the one shared with the
// extrusion skin and the far one), both touching every face, the far one capped or enclosed and
// opening onto one face; a smooth border wire makes a fillet candidate, another a chamfer one.
static Candidate FarWireSteps(KyrTopDecSki& strip, KyrTopRecWir* border, KyrTopRecWir*& far,
                              KyrListPtrOf<KyrTopRecFac>& farFaces, short& side, bool planarFar) {
  strip.ComputeBorders();
  if (strip.GetNbWires() < 2 || strip.IsRejected()) return Candidate::kNone;
  int count = 0;
  bool found = false;
  for (int i = 1; i <= strip.GetNbWires(); ++i) {
    KyrTopRecWir* wire = strip.GetWire(i);
    // Inner loops are left out of the count. The border wire, one far wire and one inner loop give
    // 2, which is accepted; another wire that is no inner loop gives 3, and the strip is refused.
    if (wire == border) {
      ++count;
      found = true;
    } else if (!strip.IsWireInnerLoop(wire)) {
      ++count;
      far = wire;
    }
  }
  if (count < 2) return Candidate::kNone;
  // Too few wires is merely no match, but two or more without the border wire among them
  // contradicts the input, hence the error.
  if (!found) KyrTopRecObj::ThrowBadTopology();
  if (count != 2 || !far) return Candidate::kNone;
  if (!strip.IsWireTouchingAllFaces(border) || !strip.IsWireTouchingAllFaces(far) ||
      !(strip.IsWireCapped(far) || strip.IsWireEnclosed(far)))
    return Candidate::kNone;
  KyrListPtrOf<KyrTopRecFac> outside;
  strip.GetOutsideFacesOfWire(far, outside);
  // The list must still be empty, so these steps can fill it only once for a strip.
  if (farFaces.Size() != 0) KyrTopRecObj::ThrowInvalidInput();
  farFaces = outside;
  if (outside.Size() != 1 || (planarFar && !outside[1]->IsPlanar())) return Candidate::kNone;
  if (border->IsAllSmooth()) return Candidate::kFillet;
  // The far wire proposes the side and an opposite border wire cancels it. Both convex gives 1 and
  // both concave gives -1; a convex far wire with a concave border gives 0, which leaves the
  // decision to the angles in ComputeChamferSide.
  if (far->IsAllConvex())
    side = 1;
  else if (far->IsAllConcave())
    side = -1;
  else
    return Candidate::kNone;
  if (border->IsAllConvex()) {
    if (side == -1) side = 0;
  } else if (border->IsAllConcave()) {
    if (side == 1) side = 0;
  } else {
    return Candidate::kNone;
  }
  return Candidate::kChamfer;
}

void KyrTopDecSki::ClassifyByGeometry() {
  // Set before any test, so each early return below leaves the strip undetermined.
  decorationKind_ = 3;
  if (!extrusionSkin_ || !borderWire_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const Candidate candidate = FarWireSteps(*this, borderWire_, farWire_, farFaces_, side_, true);
  if (candidate == Candidate::kNone) return;
  double r0 = -1.0;
  for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = borderWire_->GetEdge(i);
    KyrTopRecFac* f = GetInsideFace(edge);
    KyrTopRecFac* g = f ? edge->GetOtherFace(f) : nullptr;
    if (!f || !g) return;
    // The neighbour g across the border edge fixes what the strip face f must be. Beside a plane,
    // a chamfer is planar and a fillet cylindrical; beside a cylinder, a chamfer is conical and a
    // fillet spherical or toric.
    if (candidate == Candidate::kChamfer) {
      if (g->IsPlanar()) {
        if (!f->IsPlanar()) return;
      } else if (g->IsCylindrical()) {
        if (!f->IsConical()) return;
      } else {
        return;
      }
      continue;
    }
    double r = -1.0;
    if (g->IsPlanar()) {
      if (!f->IsCylindrical()) return;
      r = f->GetRadius();
    } else if (g->IsCylindrical()) {
      if (f->IsSpherical())
        r = f->GetRadius();
      else if (f->IsToric())
        r = f->GetMinorRadius();
      else
        return;
    } else {
      return;
    }
    // Radii are compared with the first one, not the previous one, so small differences cannot add
    // up. With a resolution of 0.001, radii 5, 5.0008 and 5.0016 fail at the third, which is
    // 0.0016 from the first.
    if (r0 < 0.0)
      r0 = r;
    else if (std::fabs(r - r0) > GetResolution())
      return;
  }
  if (candidate == Candidate::kChamfer) {
    decorationKind_ = 2;
  } else {
    decorationKind_ = 1;
    filletRadius_ = r0;
  }
}

void KyrTopDecSki::ClassifyByFaceAnalysis() {
  decorationKind_ = 3;
  if (!extrusionSkin_ || !borderWire_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The far face need not be planar in this mode; IsRegularChamfer asks for that itself when it
  // checks by surface kind.
  const Candidate candidate = FarWireSteps(*this, borderWire_, farWire_, farFaces_, side_, false);
  if (candidate == Candidate::kChamfer) {
    if (IsRegularChamfer()) decorationKind_ = 2;
    return;
  }
  if (candidate != Candidate::kFillet) return;
  if (filletMode_ == 2) {
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_NoThrow) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (filletRadius_ > 0.0) RaiseInvalidInput();
  double radius = -1.0;
  for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
    KyrTopRecFac* f = GetInsideFace(borderWire_->GetEdge(i));
    double r = -1.0;
    if (!f || !f->IsFillet(&r)) return;
    if (radius < 0.0)
      radius = r;
    else if (std::fabs(r - radius) > GetResolution())
      return;
  }
  filletRadius_ = radius;
  decorationKind_ = 1;
}

void KyrTopDecSki::ClassifyByDeclarativeData() {
  KYR_NOT_YET_BUILT("KyrTopDecSki::ClassifyByDeclarativeData");
}

bool KyrTopDecSki::IsRegularChamfer() {
  // Mode 1 relies on the chamfer analysis of each face. Mode 0 does so only when the wires left
  // the side at 0 and the level allows it; the remaining cases compare surface kinds.
  const bool byAnalysis =
      chamferMode_ == 1 ||
      (chamferMode_ == 0 && side_ == 0 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_SkinReuse);
  if (byAnalysis) {
    int common = -1;
    for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
      KyrTopRecFac* f = GetInsideFace(borderWire_->GetEdge(i));
      int type = 0;
      double first = 0.0, second = 0.0;
      if (!f || !f->IsChamfer(type, first, second)) return false;
      // Only the chamfer type has to agree from face to face; the two values returned with it are
      // not compared.
      if (common >= 0 && type != common) return false;
      common = type;
    }
    return true;
  }
  if (farFaces_.Size() != 1 || !farFaces_[1]->IsPlanar()) return false;
  for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = borderWire_->GetEdge(i);
    KyrTopRecFac* f = GetInsideFace(edge);
    KyrTopRecFac* g = f ? edge->GetOtherFace(f) : nullptr;
    if (!f || !g) return false;
    if (g->IsPlanar() && !f->IsPlanar()) return false;
    if (g->IsCylindrical() && !f->IsConical()) return false;
    if (!g->IsPlanar() && !g->IsCylindrical()) return false;
  }
  return true;
}

void KyrTopDecSki::ComputeSide() {
  if ((decorationKind_ != 1 && decorationKind_ != 2) || side_ != 0) RaiseInvalidInput();
  if (decorationKind_ == 2)
    ComputeChamferSide();
  else
    ComputeFilletSide();
}

// The mean over the strip's faces of the mean mid angles (degrees) of the two wires' edges on
// each face, against the internal tolerance read as radians.
void KyrTopDecSki::ComputeChamferSide() {
  if (decorationKind_ != 2) RaiseInvalidInput();
  if (!GetShell() || !borderWire_ || !farWire_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const auto sign = [](KyrTopRecWir* wire) {
    return wire->IsAllConvex() ? 1 : wire->IsAllConcave() ? -1 : 0;
  };
  const int s1 = sign(borderWire_), s2 = sign(farWire_);
  if (s1 == 0 || s2 == 0) return;
  // Wires of equal sign would already have given FarWireSteps a nonzero side, so meeting them here
  // is an error.
  if (s1 == s2) RaiseInvalidInput();
  double total = 0.0;
  for (KyrTopRecFac* face : faces_) {
    double means[2] = {0.0, 0.0};
    KyrTopRecWir* wires[2] = {borderWire_, farWire_};
    for (int k = 0; k < 2; ++k) {
      KyrListPtrOf<KyrTopRecEdg> edges;
      wires[k]->GetEdgesOfFace(face, edges);
      if (edges.Size() == 0) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // Averaged per wire first, so a wire split into more edges gets no extra weight. Border
      // edges at 10 and 20 degrees and one far edge at -5 give means of 15 and -5, hence 5 for the
      // face.
      for (KyrTopRecEdg* edge : edges) means[k] += edge->GetAngle() * 180.0 / kPi;
      means[k] /= edges.Size();
    }
    total += (means[0] + means[1]) / 2.0;
  }
  const double mean = faces_.Size() ? total / faces_.Size() : 0.0;
  const double threshold = GetInternalTol() * 180.0 / kPi;
  side_ = mean > threshold ? 1 : mean < threshold ? -1 : 0;
}

void KyrTopDecSki::ComputeFilletSide() {
  if (decorationKind_ != 1) RaiseInvalidInput();
  KYR_NOT_YET_BUILT("KyrTopDecSki::ComputeFilletSide");
}
