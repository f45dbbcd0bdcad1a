/*
 * Extends a volatile draft group attribute with an optional mirror plane and keeps that plane
 * through cloning, moving, writing and reading. The flag hasMirrorPlane_ governs the plane:
 * moving, cloning, printing and writing test it first, so the stored plane means nothing while the
 * flag is 0. Write and Read form a pair that must agree field by field, each starting with the
 * base class's part. The carrying hooks need nothing from the carrier: they do nothing, return a
 * fixed status, or gather the sons into one list.
 */
#include "KyrThinWallDraftGroupManifoldAttribute.h"

#include "KyrCellManifoldThinWallDraftGroupNavigator.h"
#include "KyrError.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrThinWallDraftGroupManifoldAttribute,
                                  KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrVolatileDraftGroupManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrThinWallDraftGroupManifoldAttribute";

void WriteCoordinates(KyrOrxStream& stream, double x, double y, double z) {
  stream.WriteDouble(x, "");
  stream.WriteDouble(y, "");
  stream.WriteDouble(z, "");
}
}  // namespace

KyrThinWallDraftGroupManifoldAttribute::KyrThinWallDraftGroupManifoldAttribute()
    : KyrVolatileDraftGroupManifoldAttribute(kName) {}

// Sets the flag together with the plane; a plane stored without its flag would be ignored by the
// other methods.
KyrThinWallDraftGroupManifoldAttribute::KyrThinWallDraftGroupManifoldAttribute(
    const KyrMathPlane& mirror)
    : KyrVolatileDraftGroupManifoldAttribute(kName), hasMirrorPlane_(1), mirrorPlane_(mirror) {}

// The base is built from the kind's name and everything else is left to the assignment, so the
// list of copied fields lives in operator= alone and a new field has to be added there.
KyrThinWallDraftGroupManifoldAttribute::KyrThinWallDraftGroupManifoldAttribute(
    const KyrThinWallDraftGroupManifoldAttribute& other)
    : KyrVolatileDraftGroupManifoldAttribute(kName) {
  *this = other;
}

KyrThinWallDraftGroupManifoldAttribute& KyrThinWallDraftGroupManifoldAttribute::operator=(
    const KyrThinWallDraftGroupManifoldAttribute& other) {
  KyrVolatileDraftGroupManifoldAttribute::operator=(other);
  thinWallVersion_ = other.thinWallVersion_;
  hasMirrorPlane_ = other.hasMirrorPlane_;
  mirrorPlane_ = other.mirrorPlane_;
  neutralSurfaceBody_ = other.neutralSurfaceBody_;
  return *this;
}

KyrThinWallDraftGroupManifoldAttribute::~KyrThinWallDraftGroupManifoldAttribute() {
  neutralSurfaceBody_ = nullptr;
}

short KyrThinWallDraftGroupManifoldAttribute::HasMirrorPlane(KyrMathPlane* plane) const {
  // A caller's plane is overwritten in both cases: without mirror plane it receives a default one,
  // so the returned flag must be checked before using it. Passing null asks for the flag only.
  if (plane) *plane = hasMirrorPlane_ ? mirrorPlane_ : KyrMathPlane();
  return hasMirrorPlane_;
}

KyrManifoldAttribute* KyrThinWallDraftGroupManifoldAttribute::Clone(KyrCloneManager&) {
  // Builds the copy through the constructors instead of the copy constructor, so the mirror plane
  // is the one thing handed over.
  if (hasMirrorPlane_) return new KyrThinWallDraftGroupManifoldAttribute(mirrorPlane_);
  return new KyrThinWallDraftGroupManifoldAttribute;
}

long KyrThinWallDraftGroupManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                  KyrCellManifoldGroup*,
                                                                  KyrCellManifoldsManager*,
                                                                  KyrManifoldAttribute*& result) {
  // The plane is passed on as it stands, with no transformation; Move3D is where it gets moved.
  result = hasMirrorPlane_ ? new KyrThinWallDraftGroupManifoldAttribute(mirrorPlane_)
                           : new KyrThinWallDraftGroupManifoldAttribute;
  if (!result) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return 0;
}

void KyrThinWallDraftGroupManifoldAttribute::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation* transformation = manager.GetMathTransformation();
  // Having no mirror plane or no transformation is a normal case that leaves the attribute as it
  // is.
  if (!hasMirrorPlane_ || !transformation) return;
  const KyrMathPoint origin = (*transformation) * mirrorPlane_.GetOrigin();
  const KyrMathDirection& n = mirrorPlane_.GetNormal();
  // The origin is transformed as a point and the normal as a vector, so a translation shifts the
  // first and not the second. Moving by (0, 0, 5) takes origin (1, 2, 3) to (1, 2, 8) and leaves
  // normal (0, 0, 1) unchanged. Both results are computed before Set replaces the plane they are
  // read from.
  const KyrMathVector normal = (*transformation) * KyrMathVector(n.GetX(), n.GetY(), n.GetZ());
  mirrorPlane_.Set(origin, KyrMathDirection(normal.GetX(), normal.GetY(), normal.GetZ()));
}

bool KyrThinWallDraftGroupManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                            KyrGeoFactory* factory) {
  return IsEquivalentKind(other, factory, "KyrThinWallDraftGroupManifoldAttribute");
}

bool KyrThinWallDraftGroupManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  // The test takes two steps because the thin wall form is reached through the volatile draft
  // form. Null at either step gives false, so another kind of volatile draft group does not match.
  KyrVolatileDraftGroupManifoldAttribute* asVolatile =
      other.GetAsVolatileDraftGroupManifoldAttribute();
  return asVolatile && asVolatile->GetAsThinWallDraftGroupManifoldAttribute();
}

void KyrThinWallDraftGroupManifoldAttribute::Dump(KyrOrxOutput& out) const {
  // Calls the root attribute's Dump directly, so nothing printed by the volatile draft class in
  // between appears here.
  KyrManifoldAttribute::Dump(out);
  out << "\n" << "|-> KyrThinWallDraftGroupManifoldAttribute" << "\n";
  out << "  _HasMirrorPlane = " << hasMirrorPlane_ << "\n";
  if (!hasMirrorPlane_) return;
  const KyrMathPoint& o = mirrorPlane_.GetOrigin();
  const KyrMathDirection& n = mirrorPlane_.GetNormal();
  out << "  _MirrorPlane = (" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ") ("
      << n.GetX() << ", " << n.GetY() << ", " << n.GetZ() << ")" << "\n";
}

KyrCellManifoldGroupNavigator* KyrThinWallDraftGroupManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldThinWallDraftGroupNavigator(liveBody, group);
}

// Thin wall groups ask for no extra son groups, so the list of son images is left as received.
void KyrThinWallDraftGroupManifoldAttribute::ComputeSpecificTreatment(
    KyrCellManifoldGroup*, KyrCellManifoldGroupCarrier*, KyrListPtrKyrCellManifoldGroup&) {}

void KyrThinWallDraftGroupManifoldAttribute::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupCarrier*, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  // All sons go into a single list, whatever the groups: three sons give one list of three, and no
  // sons still give one empty list. The new list is left in organisedSons and not released here.
  organisedSons.Append(new KyrListPtrKyrCellManifoldGroup(sons));
}

long KyrThinWallDraftGroupManifoldAttribute::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifold&,
    const KyrListValShort*, KyrCellManifoldGroupCarrier*, KyrCellManifoldGroupLayer*,
    KyrListPtrListPOfKyrCellManifold&, KyrListPtrOf<KyrListValShort>&) {
  // Reports success without filling the organised lists, so the caller gets no grouping from this
  // kind.
  return 0;
}

long KyrThinWallDraftGroupManifoldAttribute::ManageContextImages(
    const KyrListPtrKyrCellManifoldGroup&, KyrCellManifoldGroupCarrier*,
    KyrListPtrKyrCellManifold&, KyrListValShort&, bool&, bool&) {
  // Always the failure status, with the lists and both flags left as the caller set them.
  return static_cast<long>(0x80004005L);
}

void KyrThinWallDraftGroupManifoldAttribute::Write(KyrOrxStream& stream) const {
  KyrVolatileDraftGroupManifoldAttribute::Write(stream);
  stream.WriteShort(thinWallVersion_, "_TWDGStreamVersion");
  // The flag tells the reader whether six doubles follow, origin first and then normal; with 0 the
  // record ends here.
  stream.WriteShort(hasMirrorPlane_, "");
  if (!hasMirrorPlane_) return;
  const KyrMathPoint& o = mirrorPlane_.GetOrigin();
  const KyrMathDirection& n = mirrorPlane_.GetNormal();
  WriteCoordinates(stream, o.GetX(), o.GetY(), o.GetZ());
  WriteCoordinates(stream, n.GetX(), n.GetY(), n.GetZ());
}

void KyrThinWallDraftGroupManifoldAttribute::Read(KyrOrxStream& stream) {
  KyrVolatileDraftGroupManifoldAttribute::Read(stream);
  // Starts from a value outside the accepted range, so a read that left it untouched would not
  // pass for a valid version.
  short version = -1;
  stream.ReadShort(version, "_TWDGStreamVersion");
  // The unsigned cast lets one comparison catch negative values as well: -1 becomes 65535, so only
  // 0 and 1 avoid the call.
  if (static_cast<unsigned short>(version) > 1) KyrOrxnull(__FILE__, __LINE__);
  thinWallVersion_ = version;
  stream.ReadShort(hasMirrorPlane_, "");
  if (!hasMirrorPlane_) return;
  double c[6] = {0, 0, 0, 0, 0, 0};
  // Fills c in the order Write used: c[0] to c[2] are the origin and c[3] to c[5] the normal.
  for (double& value : c) stream.ReadDouble(value, "");
  mirrorPlane_ = KyrMathPlane(KyrMathPoint(c[0], c[1], c[2]), KyrMathDirection(c[3], c[4], c[5]));
}
