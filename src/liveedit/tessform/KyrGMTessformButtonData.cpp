#include "KyrGMTessformButtonData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrAttrIdSecuring.h"
#include "KyrButtonManifold.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformButtonContents.h"
#include "KyrGMTessformButtonIO.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTolerance.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMTessformButtonData, kyrorxPoolTEMP, 3)

namespace {
constexpr short kRecordVersion = 2;
constexpr const char* kSource = "PersistentCell/KyrGMTessformButtonData";

KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // stays until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

[[noreturn]] void Fail(int line) { KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line)); }

std::vector<int> Sorted(const KyrRawCollint& values) {
  std::vector<int> sorted;
  for (int i = 1; i <= values.Size(); ++i) sorted.push_back(values[i]);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

bool SameLength(double a, double b, double resolution) {
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * relative + resolution;
}
}  // namespace

double KyrGMTessformButtonHeight(const KyrMathPoint& sphereCenter, double sphereRadius,
                                 const KyrMathPoint& edgeCenter, KyrGMTessformButtonSide side) {
  const double height = std::fabs(sphereRadius - (sphereCenter - edgeCenter).Norm());
  return side == KyrGMTessformInnerButtonSide ? -height : height;
}

// ---- Construction and identity.

KyrGMTessformButtonData::KyrGMTessformButtonData()
    : KyrGMTessformButtonNavigatorInterface("KyrGMTessformButtonData") {}

KyrGMTessformButtonData::KyrGMTessformButtonData(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& cellManifolds,
    const KyrRawCollint& roles, KyrGMTessformButtonType type, KyrGMTessformButtonSide side,
    const KyrMathPoint& sphereCenter, double sphereRadius, const KyrMathPoint& edgeCenter,
    double edgeRadius, const KyrMathPlane& edgePlane)
    : KyrGMTessformButtonData() {
  liveBody_ = liveBody;
  for (int i = 1; i <= cellManifolds.Size(); ++i) cellManifolds_.Append(cellManifolds[i]);
  roles_ = roles;
  type_ = type;
  side_ = side;
  sphereCenter_ = sphereCenter;
  sphereRadius_ = sphereRadius;
  edgeCenter_ = edgeCenter;
  edgeRadius_ = edgeRadius;
  edgePlane_ = edgePlane;
}

KyrGMTessformButtonData::KyrGMTessformButtonData(KyrGMTessformButtonData* other)
    : KyrGMTessformButtonData() {
  if (!other) Fail(__LINE__);
  liveBody_ = other->GetLiveBody();
  other->GetAllCellManifolds(cellManifolds_);
  roles_ = other->roles_;
  type_ = other->GetButtonType();
  side_ = other->GetButtonSide();
  other->GetSphereCenter(sphereCenter_);
  sphereRadius_ = other->GetSphereRadius();
  other->GetCircularEdgeCenter(edgeCenter_);
  edgeRadius_ = other->GetCircularEdgeRadius();
  other->GetCircularEdgePlane(edgePlane_);
}

KyrGMTessformButtonData::~KyrGMTessformButtonData() { liveBody_ = nullptr; }

KyrGMTessformButtonData* KyrCreateGMTessformButtonData(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& cellManifolds,
    const KyrRawCollint& roles, KyrGMTessformButtonType type, KyrGMTessformButtonSide side,
    const KyrMathPoint& sphereCenter, double sphereRadius, const KyrMathPoint& edgeCenter,
    double edgeRadius, const KyrMathPlane& edgePlane) {
  return new KyrGMTessformButtonData(liveBody, cellManifolds, roles, type, side, sphereCenter,
                                     sphereRadius, edgeCenter, edgeRadius, edgePlane);
}

short KyrGMTessformButtonData::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), "KyrGMTessformButtonData",
                                       "Orx_DRep_Navigator", "KyrManifoldNavigator",
                                       &KyrGMTessformButtonData::CreateAttribute, gDefinition);
}

