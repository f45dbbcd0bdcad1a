/*
 * Decides whether a strip of faces beside an extrusion skin is a fillet (1), a chamfer (2) or
 * undetermined (3), and finds its far wire, the faces beyond it, its radius and its side. The
 * extrusion skin and the border wire must be set first. Classify then runs the analysis chosen by
 * filletMode_ and keeps the answer in decorationKind_ for later questions. The geometric and face
 * analyses share FarWireSteps; the declarative one reads the live body and can fall back on face
 * analysis. The side comes from the wires' convexity or from ComputeSide.
 */
#include "KyrTopDecSki.h"

#include <cmath>

#include "KyrBoneFillet.h"
#include "KyrBoneManifold.h"
#include "KyrContextualManifold.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecWir.h"
#include "KyrTopTools.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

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
  // The skin can be given once only, and must still be in use.
  if (extrusionSkin_ || skin->IsAbandoned()) RaiseInvalidInput();
  extrusionSkin_ = skin;
}

void KyrTopDecSki::SetBorderWire(KyrTopRecWir* wire) {
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A second call is refused even with the same wire.
  if (borderWire_) RaiseInvalidInput();
  borderWire_ = wire;
}

int KyrTopDecSki::Classify() {
  // Zero means not classified yet. Undetermined (3) is an answer too, so it is kept and not worked
  // out again.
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
  // The analysis can leave a far wire behind on a strip that ends undetermined, so the kind is
  // checked before the wire is given out.
  if (kind != 1 && kind != 2) RaiseInvalidInput();
  return farWire_;
}

void KyrTopDecSki::GetFarFaces(KyrListPtrOf<KyrTopRecFac>& faces) {
  faces.RemoveAll();
  const int kind = Classify();
  if (kind != 1 && kind != 2) RaiseInvalidInput();
  faces = farFaces_;
}

// Needs a strip already classified as fillet or chamfer, since ComputeSide refuses another kind.
// Zero also stands for no side found, so such a strip is computed again at the next call.
int KyrTopDecSki::GetSide() {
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
  // The wires and the rejected state are read only after the borders were computed.
  strip.ComputeBorders();
  if (strip.GetNbWires() < 2 || strip.IsRejected()) return Candidate::kNone;
  int count = 0;
  bool found = false;
  for (int i = 1; i <= strip.GetNbWires(); ++i) {
    KyrTopRecWir* wire = strip.GetWire(i);
    // The border wire is recognised before the inner-loop test, so it counts in any case. A strip
    // with the border, one other outer wire and two inner loops counts 2 and goes on; a second
    // other outer wire makes 3 and ends the search.
    if (wire == border) {
      ++count;
      found = true;
    } else if (!strip.IsWireInnerLoop(wire)) {
      ++count;
      far = wire;
    }
  }
  if (count < 2) return Candidate::kNone;
  // Two or more outer wires without the border among them mean that the border wire does not
  // belong to this strip.
  if (!found) KyrTopRecObj::ThrowBadTopology();
  if (count != 2 || !far) return Candidate::kNone;
  if (!strip.IsWireTouchingAllFaces(border) || !strip.IsWireTouchingAllFaces(far) ||
      !(strip.IsWireCapped(far) || strip.IsWireEnclosed(far)))
    return Candidate::kNone;
  KyrListPtrOf<KyrTopRecFac> outside;
  strip.GetOutsideFacesOfWire(far, outside);
  // The far faces must still be empty, so these steps can fill them once per strip.
  if (farFaces.Size() != 0) KyrTopRecObj::ThrowInvalidInput();
  // Stored before the next test, so they stay set even when the strip is then refused.
  farFaces = outside;
  if (outside.Size() != 1 || (planarFar && !outside[1]->IsPlanar())) return Candidate::kNone;
  // A fillet leaves here without a side, which ComputeFilletSide finds later from the normals.
  if (border->IsAllSmooth()) return Candidate::kFillet;
  // The far wire proposes the side, and the border wire confirms or cancels it.
  if (far->IsAllConvex())
    side = 1;
  else if (far->IsAllConcave())
    side = -1;
  else
    return Candidate::kNone;
  // Two convex wires give 1 and two concave ones -1. Opposite wires, such as a convex far one with
  // a concave border, give 0 and leave the decision to the angles in ComputeChamferSide.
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
  // Undetermined is set first, so each early return below leaves that answer.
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
    // f is the strip's face at the border edge and g its neighbour across it; their surface types
    // must fit together along the whole border.
    KyrTopRecFac* f = GetInsideFace(edge);
    KyrTopRecFac* g = f ? edge->GetOtherFace(f) : nullptr;
    if (!f || !g) return;
    if (candidate == Candidate::kChamfer) {
      // A flat bevel goes with a planar neighbour and a conical one with a cylindrical neighbour.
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
    // Beside a plane the rounding must be a cylinder, beside a cylinder a sphere or a torus, whose
    // minor radius is the one that counts.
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
    // Each radius is compared with the first, not with the previous one, so small differences
    // cannot add up. With a resolution of 0.001, radii 2, 2.0005 and 2.002 are refused at the
    // third.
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
  const Candidate candidate = FarWireSteps(*this, borderWire_, farWire_, farFaces_, side_, false);
  if (candidate == Candidate::kChamfer) {
    if (IsRegularChamfer()) decorationKind_ = 2;
    return;
  }
  if (candidate != Candidate::kFillet) return;
  // Mode 2 gets here through its fall-back, which can therefore confirm a chamfer but leaves a
  // fillet candidate undetermined.
  if (filletMode_ == 2) {
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_NoThrow) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A radius already present means the strip was measured before, which is refused.
  if (filletRadius_ > 0.0) RaiseInvalidInput();
  double radius = -1.0;
  for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
    KyrTopRecFac* f = GetInsideFace(borderWire_->GetEdge(i));
    double r = -1.0;
    // The face itself must report being a fillet, whatever its surface type, and all radii along
    // the border must agree with the first.
    if (!f || !f->IsFillet(&r)) return;
    if (radius < 0.0)
      radius = r;
    else if (std::fabs(r - radius) > GetResolution())
      return;
  }
  filletRadius_ = radius;
  decorationKind_ = 1;
}

