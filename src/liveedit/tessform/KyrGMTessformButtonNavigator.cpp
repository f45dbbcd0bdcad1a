#include "KyrGMTessformButtonNavigator.h"

#include "KyrAttrIdSecuring.h"
#include "KyrButtonManifold.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformButtonContents.h"
#include "KyrGMTessformButtonData.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMTessformButtonNavigator, kyrorxPoolTEMP, 3)

namespace {
constexpr short kRecordVersion = 1;
constexpr const char* kSource = "PersistentCell/KyrGMTessformButtonNavigator";

KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // stays until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

[[noreturn]] void Fail(int line) { KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line)); }
}  // namespace

// ---- Construction and identity.

KyrGMTessformButtonNavigator::KyrGMTessformButtonNavigator()
    : KyrGMTessformButtonNavigatorInterface("KyrGMTessformButtonNavigator") {}

KyrGMTessformButtonNavigator::KyrGMTessformButtonNavigator(KyrLiveBody* liveBody,
                                                           KyrButtonManifold* button)
    : KyrGMTessformButtonNavigator() {
  liveBody_ = liveBody;
  button_ = button;
}

KyrGMTessformButtonNavigator::KyrGMTessformButtonNavigator(KyrGMTessformButtonNavigator* other)
    : KyrGMTessformButtonNavigator() {
  if (!other) Fail(__LINE__);
  liveBody_ = other->liveBody_;
  button_ = other->button_;
}

KyrGMTessformButtonNavigator::~KyrGMTessformButtonNavigator() {
  liveBody_ = nullptr;
  button_ = nullptr;
}

KyrGMTessformButtonNavigator* KyrCreateGMTessformButtonNavigator(KyrLiveBody* liveBody,
                                                                 KyrButtonManifold* button) {
  return new KyrGMTessformButtonNavigator(liveBody, button);
}

short KyrGMTessformButtonNavigator::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), "KyrGMTessformButtonNavigator",
                                       "Orx_DRep_Navigator", "KyrManifoldNavigator",
                                       &KyrGMTessformButtonNavigator::CreateAttribute, gDefinition);
}

// The identifier is secured when the library is loaded.
namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMTessformButtonNavigator::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrGMTessformButtonNavigator::GetId() { return Id(); }
const KyrOrxAttributeDef* KyrGMTessformButtonNavigator::GetAttributeDef() { return gDefinition; }
KyrOrxAttribute* KyrGMTessformButtonNavigator::CreateAttribute() {
  return new KyrGMTessformButtonNavigator;
}
const KyrOrxAttrId& KyrGMTessformButtonNavigator::GetOrxAttrId() const { return Id(); }
const KyrOrxAttributeDef* KyrGMTessformButtonNavigator::GetAttributeDefinition() const {
  return gDefinition;
}

// ---- Record and dump.

void KyrGMTessformButtonNavigator::Stream(KyrOrxStream& stream, KyrGeoFactory*) const {
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCell(button_, stream);
}

void KyrGMTessformButtonNavigator::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = 1;
  stream.ReadShort(version, "iVersion");
  liveBody_ = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  KyrDeclarativeManifold* manifold = KyrtfoBodyUtil::UnStreamDeclarativeManifold(stream, factory);
  button_ = manifold ? manifold->GetAsButtonManifold() : nullptr;
}

void KyrGMTessformButtonNavigator::Dump(KyrOrxOutput& out) const {
  out << "# --------------------------"
      << "\n";
  out << "#      ButtonNavigator      "
      << "\n";
  out << "# --------------------------"
      << "\n";
  if (!button_) return;
  KyrOrxObject* impl = button_->GetImpl();
  if (!impl) Fail(__LINE__);
  impl->Dump(out);
}

// ---- Queries, each read from the button manifold.

KyrButtonManifold* KyrGMTessformButtonNavigator::Button() const {
  if (!button_) Fail(__LINE__);
  return button_;
}

long KyrGMTessformButtonNavigator::GetCells(KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold manifolds;
  GetAllCellManifolds(manifolds);
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  return 0;
}

void KyrGMTessformButtonNavigator::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCellManifold tops, supports;
  GetTopCellManifoldList(tops);
  GetSupportCellManifoldList(supports);
  for (int i = 1; i <= tops.Size(); ++i) manifolds.Append(tops[i]);
  for (int i = 1; i <= supports.Size(); ++i) manifolds.Append(supports[i]);
}

void KyrGMTessformButtonNavigator::GetSupportCellManifoldList(
    KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCellManifold contexts;
  Button()->GetContextManifolds(contexts, nullptr);
  manifolds.RemoveAll();
  for (int i = 1; i <= contexts.Size(); ++i) manifolds.Append(contexts[i]);
}

void KyrGMTessformButtonNavigator::GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCellManifold own;
  Button()->GetCellManifolds(own);
  manifolds.RemoveAll();
  for (int i = 1; i <= own.Size(); ++i) manifolds.Append(own[i]);
}

KyrGMTessformButtonType KyrGMTessformButtonNavigator::GetButtonType() {
  return static_cast<KyrGMTessformButtonType>(Button()->GetButtonType());
}

void KyrGMTessformButtonNavigator::GetSphereCenter(KyrMathPoint& center) {
  Button()->GetSphereCenter(center);
}

double KyrGMTessformButtonNavigator::GetSphereRadius() { return Button()->GetSphereRadius(); }

double KyrGMTessformButtonNavigator::GetButtonHeight() {
  KyrMathPoint sphereCenter, edgeCenter;
  GetSphereCenter(sphereCenter);
  GetCircularEdgeCenter(edgeCenter);
  return KyrGMTessformButtonHeight(sphereCenter, GetSphereRadius(), edgeCenter, GetButtonSide());
}

KyrGMTessformButtonSide KyrGMTessformButtonNavigator::GetButtonSide() {
  return static_cast<KyrGMTessformButtonSide>(Button()->GetButtonSide());
}

void KyrGMTessformButtonNavigator::GetCircularEdgePlane(KyrMathPlane& plane) {
  Button()->GetEdgePlane(plane);
}

void KyrGMTessformButtonNavigator::GetCircularEdgeCenter(KyrMathPoint& center) {
  Button()->GetEdgeCenter(center);
}

double KyrGMTessformButtonNavigator::GetCircularEdgeRadius() { return Button()->GetEdgeRadius(); }

bool KyrGMTessformButtonNavigator::Contains(KyrCellManifold* manifold) {
  return KyrButtonContains(*this, manifold);
}

bool KyrGMTessformButtonNavigator::Contains(KyrFace* face) {
  return KyrButtonContains(*this, face);
}

// Two navigators are equivalent when their button manifolds carry the same specification.
bool KyrGMTessformButtonNavigator::IsEquivalentTo(KyrGMTessformButtonNavigatorInterface* other,
                                                  KyrGeoFactory* factory) {
  if (!factory) Fail(__LINE__);
  auto* impl = dynamic_cast<KyrButtonManifoldOrx*>(Button()->GetImpl());
  if (!impl) Fail(__LINE__);
  KyrGMTessformButtonNavigator* navigator = other ? other->GetAsButtonNavigator() : nullptr;
  KyrButtonManifold* otherButton = navigator ? navigator->GetButtonManifold() : nullptr;
  if (!otherButton) return false;
  return impl->HasSameSpecification(otherButton, factory->GetTolerance().GetResolution());
}
