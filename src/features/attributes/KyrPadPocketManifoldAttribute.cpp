/*
 * Describes a pad or a pocket as an extrusion with a type, a draft angle and measures such as
 * depth, diameters and axis. Each constructor fills the extrusion base and then creates two helper
 * objects bound to the attribute; the measures are asked of these helpers on demand and are not
 * stored here. The stream version kept by the base decides which fields are written, read and
 * compared. Two type codes live side by side, a legacy one and a newer one, and comparison and the
 * cylinder test depend on which is used. Dumping and comparing both go through the cylinder test
 * before they ask for cylindrical measures.
 */
#include "KyrPadPocketManifoldAttribute.h"

#include <cmath>

#include "KyrAskUtilities.h"
#include "KyrCellManifoldPadPocketNavigator.h"
#include "KyrCylindricalExtrusionUtilities.h"
#include "KyrError.h"
#include "KyrExtrusionImageLists.h"
#include "KyrExtrusionUtilities.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPadPocketManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrPadPocketManifoldAttribute";
// Angles are held in radians; this converts them to degrees for the dump and turns the half-degree
// tolerance of IsEquivalentTo into radians.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrCellManifold& extrusions, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& ends, const KyrListPtrKyrCellManifold& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {
  // Runs in the constructor body, once the base part is built, because the helpers are given
  // configuration_ and this attribute.
  MakeUtilities();
}

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrFace& extrusions, const KyrListPtrKyrFace& supports,
    const KyrListPtrKyrFace& ends, const KyrListPtrKyrFace& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {
  MakeUtilities();
}

// The one constructor that takes a pad/pocket type. It also works from prototypes and keeps the
// dress-up manifolds of supports and ends in lists of their own, which is the form
// CreateImageThroughJournal needs.
KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, int padPocketType, const KyrMathVector& direction,
    const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, prototypes, supports, supportDressUps,
                                    ends, endDressUps, exits, kName),
      padPocketType_(padPocketType) {
  MakeUtilities();
}

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute()
    : KyrExtrusionManifoldAttribute(kName) {
  MakeUtilities();
}

// The two helpers are owned through raw pointers and are bound to this attribute, so they end with
// it and must not be shared with another one.
KyrPadPocketManifoldAttribute::~KyrPadPocketManifoldAttribute() {
  delete extrusionUtilities_;
  extrusionUtilities_ = nullptr;
  delete cylindricalUtilities_;
  cylindricalUtilities_ = nullptr;
}

// To be called once per object, from a constructor: a second call would overwrite the pointers and
// lose the first pair of helpers.
void KyrPadPocketManifoldAttribute::MakeUtilities() {
  cylindricalUtilities_ = new KyrCylindricalExtrusionUtilities(configuration_, this);
  extrusionUtilities_ = new KyrExtrusionUtilities(configuration_, this);
}

const KyrOrxAttrId& KyrPadPocketManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrPadPocketManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

// Blind means that no exit face is found. The test counts the faces given by GetExits and not the
// entries of a manifold list. The result is worked out at each call, so it follows changes of the
// exits.
bool KyrPadPocketManifoldAttribute::IsBlind() const {
  KyrListPtrKyrFace exits;
  GetExits(exits);
  return exits.Size() == 0;
}

// The base part goes first and the fields of this class follow in their own header block. With a
// stream version of 0 or less no block is written, and UnStream makes the same test before it
// looks for one.
void KyrPadPocketManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  if (streamVersion_ <= 0) return;
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(static_cast<short>(legacyType_), "");
  // The newer type code has a place in the block from version 12 on. A version 11 block goes
  // straight from the legacy type to the draft flag, so this test and the one in UnStream must
  // stay the same.
  if (streamVersion_ > 11) stream.WriteShort(static_cast<short>(padPocketType_), "");
  stream.WriteBoolean(constantDrafted_, "");
  stream.WriteDouble(angle_, "");
  stream.CloseWriteStreamHeader();
}

void KyrPadPocketManifoldAttribute::UnStream(KyrOrxStream& stream) {
  // The base has to be read first: it stands first in the stream, and the version tests below rely
  // on streamVersion_.
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ <= 0) return;
  // The mark returned here belongs to this block and has to be handed back when the block is
  // closed.
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short legacy = 0;
  stream.ReadShort(legacy, "");
  legacyType_ = legacy;
  if (streamVersion_ > 11) {
    short type = 0;
    stream.ReadShort(type, "");
    padPocketType_ = type;
  }
  // Below version 14 the draft flag and the angle keep the values they already had; IsEquivalentTo
  // leaves them out of the comparison for such versions.
  if (streamVersion_ >= 14) {
    bool drafted = false;
    double angle = kNoAngle;
    stream.ReadBoolean(drafted, "");
    stream.ReadDouble(angle, "");
    constantDrafted_ = drafted;
    angle_ = angle;
  }
  stream.CloseReadStreamHeader(mark);
}