namespace {
// The two context lists of a contextual manifold, by side.
void SupportsOf(KyrContextualManifold* manifold, KyrListPtrKyrFace supports[2]) {
  // Emptied before the null test, so a null manifold gives two empty lists.
  supports[0].RemoveAll();
  supports[1].RemoveAll();
  if (!manifold) return;
  KyrListPtrKyrCellManifold contexts[2];
  if (KyrBoneManifold* bone = manifold->GetAsBoneManifold()) {
    bone->GetContexts(contexts);
  } else {
    KyrListPtrKyrCellManifold all;
    KyrRawCollint sides;
    manifold->GetContextManifolds(all, &sides);
    // Side 1 goes to the second list; another side, or a missing one, goes to the first. With
    // three contexts and sides 0 and 1, the first and third land in list 0 and the second in list
    // 1.
    for (int i = 1; i <= all.Size(); ++i)
      contexts[i <= sides.Size() && sides[i] == 1 ? 1 : 0].Append(all[i]);
  }
  KyrGMTessformUtilities::GetFaces(contexts[0], supports[0]);
  KyrGMTessformUtilities::GetFaces(contexts[1], supports[1]);
}

// The containing list comes first; an empty second list counts as contained.
bool Contains(const KyrListPtrKyrFace& within, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces)
    if (within.Locate(face) == 0) return false;
  return true;
}
}  // namespace