// The identifier is secured when the library is loaded.
namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGMTessformButtonData::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrGMTessformButtonData::GetId() { return Id(); }
const KyrOrxAttributeDef* KyrGMTessformButtonData::GetAttributeDef() { return gDefinition; }
KyrOrxAttribute* KyrGMTessformButtonData::CreateAttribute() { return new KyrGMTessformButtonData; }
const KyrOrxAttrId& KyrGMTessformButtonData::GetOrxAttrId() const { return Id(); }
const KyrOrxAttributeDef* KyrGMTessformButtonData::GetAttributeDefinition() const {
  return gDefinition;
}

// ---- Record and dump.

void KyrGMTessformButtonData::Stream(KyrOrxStream& stream, KyrGeoFactory*) const {
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCellManifoldList(cellManifolds_, stream);
  KyrtfoBodyUtil::StreamListOfInt(roles_, stream);
  stream.WriteLong(static_cast<int32_t>(type_), "");
  KyrGMTessformButtonIO::WritePoint(sphereCenter_, stream);
  stream.WriteDouble(sphereRadius_, "");
  stream.WriteDouble(edgeRadius_, "");
  KyrGMTessformButtonIO::WritePlane(edgePlane_, stream);
  KyrGMTessformButtonIO::WritePoint(edgeCenter_, stream);
  stream.WriteShort(static_cast<short>(side_), "");
}

void KyrGMTessformButtonData::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = 1;
  stream.ReadShort(version, "iVersion");
  liveBody_ = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  KyrtfoBodyUtil::UnStreamCellManifoldList(cellManifolds_, stream, factory);
  KyrtfoBodyUtil::UnStreamListOfInt(roles_, stream);
  int32_t type = 0;
  stream.ReadLong(type, "");
  type_ = static_cast<KyrGMTessformButtonType>(type);
  KyrGMTessformButtonIO::ReadPoint(sphereCenter_, stream);
  stream.ReadDouble(sphereRadius_, "");
  stream.ReadDouble(edgeRadius_, "");
  KyrGMTessformButtonIO::ReadPlane(edgePlane_, stream);
  KyrGMTessformButtonIO::ReadPoint(edgeCenter_, stream);
  short side = 0;
  stream.ReadShort(side, "");
  side_ = static_cast<KyrGMTessformButtonSide>(side);
}

void KyrGMTessformButtonData::Dump(KyrOrxOutput& out) const {
  out << "# --------------------------"
      << "\n";
  out << "#      ButtonData      "
      << "\n";
  if (type_ == KyrGMTessformCircularButton)
    out << "# Button Type : CircularButton"
        << "\n";
  out << "# Number of CellManifolds :" << cellManifolds_.Size() << "\n";
  out << "# Tag CM + Type :"
      << "\n";
  for (int i = 1; i <= cellManifolds_.Size(); ++i) {
    KyrCellManifold* manifold = cellManifolds_[i];
    const KyrOrxObject* impl = manifold ? manifold->GetBoundImplementation() : nullptr;
    if (!impl) Fail(__LINE__);
    const int role = i <= roles_.Size() ? roles_[i] : 0;
    out << "# " << static_cast<unsigned long>(impl->GetTag())
        << (role == KyrGMTessformButtonTop      ? " + Top"
            : role == KyrGMTessformButtonBottom ? " + Bottom"
                                                : " + UnknownType")
        << "\n";
  }
  out << "# Sphere Center   :"
      << "\n";
  KyrGMTessformButtonIO::DumpPoint(sphereCenter_, out);
  out << "# Sphere Radius :" << sphereRadius_ << "\n";
  out << "# Edge Radius   :" << edgeRadius_ << "\n";
  out << (side_ == KyrGMTessformInnerButtonSide   ? "# ButtonSide    : Inner"
          : side_ == KyrGMTessformOuterButtonSide ? "# ButtonSide    : Outer"
                                                  : "# ButtonSide    : Unknown")
      << "\n";
  out << "# Edge Plane    :"
      << "\n";
  KyrGMTessformButtonIO::DumpPlane(edgePlane_, out);
  out << "# Edge Center   :"
      << "\n";
  KyrGMTessformButtonIO::DumpPoint(edgeCenter_, out);
  out << "# --------------------------"
      << "\n";
}

// ---- Queries.