KyrManifoldAttribute* KyrPadPocketManifoldAttribute::Clone(KyrCloneManager& manager) {
  // Starting from the default constructor gives the clone its own pair of helpers, bound to the
  // clone. The helper pointers must therefore not be copied along with the fields below.
  auto* clone = new KyrPadPocketManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  clone->legacyType_ = legacyType_;
  clone->padPocketType_ = padPocketType_;
  clone->constantDrafted_ = constantDrafted_;
  clone->angle_ = angle_;
  // The four fields above belong to this class; the inherited extrusion data is left to this call,
  // which gets the clone manager for it.
  CloneDataOrRelease(manager, *clone);
  return clone;
}

// The carried groups and the image group play no part: the image is worked out from the journal of
// the manager alone.
long KyrPadPocketManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                         KyrCellManifoldGroup*,
                                                         KyrCellManifoldsManager* manager,
                                                         KyrManifoldAttribute*& result) {
  result = CreateImageThroughJournal(JournalOf(manager));
  return 0;
}

KyrPadPocketManifoldAttribute* KyrPadPocketManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  // The six lists are filled from the journal in one call and then passed to the constructor in
  // the same order. Several have the same type, so a swap would compile without complaint. The
  // direction is handed over as it is.
  KyrExtrusionImageLists images;
  ImageThroughJournal(journal, images.prototypes, images.supports, images.supportDressUps,
                      images.ends, images.endDressUps, images.exits);
  return images.Adopt(
      new KyrPadPocketManifoldAttribute(configuration_, padPocketType_, direction_,
                                        images.prototypes, images.supports, images.supportDressUps,
                                        images.ends, images.endDressUps, images.exits),
      __FILE__, __LINE__);
}

void KyrPadPocketManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  // The position in this table is the legacy type, so the order of the names matters: 3 gives
  // "Through Pocket". The range test below protects the access, and a value outside 0 to 5 prints
  // no legacy line.
  static const char* const kLegacy[] = {"Unknown",           "Pad",
                                        "Blind Pocket",      "Through Pocket",
                                        "Blind Open Pocket", "Through Open Pocket"};
  if (legacyType_ >= 0 && legacyType_ <= 5) out << "\n      (Legacy)Type: " << kLegacy[legacyType_];
  switch (padPocketType_) {
    case 1:
      out << "\n      Type: Pad";
      break;
    case 2:
      out << "\n      Type: Pocket";
      break;
    case 8:
      out << "\n      Type: LocalPad";
      break;
    case 9:
      out << "\n      Type: LocalPocket";
      break;
    case 10:
      out << "\n      Type: PadWithInnerFillets [Drafted Pad with Inner Cylindrical Fillets]";
      break;
    case 11:
      out << "\n      Type: PocketWithInnerFillets [Drafted Pocket with Inner Cylindrical Fillets]";
      break;
    default:
      out << "\n      Type: Unknown";
      break;
  }
  out << (IsBlind() ? "\n      IsBlind: TRUE" : "\n      IsBlind: FALSE");
  // The open wall line is written for type 2 alone; the local pocket (9) and the pocket with inner
  // fillets (11) do not get it.
  if (padPocketType_ == 2)
    out << (HasOpenWall() ? "\n      HasOpenWall: TRUE" : "\n      HasOpenWall: FALSE");
  // The cylindrical pad lines need the feature's measures; a pad that is not one (legacy type
  // other than 1) writes none.
  auto& self = const_cast<KyrPadPocketManifoldAttribute&>(*this);
  if (self.IsCylindricalPad()) {
    KyrMathLine axis;
    bool ambiguous = false;
    const double smallest = self.GetCylindricalPadMinDiameter();
    const double largest = self.GetCylindricalPadMaxDiameter();
    const double depth = self.GetCylindricalPadDepth();
    self.GetCylindricalPadAxis(axis, ambiguous);
    const KyrMathPoint& origin = axis.GetOrigin();
    const KyrMathVector along = axis.GetDirection().GetVector();
    out << "\n      Cylindrical Pad: TRUE"
        << "\n      Cylindrical Pad Min Diameter : " << smallest
        << "\n      Cylindrical Pad Max Diameter : " << largest
        << "\n      Cylindrical Pad Depth : " << depth << "\n      Cylindrical Pad Axis : ("
        << origin.GetX() << ", " << origin.GetY() << ", " << origin.GetZ() << ") ; ("
        << along.GetX() << ", " << along.GetY() << ", " << along.GetZ()
        << ") ; isAmbiguous = " << (ambiguous ? "TRUE" : "FALSE") << ")";
  }
  // The angle is converted from radians: 0.0523599 is printed as 3 deg. The same angle_ serves the
  // local extrusion lines below, so an attribute that meets both conditions shows it twice.
  if (constantDrafted_)
    out << "\n      _IsConstantDrafted: TRUE"
        << "\n      _DraftAngle       =" << angle_ * 180.0 / kPi << " deg";
  if (IsLocalExtrusion())
    out << "\n      Is a local extrusion"
        << "\n      Local Angle for extrusion =" << angle_ * 180.0 / kPi << " deg";
}