// Mode 2: the strip is a fillet when the declared fillets of its faces run between the
// extrusion skin and the faces beyond its far wire.
void KyrTopDecSki::ClassifyByDeclarativeData() {
  // The kind is still 0 at this return, so a later Classify runs the analysis again.
  if (!extrusionSkin_ || !borderWire_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  decorationKind_ = 3;
  manifolds_.RemoveAll();
  KyrLiveBody* liveBody = container_ ? container_->GetLiveBody() : nullptr;
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    KyrListPtrKyrFace faces;
    GetFaces(faces);
    KyrGMTessformUtilities::GetDeclManifolds(faces, liveBody, manifolds_, true);
    // Runs from the end, because removing a position shifts those after it.
    for (int i = manifolds_.Size(); i >= 1; --i)
      if (!manifolds_[i]) manifolds_.RemovePosition(i);
  }
  // From this level on, a strip without declared features stays undetermined; older levels go on
  // with the empty list.
  if (manifolds_.Size() == 0 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DecoCV) return;
  int nonFillet = 0;
  for (KyrDeclarativeManifold* manifold : manifolds_) {
    const bool bone = manifold->GetAsBoneFillet() != nullptr;
    const bool second = manifold->GetAsJointFillet() != nullptr;
    // A single feature that is neither sort of fillet gives up the declarative reading for the
    // whole strip. The far faces are still empty at this point, as FarWireSteps requires.
    if (!bone && !second) {
      decorationKind_ = 0;
      ClassifyByFaceAnalysis();
      return;
    }
    // Counts the features that are joint fillets only; their faces are balanced separately below.
    if (second && !bone) ++nonFillet;
  }
  ComputeBorders();
  if (GetNbWires() < 2 || IsRejected()) return;
  KyrListPtrKyrFace x;
  extrusionSkin_->GetFaces(x);
  int count = 0;
  bool found = false;
  KyrTopRecWir* far = nullptr;
  const int n = GetNbWires();
  for (int i = 1; i <= n; ++i) {
    KyrTopRecWir* wire = GetWire(i);
    if (IsWireInnerLoop(wire)) continue;
    if (wire == borderWire_) {
      ++count;
      found = true;
    } else if (n == 2) {
      ++count;
      far = wire;
    } else if (manifolds_.Size() == 1) {
      KyrBoneFillet* bone = manifolds_[1]->GetAsBoneFillet();
      if (!bone) continue;
      KyrListPtrKyrFace supports[2];
      SupportsOf(bone, supports);
      KyrListPtrOf<KyrTopRecFac> outside;
      GetOutsideFacesOfWire(wire, outside);
      KyrListPtrKyrFace w;
      for (KyrTopRecFac* face : outside) w.Append(face->GetFace());
      bool matches = false;
      // The order of the two supports is not known, so both are tried: one side must be exactly
      // the extrusion skin's faces, the other must match the faces outside the wire.
      for (int k = 0; k < 2 && !matches; ++k) {
        const KyrListPtrKyrFace& mine = supports[k];
        const KyrListPtrKyrFace& theirs = supports[1 - k];
        if (!KyrGMTessformUtilities::AreSameLists(mine, x)) continue;
        // Older levels want equal lists, newer ones only that the wire reaches all the supports.
        // With support A and outside faces A and B, only the newer test matches.
        matches = GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_CplxDecl
                      ? KyrGMTessformUtilities::AreSameLists(theirs, w)
                      : Contains(w, theirs);
      }
      if (matches) {
        ++count;
        far = wire;
      }
    } else {
      // With several features the wire is counted but not chosen, so far stays null and is dealt
      // with below.
      ++count;
    }
  }
  if (count < 2) return;
  if (!found) RaiseBadTopology();
  if (count != 2) return;
  if (!far) {
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Deco2) return;
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // farWire_ is written only after both wires proved to touch all the faces of the strip.
  if (!IsWireTouchingAllFaces(borderWire_) || !IsWireTouchingAllFaces(far)) return;
  farWire_ = far;
  KyrListPtrKyrFace unionFaces, c;
  int z = 0;
  for (KyrDeclarativeManifold* manifold : manifolds_) {
    KyrBoneFillet* bone = manifold->GetAsBoneFillet();
    const bool second = manifold->GetAsJointFillet() != nullptr;
    // Bone fillets are checked by type and supply the supports; when joint-only features exist,
    // any joint fillet only adds its own faces to the balance.
    if (nonFillet == 0 || !second) {
      if (!bone || static_cast<int>(bone->GetFilletType()) != 1) return;
      double minimum = 0.0, maximum = 0.0, shape = 0.0;
      KyrFilletRadiusType radiusType{};
      KyrFilletSectionType sectionType{};
      variableRadius_ = KyrGMLiveFilletUtilities::GetRadius(*bone, minimum, maximum, radiusType,
                                                            sectionType, shape);
      // A radius is kept only for a single feature of constant radius, where the mean of minimum
      // and maximum is that radius.
      if (!variableRadius_ && manifolds_.Size() == 1) filletRadius_ = (minimum + maximum) / 2.0;
      KyrListPtrKyrFace supports[2];
      SupportsOf(bone, supports);
      for (const KyrListPtrKyrFace& list : supports)
        for (KyrFace* face : list) {
          // A support shared by two fillets must count once, or the balance below would be wrong.
          if (unionFaces.Locate(face) != 0) continue;
          unionFaces.Append(face);
          if (x.Locate(face) != 0) c.Append(face);
        }
    } else {
      KyrListPtrKyrCellManifold cells;
      manifold->GetCellManifolds(cells);
      KyrListPtrKyrFace own;
      KyrGMTessformUtilities::GetFaces(cells, own);
      z += own.Size();
    }
  }
  // Each face of the extrusion skin must be accounted for: a skin of 4 faces passes with 3 of them
  // among the supports and 1 joint face.
  bool fillet = x.Size() == c.Size() + z;
  // When the balance fails, newer levels still accept the strip if each joint-only feature has as
  // many supports on one side as on the other, and at most 3.
  if (!fillet && nonFillet > 0 && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DecoCV) {
    fillet = true;
    for (KyrDeclarativeManifold* manifold : manifolds_) {
      if (manifold->GetAsBoneFillet() || !manifold->GetAsJointFillet()) continue;
      KyrListPtrKyrFace supports[2];
      SupportsOf(manifold->GetAsContextualManifold(), supports);
      if (supports[0].Size() != supports[1].Size() || supports[0].Size() > 3) fillet = false;
    }
  }
  if (!fillet) return;
  decorationKind_ = 1;
  // The far faces may be filled only once.
  if (farFaces_.Size() != 0) RaiseInvalidInput();
  GetOutsideFacesOfWire(far, farFaces_);
  // The side is computed at once here, so that a failure can be absorbed according to the level.
  try {
    ComputeSide();
  } catch (KyrError& error) {
    // Work reported as not yet built must reach the caller and not pass for a geometric failure.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // A side the platform cannot compute leaves the strip without side.
    error.Flush();
    // Older levels turn the failure into bad topology; newer ones keep the kind and only note it.
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_Cvxity) RaiseBadTopology();
    NoteFailure();
  }
}

