/*
 * Extends the extrusion attribute with what tells pads from pockets: two type numbers, a
 * constant-draft flag and an angle in radians. The base class does its share first in streaming,
 * dumping and comparing, then this class adds its own fields. The stream version decides whether
 * the newer type number is in a record and also which type number two attributes are compared by,
 * so the limits in Stream, UnStream and ComparedPadPocketType have to stay in step. Blindness is
 * not stored but worked out from the exit faces.
 */
#include "KyrPadPocketManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include <cmath>

#include "KyrCellManifoldPadPocketNavigator.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPadPocketManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrPadPocketManifoldAttribute";
constexpr double kPi = 3.14159265358979323846;
}  // namespace

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrCellManifold& extrusions, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& ends, const KyrListPtrKyrCellManifold& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {}

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrFace& extrusions, const KyrListPtrKyrFace& supports,
    const KyrListPtrKyrFace& ends, const KyrListPtrKyrFace& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {}

// Only this constructor takes a pad/pocket type; the others leave padPocketType_ at its initial
// value. CreateImageThroughJournal builds its result here.
KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute(
    KyrSoftwareConfiguration* configuration, int padPocketType, const KyrMathVector& direction,
    const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, prototypes, supports, supportDressUps,
                                    ends, endDressUps, exits, kName),
      padPocketType_(padPocketType) {}

KyrPadPocketManifoldAttribute::KyrPadPocketManifoldAttribute()
    : KyrExtrusionManifoldAttribute(kName) {}

KyrPadPocketManifoldAttribute::~KyrPadPocketManifoldAttribute() = default;

const KyrOrxAttrId& KyrPadPocketManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrPadPocketManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

// Fetches the exit faces on each call; no exit face means blind, one or more means not.
bool KyrPadPocketManifoldAttribute::IsBlind() const {
  KyrListPtrKyrFace exits;
  GetExits(exits);
  return exits.Size() == 0;
}

void KyrPadPocketManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  // A version of zero or less ends the record after the base part. UnStream makes the same test,
  // so it does not look for a header that was not written.
  if (streamVersion_ <= 0) return;
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(static_cast<short>(legacyType_), "");
  // Versions 12 and later carry the newer type number. It lies between the legacy type and the
  // draft flag, so UnStream must apply the same limit: reading it from a version 11 record would
  // take the bytes of another field for a type.
  if (streamVersion_ > 11) stream.WriteShort(static_cast<short>(padPocketType_), "");
  stream.WriteBoolean(constantDrafted_, "");
  stream.WriteDouble(angle_, "");
  stream.CloseWriteStreamHeader();
}

void KyrPadPocketManifoldAttribute::UnStream(KyrOrxStream& stream) {
  // The base part stands first in the record and must be consumed before the header is opened.
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ <= 0) return;
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short legacy = 0;
  stream.ReadShort(legacy, "");
  legacyType_ = legacy;
  // Below version 12 padPocketType_ keeps its former value, which is why ComparedPadPocketType
  // turns to the legacy type there.
  if (streamVersion_ > 11) {
    short type = 0;
    stream.ReadShort(type, "");
    padPocketType_ = type;
  }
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
  auto* clone = new KyrPadPocketManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  clone->legacyType_ = legacyType_;
  clone->padPocketType_ = padPocketType_;
  clone->constantDrafted_ = constantDrafted_;
  clone->angle_ = angle_;
  CloneData(manager, *clone);
  return clone;
}

// The group arguments are not used: only the manager matters, as the source of the journal. The
// new attribute comes back through result.
long KyrPadPocketManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                         KyrCellManifoldGroup*,
                                                         KyrCellManifoldsManager* manager,
                                                         KyrManifoldAttribute*& result) {
  result = CreateImageThroughJournal(JournalOf(manager));
  return 0;
}

KyrPadPocketManifoldAttribute* KyrPadPocketManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  KyrListPtrKyrPrototypeExtrusion prototypes;
  KyrListPtrKyrCellManifold supports, supportDressUps, ends, endDressUps, exits;
  ImageThroughJournal(journal, prototypes, supports, supportDressUps, ends, endDressUps, exits);
  auto* image =
      new KyrPadPocketManifoldAttribute(configuration_, padPocketType_, direction_, prototypes,
                                        supports, supportDressUps, ends, endDressUps, exits);
  if (!image) {
    // The prototypes were made for the image, which would have owned them; without an image they
    // have to be deleted here. The supports, ends and exits are only pointers to manifolds and are
    // left alone.
    for (KyrPrototypeExtrusion* prototype : prototypes) delete prototype;
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  return image;
}

void KyrPadPocketManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  static const char* const kLegacy[] = {"Unknown",           "Pad",
                                        "Blind Pocket",      "Through Pocket",
                                        "Blind Open Pocket", "Through Open Pocket"};
  // The range test keeps the index inside the six names; a number outside 0 to 5 prints no legacy
  // line.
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
  if (padPocketType_ == 2)
    out << (HasOpenWall() ? "\n      HasOpenWall: TRUE" : "\n      HasOpenWall: FALSE");
  // The cylindrical pad lines need the feature's measures; a pad that is not one (legacy type
  // other than 1) writes none.
  if (legacyType_ == 1) KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::Dump (cylindrical pad)");
  // The angle is held in radians and printed in degrees: 0.0873 comes out as about 5. The local
  // extrusion lines below print the same angle_ field.
  if (constantDrafted_)
    out << "\n      _IsConstantDrafted: TRUE"
        << "\n      _DraftAngle       =" << angle_ * 180.0 / kPi << " deg";
  if (IsLocalExtrusion())
    out << "\n      Is a local extrusion"
        << "\n      Local Angle for extrusion =" << angle_ * 180.0 / kPi << " deg";
}

// Gives older and newer attributes a type that can be compared. From version 12 the stored number
// counts; before that legacy type 1 gives 1 and anything higher gives 2. An attribute of version
// 11 with legacy type 3 therefore yields 2 and agrees with a version 12 one whose padPocketType_
// is 2. Legacy types of 0 or less fall back on the stored number.
int KyrPadPocketManifoldAttribute::ComparedPadPocketType() const {
  if (streamVersion_ >= 12) return padPocketType_;
  if (legacyType_ == 1) return 1;
  if (legacyType_ > 1) return 2;
  return padPocketType_;
}

bool KyrPadPocketManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& otherAttribute,
                                                   KyrGeoFactory* factoryArgument) {
  if (!KyrExtrusionManifoldAttribute::IsEquivalentTo(otherAttribute, factoryArgument)) return false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (!GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* other = const_cast<KyrManifoldAttribute&>(otherAttribute).GetAsPadPocketManifoldAttribute();
  // Writes the reason and yields false, so that a check can report and return in one statement.
  auto fail = [&](const char* what) {
    out << "Bodies Mapping Error : " << what << "\n";
    return false;
  };
  if (!other) return fail("Attribute is not a KyrPadPocketManifoldAttribute");
  if (legacyType_ != other->legacyType_) return fail("mismatch in LEGACY pad/pocket type");
  if (ComparedPadPocketType() != other->ComparedPadPocketType())
    return fail("mismatch in pad/pocket type");
  if (IsBlind() != other->IsBlind()) return fail("mismatch in pad/pocket IsBlind value");
  if (HasOpenWall() != other->HasOpenWall())
    return fail("mismatch in pad/pocket HasOpenWall value");
  // Both sides must be of version 14 or later, since UnStream does not take the draft data from
  // older records.
  if (streamVersion_ > 13 && other->streamVersion_ > 13) {
    if (constantDrafted_ != other->constantDrafted_)
      return fail("mismatch in pad/pocket IsConstantDrafted value");
    // The tolerance is half a degree, about 0.0087 radians: 5 and 5.4 degrees agree, 5 and 5.6 do
    // not. An angle_ of magnitude 100 or more is not compared at all.
    if (std::fabs(angle_) < 100.0 && std::fabs(angle_ - other->angle_) > kPi / 180.0 * 0.5)
      return fail("mismatch in pad/pocket Angle value");
  }
  KyrListPtrKyrCellManifold mine, theirs;
  GetExtrManifolds(mine);
  other->GetExtrManifolds(theirs);
  // With no extrusion manifolds on one side there is nothing to test for a cylinder, so the checks
  // passed so far decide.
  if (mine.Size() == 0 || theirs.Size() == 0) return true;
  const bool cylindrical = IsCylindricalPad();
  if (cylindrical != other->IsCylindricalPad())
    return fail("mismatch in pad/pocket IsCylindricalPad value");
  // The legacy types are equal by now, so for any type but 1 both sides answered false and the
  // comparison ends here.
  if (!cylindrical) return true;
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::IsEquivalentTo (cylindrical pads)");
}

double KyrPadPocketManifoldAttribute::GetDepth() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::GetDepth");
}
double KyrPadPocketManifoldAttribute::GetCylindricalPadDepth() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::GetCylindricalPadDepth");
}
double KyrPadPocketManifoldAttribute::GetCylindricalPadMinDiameter() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::GetCylindricalPadMinDiameter");
}
double KyrPadPocketManifoldAttribute::GetCylindricalPadMaxDiameter() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::GetCylindricalPadMaxDiameter");
}
void KyrPadPocketManifoldAttribute::GetCylindricalPadAxis(KyrMathLine&, bool& ambiguous) {
  ambiguous = ends_.Size() == 0;
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::GetCylindricalPadAxis");
}

bool KyrPadPocketManifoldAttribute::IsCylindricalPad() {
  // A legacy type other than 1 is settled before the manifolds are fetched.
  if (legacyType_ != 1) return false;
  KyrListPtrKyrCellManifold extrusions;
  GetExtrManifolds(extrusions);
  if (extrusions.Size() == 0) return false;
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::IsCylindricalPad (coaxial cylinders)");
}

KyrCellManifoldGroupNavigator* KyrPadPocketManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  // The top data argument is not used; the navigator is made from the live body and the group
  // alone.
  return KyrCreateCellManifoldPadPocketNavigator(liveBody, group);
}