// Gives a type that can be compared across versions. From version 12 on the stored type is used.
// For older ones the legacy type is reduced to pad (1) or pocket (2), so legacy 4 at version 11
// compares as 2. A legacy type of 0 or less says nothing, and the stored type is used after all.
int KyrPadPocketManifoldAttribute::ComparedPadPocketType() const {
  if (streamVersion_ >= 12) return padPocketType_;
  if (legacyType_ == 1) return 1;
  if (legacyType_ > 1) return 2;
  return padPocketType_;
}

// The tests run from cheap to costly: base data, type codes, flags and angle come before the
// geometry. The first difference ends the comparison, and those found here are traced with a
// reason. The factory argument serves the base comparison only; the tolerance used below comes
// from the attribute's own factory.
bool KyrPadPocketManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& otherAttribute,
                                                   KyrGeoFactory* factoryArgument) {
  if (!KyrExtrusionManifoldAttribute::IsEquivalentTo(otherAttribute, factoryArgument)) return false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // Without a factory there is no resolution to compare the geometry with, so the answer is false
  // instead of a guess.
  if (!GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* other = const_cast<KyrManifoldAttribute&>(otherAttribute).GetAsPadPocketManifoldAttribute();
  auto fail = [&](const char* what) {
    out << "Bodies Mapping Error : " << what << "\n";
    return false;
  };
  if (!other) return fail("Attribute is not a KyrPadPocketManifoldAttribute");
  // The legacy codes must be equal before the reduced types are looked at, so two attributes with
  // legacy codes 2 and 3 differ even though both reduce to 2.
  if (legacyType_ != other->legacyType_) return fail("mismatch in LEGACY pad/pocket type");
  if (ComparedPadPocketType() != other->ComparedPadPocketType())
    return fail("mismatch in pad/pocket type");
  if (IsBlind() != other->IsBlind()) return fail("mismatch in pad/pocket IsBlind value");
  if (HasOpenWall() != other->HasOpenWall())
    return fail("mismatch in pad/pocket HasOpenWall value");
  // Both sides must be at version 14 or later, since UnStream takes the draft flag and the angle
  // from such records only.
  if (streamVersion_ > 13 && other->streamVersion_ > 13) {
    if (constantDrafted_ != other->constantDrafted_)
      return fail("mismatch in pad/pocket IsConstantDrafted value");
    // The tolerance is half a degree, about 0.00873 radians: angles 0.100 and 0.108 match, 0.100
    // and 0.110 do not. A value of 100 or more in magnitude on this side is not treated as an
    // angle, and the comparison is skipped.
    if (std::fabs(angle_) < 100.0 && std::fabs(angle_ - other->angle_) > kPi / 180.0 * 0.5)
      return fail("mismatch in pad/pocket Angle value");
  }
  KyrListPtrKyrCellManifold mine, theirs;
  GetExtrManifolds(mine);
  other->GetExtrManifolds(theirs);
  // With no extrusion manifold on one side there is no geometry to measure, so agreement on the
  // data checked so far is enough.
  if (mine.Size() == 0 || theirs.Size() == 0) return true;
  const bool cylindrical = IsCylindricalPad();
  if (cylindrical != other->IsCylindricalPad())
    return fail("mismatch in pad/pocket IsCylindricalPad value");
  // The diameters and the axis have a meaning for cylindrical pads only. Both sides are known to
  // agree on that point by now, so testing one is sufficient.
  if (!cylindrical) return true;
  const double t = GetFactory()->GetTolerance().GetResolution();
  if (!KyrGMTessformMathUtilities::AreSameAngle(GetCylindricalPadMinDiameter(),
                                                other->GetCylindricalPadMinDiameter(), nullptr, &t))
    return fail("mismatch in GetCylindricalPadMinDiameter");
  if (!KyrGMTessformMathUtilities::AreSameAngle(GetCylindricalPadMaxDiameter(),
                                                other->GetCylindricalPadMaxDiameter(), nullptr, &t))
    return fail("mismatch in GetCylindricalPadMaxDiameter");
  KyrMathLine axis, otherAxis;
  bool ambiguous = false, otherAmbiguous = false;
  GetCylindricalPadAxis(axis, ambiguous);
  other->GetCylindricalPadAxis(otherAxis, otherAmbiguous);
  const KyrMathVector direction = axis.GetDirection().GetVector();
  const KyrMathVector otherDirection = otherAxis.GetDirection().GetVector();
  // The comparison is stricter than "same line": the origins must coincide within the resolution,
  // so two origins 10 apart along one axis are a mismatch. Directions are compared as points, so
  // (0,0,1) and (0,0,-1), which are 2 apart, differ as well.
  if (!KyrGMTessformMathUtilities::AreSamePoint(axis.GetOrigin(), otherAxis.GetOrigin(), nullptr,
                                                &t) ||
      !KyrGMTessformMathUtilities::AreSamePoint(
          KyrMathPoint(direction.GetX(), direction.GetY(), direction.GetZ()),
          KyrMathPoint(otherDirection.GetX(), otherDirection.GetY(), otherDirection.GetZ()),
          nullptr, &t) ||
      ambiguous != otherAmbiguous)
    return fail("mismatch in GetCylindricalPadAxis");
  return true;
}

// Asks the general extrusion helper, so unlike GetCylindricalPadDepth it is not tied to the
// cylindrical one.
double KyrPadPocketManifoldAttribute::GetDepth() {
  return KyrAskUtilities(extrusionUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetLength(); });
}
double KyrPadPocketManifoldAttribute::GetCylindricalPadDepth() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetLength(); });
}
// The same helper call gives both diameters; its argument picks the smallest with false and, in
// GetCylindricalPadMaxDiameter, the largest with true.
double KyrPadPocketManifoldAttribute::GetCylindricalPadMinDiameter() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetDiameter(false); });
}
double KyrPadPocketManifoldAttribute::GetCylindricalPadMaxDiameter() {
  return KyrAskUtilities(cylindricalUtilities_, 0.0, __FILE__, __LINE__,
                         [](auto& utilities) { return utilities.GetDiameter(true); });
}
void KyrPadPocketManifoldAttribute::GetCylindricalPadAxis(KyrMathLine& axis, bool& ambiguous) {
  // The axis counts as ambiguous when the feature has no end manifolds. This is set before the
  // helper is asked and does not depend on its answer.
  ambiguous = ends_.Size() == 0;
  KyrAskUtilities(cylindricalUtilities_, __FILE__, __LINE__,
                  [&](auto& utilities) { axis = utilities.GetRawAxis(); });
}