// Two ways to confirm a chamfer candidate: by asking the faces themselves, or by comparing surface
// types across the border. The first is used in chamfer mode 1, and in mode 0 at newer levels when
// the wires gave no side.
bool KyrTopDecSki::IsRegularChamfer() {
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
      // All faces must report the same chamfer type; the two measures are read but not compared,
      // and -1 stands for no type yet.
      if (common >= 0 && type != common) return false;
      common = type;
    }
    return true;
  }
  // Face analysis runs FarWireSteps without asking for a planar far face, so that condition is
  // tested here.
  if (farFaces_.Size() != 1 || !farFaces_[1]->IsPlanar()) return false;
  for (int i = 1; i <= borderWire_->GetNbEdges(); ++i) {
    KyrTopRecEdg* edge = borderWire_->GetEdge(i);
    KyrTopRecFac* f = GetInsideFace(edge);
    KyrTopRecFac* g = f ? edge->GetOtherFace(f) : nullptr;
    if (!f || !g) return false;
    // The pairs allowed are plane with plane and cylinder with cone; another neighbour ends the
    // test.
    if (g->IsPlanar() && !f->IsPlanar()) return false;
    if (g->IsCylindrical() && !f->IsConical()) return false;
    if (!g->IsPlanar() && !g->IsCylindrical()) return false;
  }
  return true;
}

void KyrTopDecSki::ComputeSide() {
  // Refuses to replace a side already found, and needs a kind that has one.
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
  // A wire of mixed convexity has no sign, and the side then stays 0.
  if (s1 == 0 || s2 == 0) return;
  // Wires of equal sign already gave the side in FarWireSteps, so only opposite signs belong here.
  if (s1 == s2) RaiseInvalidInput();
  double total = 0.0;
  for (KyrTopRecFac* face : faces_) {
    // Border edges of 40 and 50 degrees average 45; with one far edge of -35 the face contributes
    // (45 - 35) / 2 = 5.
    double means[2] = {0.0, 0.0};
    KyrTopRecWir* wires[2] = {borderWire_, farWire_};
    for (int k = 0; k < 2; ++k) {
      KyrListPtrOf<KyrTopRecEdg> edges;
      wires[k]->GetEdgesOfFace(face, edges);
      if (edges.Size() == 0) {
        KyrOrxnull(__FILE__, __LINE__);
        // A wire without an edge on the face keeps a mean of 0, and the division by the edge count
        // is avoided.
        continue;
      }
      for (KyrTopRecEdg* edge : edges) means[k] += edge->GetAngle() * 180.0 / kPi;
      means[k] /= edges.Size();
    }
    total += (means[0] + means[1]) / 2.0;
  }
  const double mean = faces_.Size() ? total / faces_.Size() : 0.0;
  const double threshold = GetInternalTol() * 180.0 / kPi;
  // There is one bound, not a band around zero: with a positive tolerance a mean of 0 gives -1,
  // and only exact equality leaves 0.
  side_ = mean > threshold ? 1 : mean < threshold ? -1 : 0;
}

