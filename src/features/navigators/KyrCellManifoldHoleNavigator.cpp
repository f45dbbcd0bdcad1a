/*
 * Answers hole questions from the hole attribute that Init derives from the extrusion attribute in
 * data_; hole_ is null when the group has no such attribute, and nearly all queries then fail.
 * Each kind of hole has a short parameter query, which checks the kind through CheckKind, and a
 * longer overload that calls the short one and adds the depths. IsCompatible compares the hole's
 * smallest diameter with a cylindrical pad, and Dump runs the queries and prints their status and
 * values. The declarative type codes from DeclarativeTypeOf tie these parts together: CheckKind's
 * callers and Dump's switch use the same numbers.
 */
#include "KyrCellManifoldHoleNavigator.h"

#include "KyrBaseUnknown.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathConstants.h"
#include "KyrMathLine.h"
#include "live/KyrFeaturePortion.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldHoleNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldHoleNavigator";
// Factor from radians to degrees, used for printing: an angle of KyrPI / 2 comes out as 90.
constexpr double kDegrees = 180.0 / KyrPI;

// The declarative type of a hole type.
int DeclarativeTypeOf(int holeType) {
  // The codes do not follow a regular order: Tapered is 14, between CounterSink at 13 and
  // CounterDrilled at 15. A changed code must also be changed in the CheckKind calls and in Dump.
  switch (holeType) {
    case KyrHoleManifoldAttribute::Simple:
      return 11;
    case KyrHoleManifoldAttribute::CounterBored:
      return 12;
    case KyrHoleManifoldAttribute::CounterSink:
      return 13;
    case KyrHoleManifoldAttribute::CounterDrilled:
      return 15;
    case KyrHoleManifoldAttribute::General:
      return 16;
    case KyrHoleManifoldAttribute::Tapered:
      return 14;
    default:
      // Matches no CheckKind call, so every parameter query fails for an unlisted hole type.
      return 0;
  }
}

void WriteManifolds(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& manifolds) {
  for (KyrCellManifold* manifold : manifolds) {
    KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
    // A null manifold or one without an implementation object prints 0, so the number of printed
    // tags still equals the length of the list.
    out << " " << (impl ? impl->GetTag() : 0);
  }
}

// The smallest diameter of `hole` (with `largest`, the largest): the hole's own for a hole that is
// neither tapered nor on a conical face, else the smaller (larger) of its cone's diameters.
double HoleDiameter(KyrHoleManifoldAttribute& hole, bool largest) {
  KyrListPtrKyrFace faces;
  hole.GetExtrFaces(faces);
  bool conical = false;
  // The face test is skipped for a tapered hole, which takes the cone branch below in any case.
  if (hole.GetHoleType() != KyrHoleManifoldAttribute::Tapered) hole.IsConicalFace(faces, conical);
  if (hole.GetHoleType() != KyrHoleManifoldAttribute::Tapered && !conical)
    return largest ? hole.GetMaxDiameter() : hole.GetMinDiameter();
  double smaller = 0.0, larger = 0.0;
  hole.GetConeDiameter(smaller, larger);
  // The two cone diameters are compared rather than trusted to arrive in order: 8 and 5 still give
  // 8 as the largest and 5 as the smallest.
  if (largest) return smaller < larger ? larger : smaller;
  return smaller < larger ? smaller : larger;
}
}  // namespace

KyrCellManifoldHoleNavigator::KyrCellManifoldHoleNavigator() : KyrExtrusionLikeNavigator(kName) {}

KyrCellManifoldHoleNavigator::KyrCellManifoldHoleNavigator(KyrLiveBody* liveBody,
                                                           KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, liveBody, group) {
  // Runs in the body because it reads data_, which the base constructor has to set up first.
  Init();
}

KyrCellManifoldHoleNavigator::KyrCellManifoldHoleNavigator(KyrDRepNavigator* navigator,
                                                           KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, navigator, group) {
  Init();
}

KyrCellManifoldHoleNavigator::KyrCellManifoldHoleNavigator(
    const KyrCellManifoldHoleNavigator& other)
    : KyrExtrusionLikeNavigator(kName, other), hole_(other.hole_) {}