// A pad is cylindrical when its extrusion manifolds all lie on cylinders around one line. The
// first cylinder found gives the reference point and direction, and each later one is tested
// against it. Radii are not compared, so coaxial cylinders of different sizes pass, which is why
// there is both a smallest and a largest diameter.
bool KyrPadPocketManifoldAttribute::IsCylindricalPad() {
  if (legacyType_ != 1) return false;
  KyrListPtrKyrCellManifold extrusions;
  GetExtrManifolds(extrusions);
  if (extrusions.Size() == 0) return false;
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrGMTessformUtilities::GetDeclManifolds(extrusions, declaratives);
  if (declaratives.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return true;
  }
  bool first = true;
  KyrMathPoint p0;
  KyrMathVector w0;
  for (KyrDeclarativeManifold* declarative : declaratives) {
    // A cell manifold without declarative manifold cannot be shown to lie on a cylinder.
    if (!declarative) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(*declarative, faces);
    // One face stands for the whole declarative manifold, and lists count from 1. Without faces
    // the pointer is null, and the test below stops before the analyzer is asked anything.
    KyrFace* face = faces.Size() > 0 ? faces[1] : nullptr;
    KyrFaceAnalyzerImpl analyzer(configuration_, face, 1, nullptr);
    KyrMathPoint p;
    KyrMathVector w;
    double radius = 0.0;
    // A return value of 0 means that the face is cylindrical, with a point of its axis in p and
    // the direction in w. A single face of another shape settles the answer.
    if (!face || analyzer.IsCylindrical(p, w, radius, nullptr, nullptr, nullptr, nullptr) != 0)
      return false;
    if (first) {
      p0 = p;
      w0 = w;
      first = false;
      continue;
    }
    // Parallel directions are not enough, as two separate holes have them too. With a first axis
    // through (0,0,0) along z, a second point (0,0,7) gives an offset parallel to the axis and
    // passes, while (1,0,7) gives one that is not and fails.
    const KyrMathVector offset = p - p0;
    if (!KyrMathIsParallel(w, w0)) return false;
    // A point on the first axis itself is on the same line.
    if (offset.Norm() > 0.0 && !KyrMathIsParallel(offset, w0)) return false;
  }
  return true;
}

// The navigator is made from the live body and the group; the top data is not used.
KyrCellManifoldGroupNavigator* KyrPadPocketManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldPadPocketNavigator(liveBody, group);
}