// Along the inner edges of the strip, points moved by the fillet radius along the oriented face
// normal come closer together on a convex fillet (+1) and move apart on a concave one (-1).
void KyrTopDecSki::ComputeFilletSide() {
  if (decorationKind_ != 1) RaiseInvalidInput();
  if (!GetShell()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (innerEdges_.Size() == 0) RaiseBadTopology();
  // Modes 0 and 1 accept a strip with one far face only; declared fillets may have several.
  if (filletMode_ < 2 && farFaces_.Size() != 1) RaiseBadTopology();
  // Takes back the classification as well as the side, so asking for the side of a fillet can turn
  // the strip into an undetermined one.
  const auto undetermined = [this] {
    decorationKind_ = 3;
    side_ = 0;
  };
  // Sharp inner edges of one group (the same two faces) are passed over.
  KyrListPtrOf<KyrTopRecEdg> skip;
  if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_FilletAutoX) {
    KyrListPtrOf<KyrTopRecEdg> leaders;
    for (KyrTopRecEdg* edge : innerEdges_) {
      // Only edges that are not smooth and turn by more than 10 degrees are candidates for
      // skipping.
      if (edge->IsSmooth() || std::fabs(edge->GetAngle()) <= 10.0 * kPi / 180.0) continue;
      bool grouped = false;
      for (KyrTopRecEdg* leader : leaders) {
        KyrTopRecFac* pair[2] = {nullptr, nullptr};
        if (edge->GetCommonFaces(leader, pair)) grouped = true;
      }
      // The first edge of each group leads it; an edge sharing its faces with a leader joins that
      // group.
      if (!grouped) leaders.Append(edge);
      skip.Append(edge);
    }
    // One group is taken as an exception and skipped. With two or more, sharp edges are no
    // exception, so all of them are measured.
    if (leaders.Size() > 1) skip.RemoveAll();
  }
  const bool newer = GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DecoFlt;
  for (KyrTopRecEdg* edge : innerEdges_) {
    if (skip.Locate(edge) != 0) continue;
    for (int i = 1; i <= edge->GetNbFaces(); ++i) {
      KyrTopRecFac* face = edge->GetFace(i);
      if (!face) continue;
      // Starts at 2, which is not a valid orientation, so a value left unset is caught by the test
      // below.
      short orientation = 2;
      if (!KyrTopTools::GetShell(GetBody(), face->GetFace(), &orientation) ||
          (orientation != 1 && orientation != -1))
        RaiseBadTopology();
      double start = 0.0, end = 0.0;
      KyrPCurve* pcurve = edge->GetPCurveOnFace(face, nullptr, &start, &end);
      KyrSurface* surface = face->GetSurface();
      if (!pcurve || !surface) RaiseBadTopology();
      // The ends of the edge are evaluated on this face's own surface, so that points and normals
      // belong together.
      const KyrSurParam s1 = pcurve->EvalParam(KyrCrvParam(start));
      const KyrSurParam s2 = pcurve->EvalParam(KyrCrvParam(end));
      const KyrMathPoint p1 = surface->EvalPoint(s1), p2 = surface->EvalPoint(s2);
      KyrMathVector n1, n2;
      if (!surface->EvalNormal(s1, n1) || !surface->EvalNormal(s2, n2)) RaiseBadTopology();
      const auto unit = [orientation](KyrMathVector n) {
        n = n * static_cast<double>(orientation);
        // A zero normal cannot be normalised, so a fixed direction takes its place.
        if (n.Norm() == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
        n.Normalize();
        return n;
      };
      const KyrMathVector u1 = unit(n1), u2 = unit(n2);
      double r = -1.0;
      // The radius comes from the surface where it has one, otherwise from the fillet analysis;
      // newer levels then try the fillet status before giving up.
      if (face->IsCylindrical()) {
        r = face->GetRadius();
      } else if (face->IsToric()) {
        r = face->GetMinorRadius();
      } else if (!face->IsFillet(&r)) {
        if (!newer) RaiseBadTopology();
        int status = 0;
        double statusRadius = -1.0;
        if (!face->GetFilletStatus(status, statusRadius) || statusRadius < 0.0)
          return undetermined();
        r = statusRadius;
      }
      const double d = (p2 - p1).Norm();
      // For radius 2 and ends (2, 0) and (0, 2), d is about 2.83. Normals towards the axis bring
      // both points to the centre, so dq is 0 and the side 1; normals away from it give about 5.66
      // and -1.
      const double dq = ((p2 + u2 * r) - (p1 + u1 * r)).Norm();
      // Parallel normals only shift both points, leaving the distance unchanged, so it tells
      // nothing about the side.
      if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DSkiCvxity &&
          std::fabs(d - dq) < GetResolution())
        return undetermined();
      const short sign = d > dq ? 1 : -1;
      // The first measure sets the side and all later ones must agree. On a conflict older levels
      // raise bad topology, while newer ones make the strip undetermined.
      if (side_ == 0) {
        side_ = sign;
      } else if (side_ != sign) {
        if (!newer) RaiseBadTopology();
        return undetermined();
      }
    }
  }
}