long KyrGMTessformButtonData::GetCells(KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold manifolds;
  GetAllCellManifolds(manifolds);
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  return 0;
}

void KyrGMTessformButtonData::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  for (int i = 1; i <= cellManifolds_.Size(); ++i) manifolds.Append(cellManifolds_[i]);
}

void KyrGMTessformButtonData::GetAllCellManifoldTypes(KyrRawCollint& roles) { roles = roles_; }

void KyrGMTessformButtonData::GetCellManifoldsOfRole(int role,
                                                     KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (cellManifolds_.Size() != roles_.Size()) Fail(__LINE__);
  for (int i = 1; i <= cellManifolds_.Size(); ++i) {
    if (!cellManifolds_[i]) Fail(__LINE__);
    if (roles_[i] == role) manifolds.Append(cellManifolds_[i]);
  }
}

void KyrGMTessformButtonData::GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  GetCellManifoldsOfRole(KyrGMTessformButtonTop, manifolds);
}

void KyrGMTessformButtonData::GetSupportCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  GetCellManifoldsOfRole(KyrGMTessformButtonBottom, manifolds);
}

double KyrGMTessformButtonData::GetButtonHeight() {
  return KyrGMTessformButtonHeight(sphereCenter_, sphereRadius_, edgeCenter_, side_);
}

bool KyrGMTessformButtonData::Contains(KyrCellManifold* manifold) {
  return KyrButtonContains(*this, manifold);
}

bool KyrGMTessformButtonData::Contains(KyrFace* face) { return KyrButtonContains(*this, face); }

bool KyrGMTessformButtonData::IsEquivalentTo(KyrGMTessformButtonNavigatorInterface* other,
                                             KyrGeoFactory* factory) {
  if (!factory) Fail(__LINE__);
  KyrGMTessformButtonData* data = other ? other->GetAsButtonData() : nullptr;
  if (!data) return false;
  const double resolution = factory->GetTolerance().GetResolution();
  KyrMathPoint sphereCenter, edgeCenter;
  KyrMathPlane plane;
  data->GetSphereCenter(sphereCenter);
  data->GetCircularEdgeCenter(edgeCenter);
  data->GetCircularEdgePlane(plane);
  KyrListPtrKyrCellManifold mine, theirs;
  GetAllCellManifolds(mine);
  data->GetAllCellManifolds(theirs);
  KyrRawCollint theirRoles;
  data->GetAllCellManifoldTypes(theirRoles);
  return KyrGMTessformMathUtilities::AreSamePoint(sphereCenter_, sphereCenter, nullptr,
                                                  &resolution) &&
         SameLength(sphereRadius_, data->GetSphereRadius(), resolution) &&
         KyrGMTessformMathUtilities::AreConfusedMathPlane(edgePlane_, plane, resolution) &&
         KyrGMTessformMathUtilities::AreSamePoint(edgeCenter_, edgeCenter, nullptr, &resolution) &&
         SameLength(edgeRadius_, data->GetCircularEdgeRadius(), resolution) &&
         side_ == data->GetButtonSide() && type_ == data->GetButtonType() &&
         KyrGMTessformUtilities::AreSameLists(mine, theirs) && Sorted(roles_) == Sorted(theirRoles);
}

// ---- Making a button manifold.

KyrButtonManifold* KyrGMTessformButtonData::CreateButtonManifoldFromData(KyrLiveBody* liveBody) {
  KyrButtonManifold* button = liveBody ? liveBody->CreateButtonManifold() : nullptr;
  if (!button) Fail(__LINE__);
  KyrListPtrKyrCellManifold tops, supports;
  GetTopCellManifoldList(tops);
  GetSupportCellManifoldList(supports);
  button->Init(tops, supports, sphereCenter_, sphereRadius_, type_, side_, edgeCenter_, edgeRadius_,
               edgePlane_);
  return button;
}

void KyrGMTessformButtonData::ResetData() {
  liveBody_ = nullptr;
  cellManifolds_.RemoveAll();
  roles_.RemoveAll();
  sphereRadius_ = 0.0;
  edgeRadius_ = 0.0;
  type_ = static_cast<KyrGMTessformButtonType>(0);
}