KyrCellManifoldHoleNavigator& KyrCellManifoldHoleNavigator::operator=(
    const KyrCellManifoldHoleNavigator& other) {
  AssignDataOf(other);
  // The attribute is shared, not copied, and must be assigned together with the data so that both
  // describe the same group.
  hole_ = other.hole_;
  return *this;
}

KyrCellManifoldHoleNavigator::~KyrCellManifoldHoleNavigator() { hole_ = nullptr; }

// Derives hole_ from data_ and has to run again whenever data_ is replaced by other means than
// copying. The pointer is cleared first, so no attribute of earlier data survives when the data is
// missing or its attribute is not a hole.
void KyrCellManifoldHoleNavigator::Init() {
  hole_ = nullptr;
  if (!data_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrExtrusionManifoldAttribute* extrusion = data_->GetExtrusionManifoldAttribute();
  hole_ = extrusion ? extrusion->GetAsHoleManifoldAttribute() : nullptr;
}

long KyrCellManifoldHoleNavigator::GetHoleType(int& type) {
  if (!hole_) return kFailure;
  type = hole_->GetHoleType();
  return 0;
}

// Leaves the output untouched when there is no hole attribute, but succeeds with 0 for a hole type
// that has no declarative code.
long KyrCellManifoldHoleNavigator::GetDeclarativeType(int& type) {
  int holeType = 0;
  if (GetHoleType(holeType) != 0) return kFailure;
  type = DeclarativeTypeOf(holeType);
  return 0;
}

long KyrCellManifoldHoleNavigator::GetExtrusionType(int& type) {
  // Depends on the data alone, so it succeeds even when hole_ is null.
  if (!data_) return kFailure;
  type = 2;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetDepth(double& depth) {
  if (!hole_) return kFailure;
  // A tapered hole keeps the depth reported here in the additional depth; GetTaperedHoleParameters
  // reads the same value, so the two agree.
  depth = hole_->GetHoleType() == KyrHoleManifoldAttribute::Tapered ? hole_->GetAdditionalDepth()
                                                                    : hole_->GetDepth();
  return 0;
}

// Success also proves that hole_ is not null, since GetDeclarativeType fails without it. The
// parameter queries rely on this when they use hole_ without a test of their own.
long KyrCellManifoldHoleNavigator::CheckKind(int expected) {
  int type = 0;
  if (GetDeclarativeType(type) != 0 || type != expected) return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetClogType(int& type, double& tipAngle) {
  if (!hole_) return kFailure;
  // The attribute fills its own enum type, so a local variable takes the value before it is handed
  // out as an int.
  KyrHoleManifoldAttribute::KyrHoleClogType clog = KyrHoleManifoldAttribute::ClogUnknown;
  hole_->GetClogType(clog, tipAngle);
  type = clog;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetHoleAxis(KyrMathLine& axis, bool& ambiguous) {
  if (!hole_) return kFailure;
  hole_->GetAxis(axis, ambiguous);
  return 0;
}

long KyrCellManifoldHoleNavigator::GetSimpleHoleParameters(double& diameter) {
  diameter = 0.0;
  // The order matters: the short circuit keeps hole_ from being dereferenced when it is null or
  // the hole is of another kind. The diameter is zeroed beforehand, so in those cases the caller
  // reads 0.
  if (CheckKind(11) != 0 || KyrFailed(hole_->GetSimpleHoleParameters(diameter))) return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetSimpleHoleParameters(double& diameter, double& depth) {
  depth = 0.0;
  // Calls the one-argument overload, which checks the kind and zeroes the diameter; depth is read
  // after it has succeeded, so hole_ is known to be set.
  if (long status = GetSimpleHoleParameters(diameter); status != 0) return status;
  depth = hole_->GetDepth();
  return 0;
}

long KyrCellManifoldHoleNavigator::GetTaperedHoleParameters(double& diameter, double& coneAngle) {
  diameter = coneAngle = 0.0;
  if (CheckKind(14) != 0 || KyrFailed(hole_->GetTaperedHoleParameters(diameter, coneAngle)))
    return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetTaperedHoleParameters(double& diameter, double& depth,
                                                            double& coneAngle) {
  depth = 0.0;
  if (long status = GetTaperedHoleParameters(diameter, coneAngle); status != 0) return status;
  // The additional depth, not GetDepth(), is the depth of a tapered hole, as in GetDepth above.
  depth = hole_->GetAdditionalDepth();
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCountersunkHoleParameters(double& diameter,
                                                                double& countersinkAngle) {
  diameter = countersinkAngle = 0.0;
  // Kind 13 is the countersunk hole; for any other kind both outputs stay at the zeros set above.
  if (CheckKind(13) != 0 ||
      KyrFailed(hole_->GetCountersunkHoleParameters(diameter, countersinkAngle)))
    return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCountersunkHoleParameters(double& diameter, double& depth,
                                                                double& countersinkDepth,
                                                                double& countersinkAngle) {
  depth = countersinkDepth = 0.0;
  if (long status = GetCountersunkHoleParameters(diameter, countersinkAngle); status != 0)
    return status;
  depth = hole_->GetDepth();
  // For a countersunk hole the additional depth is that of the countersink, whereas for a tapered
  // one it stands for the hole depth itself.
  countersinkDepth = hole_->GetAdditionalDepth();
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCounterboredHoleParameters(double& primaryDiameter,
                                                                 double& counterboreDiameter) {
  primaryDiameter = counterboreDiameter = 0.0;
  if (CheckKind(12) != 0 ||
      KyrFailed(hole_->GetCounterboredHoleParameters(primaryDiameter, counterboreDiameter)))
    return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCounterboredHoleParameters(double& primaryDiameter,
                                                                 double& counterboreDiameter,
                                                                 double& depth,
                                                                 double& counterboreDepth) {
  depth = counterboreDepth = 0.0;
  // The two diameters are zeroed inside this call and the two depths above it, so a hole of
  // another kind gives four zeros.
  if (long status = GetCounterboredHoleParameters(primaryDiameter, counterboreDiameter);
      status != 0)
    return status;
  depth = hole_->GetDepth();
  counterboreDepth = hole_->GetAdditionalDepth();
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCounterdrilledHoleParameters(double& primaryDiameter,
                                                                   double& counterdrillDiameter,
                                                                   double& counterdrillAngle) {
  primaryDiameter = counterdrillDiameter = counterdrillAngle = 0.0;
  if (CheckKind(15) != 0 || KyrFailed(hole_->GetCounterdrilledHoleParameters(
                                primaryDiameter, counterdrillDiameter, counterdrillAngle)))
    return kFailure;
  return 0;
}

long KyrCellManifoldHoleNavigator::GetCounterdrilledHoleParameters(double& primaryDiameter,
                                                                   double& counterdrillDiameter,
                                                                   double& depth,
                                                                   double& counterdrillDepth,
                                                                   double& counterdrillAngle) {
  depth = counterdrillDepth = 0.0;
  // The angle comes from the short overload along with the diameters; the two depths are added
  // here.
  if (long status =
          GetCounterdrilledHoleParameters(primaryDiameter, counterdrillDiameter, counterdrillAngle);
      status != 0)
    return status;
  depth = hole_->GetDepth();
  counterdrillDepth = hole_->GetAdditionalDepth();
  return 0;
}

long KyrCellManifoldHoleNavigator::GetHoleSignature(KyrListValKyrFeaturePiece& pieces) {
  KyrLiveBody* liveBody = data_ ? data_->GetLiveBody() : nullptr;
  if (!hole_ || !liveBody) return kFailure;
  // Any failing status of the attribute is reduced to the one failure code used by this class.
  return KyrFailed(hole_->GetHoleSignature(pieces, *liveBody)) ? kFailure : 0;
}

long KyrCellManifoldHoleNavigator::GetMinDiameter(double& diameter) {
  if (!hole_) return kFailure;
  // Goes through HoleDiameter rather than the attribute's own minimum, so tapered and conical
  // holes are measured by their cone.
  diameter = HoleDiameter(*hole_, false);
  return 0;
}

long KyrCellManifoldHoleNavigator::GetMaxDiameter(double& diameter) {
  if (!hole_) return kFailure;
  diameter = HoleDiameter(*hole_, true);
  return 0;
}

long KyrCellManifoldHoleNavigator::GetHoleIntermediateFaces(KyrListPtrKyrCellManifold& manifolds) {
  // Filled in place, so it is emptied first, and a failed call returns an empty list.
  manifolds.RemoveAll();
  KyrLiveBody* liveBody = data_ ? data_->GetLiveBody() : nullptr;
  if (!hole_ || !liveBody) return kFailure;
  KyrListPtrKyrFace faces;
  hole_->GetIntermediateFaces(faces);
  for (KyrFace* face : faces) {
    if (!face) continue;
    // Faces that have no cell manifold in this live body are dropped without an error.
    if (KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(face))
      manifolds.Append(manifold);
  }
  manifolds.RemoveDuplicates();
  return 0;
}

// Answers from the hole attribute instead of data_, and so fails for a group whose extrusion
// attribute is not a hole. The attribute's list is handed on as it is, without removing
// duplicates.
long KyrCellManifoldHoleNavigator::GetTransitionFaces(KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!hole_) return kFailure;
  hole_->GetTransitionManifolds(manifolds);
  return 0;
}

long KyrCellManifoldHoleNavigator::IsCompatible(KyrCellManifoldPadPocketNavigatorInterface* pad,
                                                int& fitType, double tolerance) {
  fitType = 0;
  if (!pad) return kFailure;
  // From here on the call succeeds, and 3 stands unless a real comparison replaces it: a pad of
  // another type, a shape that is not one cylinder or an unknown hole diameter all return 0 with
  // fit type 3.
  fitType = 3;
  int padType = 0;
  if (pad->GetPadPocketType(padType) != 0 || padType != 1) return 0;
  KyrListPtrKyrCellManifold faces;
  pad->GetExtrusionFaces(faces);
  faces.RemoveDuplicates();
  KyrListPtrKyrDeclarativeManifold declaratives;
  for (KyrCellManifold* face : faces) {
    if (KyrDeclarativeManifold* declarative = face ? face->GetDeclarativeManifold() : nullptr)
      declaratives.Append(declarative);
  }
  // A cylinder split into several faces counts once: two faces with the same declarative manifold
  // leave a single entry. Faces without one are passed over, and an empty list fails the size test
  // below.
  declaratives.RemoveDuplicates();
  // The size is tested before the access, and the list starts at 1, so index 1 is its only
  // element. The cast gives null for a shape other than a cylinder.
  auto* cylinder =
      declaratives.Size() == 1 ? dynamic_cast<KyrCylinderManifold*>(declaratives[1]) : nullptr;
  if (!cylinder) return 0;
  const double radius = cylinder->GetRadius();
  double diameter = 0.0;
  // The smallest diameter is the one that limits what passes through the hole.
  if (GetMinDiameter(diameter) != 0) return 0;
  fitType = PadFitType(radius, diameter, tolerance);
  return 0;
}

int KyrCellManifoldHoleNavigator::PadFitType(double padRadius, double holeDiameter,
                                             double tolerance) {
  // A hole no wider than the tolerance never fits. Without this test, a hole of 0.05 and a pad of
  // radius 0.01 at tolerance 0.1 would end as fit type 1.
  if (holeDiameter - tolerance <= 0.0) return 3;
  // Compares diameters, hence the doubled radius. With pad radius 5 and tolerance 0.1, a hole of
  // 10.5 gives 2 since 10.4 > 10, a hole of 9.5 gives 3 since 10 > 9.6, and a hole of 10 gives 1.
  if (holeDiameter - tolerance > 2.0 * padRadius) return 2;
  if (2.0 * padRadius > holeDiameter + tolerance) return 3;
  return 1;
}

void KyrCellManifoldHoleNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldHoleNavigatorInterface::Dump(out);
  out << "\nKyrCellManifoldHoleNavigator:\n";
  // The queries are not const, so the cast is needed to call them from a const method.
  auto* self = const_cast<KyrCellManifoldHoleNavigator*>(this);
  int type = 0;
  // The operands of << are evaluated from left to right since C++17, so the query has filled type
  // before it is printed. The lines below depend on the same order.
  out << self->GetDeclarativeType(type) << "=GetDeclarativeType(" << type << ")\n";
  double d = 0.0, d2 = 0.0, h = 0.0, h2 = 0.0, a = 0.0;
  // When the query above fails, type is still 0 and no parameter line is written.
  switch (type) {
    case 11:
      out << self->GetSimpleHoleParameters(d, h) << "=GetSimpleHoleParameters(Diameter=" << d
          << ", Depth=" << h << ")\n";
      break;
    case 14:
      out << self->GetTaperedHoleParameters(d, h, a) << "=GetTaperedHoleParameters(Diameter=" << d
          << ", Depth=" << h << ", Cone Angle=" << a * kDegrees << " deg)\n";
      break;
    case 13:
      out << self->GetCountersunkHoleParameters(d, h, h2, a)
          << "=GetCountersunkHoleParameters(Primary Diameter=" << d << ", Depth=" << h
          << ", Countersink Depth=" << h2 << ", Countersink Angle=" << a * kDegrees << " deg)\n";
      break;
    case 12:
      out << self->GetCounterboredHoleParameters(d, d2, h, h2)
          << "=GetCounterboredHoleParameters(Primary Diameter=" << d
          << ", Counterbore Diameter=" << d2 << ", Depth=" << h << ", Counterbore Depth=" << h2
          << ")\n";
      break;
    case 15:
      out << self->GetCounterdrilledHoleParameters(d, d2, h, h2, a)
          << "=GetCounterdrilledHoleParameters(Primary Diameter=" << d
          << ", Counterdrill Diameter=" << d2 << ", Depth=" << h << ", Counterdrill Depth=" << h2
          << ", Counterdrill Angle=" << a * kDegrees << " deg)\n";
      break;
    default:
      break;
  }
  double value = 0.0;
  out << self->GetDepth(value) << "=GetDepth(" << value << ")\n";
  // Reset before each query, so that a failing one prints 0 and not the value of the query before
  // it.
  value = 0.0;
  out << self->GetMinDiameter(value) << "=GetMinDiameter(" << value << ")\n";
  value = 0.0;
  out << self->GetMaxDiameter(value) << "=GetMaxDiameter(" << value << ")\n";
  int clog = 0;
  double tip = 0.0;
  out << self->GetClogType(clog, tip) << "=GetClogType(";
  switch (clog) {
    case 0:
      out << "Unknown";
      break;
    case 1:
      out << "Clogless";
      break;
    case 2:
      out << "Flat";
      break;
    case 3:
      // The tip angle is printed for this clog type alone.
      out << "Conical, Tip Angle=" << tip * kDegrees << " deg";
      break;
    case 4:
      out << "Spherical";
      break;
    default:
      break;
  }
  out << ")\n";
  KyrListPtrKyrCellManifold manifolds;
  out << self->GetHoleIntermediateFaces(manifolds) << "=GetHoleIntermediateFaces(";
  WriteManifolds(out, manifolds);
  out << ")\n";
  // The list can be reused because GetTransitionFaces empties it before doing anything else.
  out << self->GetTransitionFaces(manifolds) << "=GetTransitionFaces(";
  WriteManifolds(out, manifolds);
  out << ")\n";
  KyrMathLine axis;
  bool ambiguous = false;
  // The axis is printed even when the query fails, so the status at the start of the line tells
  // whether the coordinates mean anything.
  out << self->GetHoleAxis(axis, ambiguous) << "=GetHoleAxis(" << axis.GetOrigin().GetX() << " "
      << axis.GetOrigin().GetY() << " " << axis.GetOrigin().GetZ() << " ; "
      << axis.GetDirection().GetX() << " " << axis.GetDirection().GetY() << " "
      << axis.GetDirection().GetZ() << " ; isAmbiguous = " << (ambiguous ? "TRUE" : "FALSE")
      << ")\n";
  KyrListValKyrFeaturePiece pieces;
  out << self->GetHoleSignature(pieces) << "=GetHoleSignature( Number of pieces in signature = "
      << pieces.Size() << ")\n";
}

KyrCellManifoldHoleNavigator* KyrCreateCellManifoldHoleNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group) {
  return new KyrCellManifoldHoleNavigator(liveBody, group);
}
