/*
 * Answers questions about one ribbon (a bone fillet, joint fillet, bone chamfer or draft) inside a
 * live body, and is itself an attribute that can be saved and read back. Most queries first
 * establish the ribbon's kind through KindOf or a GetAs call, then ask the typed interface and
 * turn the outcome into a status. KYR_E_FAIL stands for a missing ribbon or one of the wrong kind;
 * the radius queries also use 1 for a fillet that the question does not fit. The navigator takes
 * no reference on the live body or the ribbon, so both must outlive its use.
 */
#include "KyrManifoldRibbonNavigator.h"

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrJointFillet.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrManifoldRibbonNavigator, kyrorxPoolTEMP, 3)

namespace {
constexpr short kRecordVersion = 1;

// Created on first call, so the registration that runs during static initialization finds it ready
// whatever the order of the source files.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // stays until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero means not yet secured. Being a constant initializer, it is in place before gSecuredAtLoad
// calls KyrOrxAttrIdSecureInit.
short gMarker = 0;

// The kind of `manifold`, tested in the order bone fillet, joint fillet, bone chamfer, draft.
KyrManifoldRibbonNavigator::KyrRibbonType KindOf(KyrDeclarativeManifold* manifold) {
  if (!manifold) return KyrManifoldRibbonNavigator::kNone;
  if (manifold->GetAsBoneFillet()) return KyrManifoldRibbonNavigator::kBoneFillet;
  if (manifold->GetAsJointFillet()) return KyrManifoldRibbonNavigator::kJointFillet;
  if (manifold->GetAsBoneChamfer()) return KyrManifoldRibbonNavigator::kBoneChamfer;
  if (manifold->GetAsDraftManifold()) return KyrManifoldRibbonNavigator::kDraft;
  return KyrManifoldRibbonNavigator::kNone;
}
}  // namespace

// ---- Construction and identity.

KyrManifoldRibbonNavigator::KyrManifoldRibbonNavigator()
    : KyrOrxStreamAttribute("KyrManifoldRibbonNavigator") {}

// Takes over the live body and ribbon but starts with edition mode 0, unlike the copy constructor,
// which keeps the other's mode. A null `other` leaves a default navigator.
KyrManifoldRibbonNavigator::KyrManifoldRibbonNavigator(const KyrManifoldRibbonNavigator* other)
    : KyrManifoldRibbonNavigator() {
  if (other) Init(other->liveBody_, other->ribbon_);
}

KyrManifoldRibbonNavigator::KyrManifoldRibbonNavigator(KyrDRepNavigator* navigator,
                                                       KyrDeclarativeManifold* ribbon)
    : KyrManifoldRibbonNavigator() {
  Init(navigator ? navigator->GetLiveBody() : nullptr, ribbon);
}

KyrManifoldRibbonNavigator::KyrManifoldRibbonNavigator(KyrLiveBody* liveBody,
                                                       KyrDeclarativeManifold* ribbon)
    : KyrManifoldRibbonNavigator() {
  Init(liveBody, ribbon);
}

KyrManifoldRibbonNavigator::KyrManifoldRibbonNavigator(const KyrManifoldRibbonNavigator& other)
    : KyrOrxStreamAttribute("KyrManifoldRibbonNavigator"),
      liveBody_(other.liveBody_),
      ribbon_(other.ribbon_),
      editionMode_(other.editionMode_) {}

// Copies the navigator's own three fields; the attribute base is not assigned.
KyrManifoldRibbonNavigator& KyrManifoldRibbonNavigator::operator=(
    const KyrManifoldRibbonNavigator& other) {
  liveBody_ = other.liveBody_;
  ribbon_ = other.ribbon_;
  editionMode_ = other.editionMode_;
  return *this;
}

KyrManifoldRibbonNavigator::~KyrManifoldRibbonNavigator() {
  liveBody_ = nullptr;
  ribbon_ = nullptr;
}

void KyrManifoldRibbonNavigator::Init(KyrLiveBody* liveBody, KyrDeclarativeManifold* ribbon) {
  liveBody_ = liveBody;
  ribbon_ = ribbon;
  editionMode_ = 0;
}

// Refuses a null ribbon or one of no known kind, while the constructors accept both. The live body
// is not checked here, so the queries that need it test it themselves.
KyrManifoldRibbonNavigator* KyrCreateManifoldRibbonNavigator(KyrLiveBody* liveBody,
                                                             KyrDeclarativeManifold* ribbon) {
  if (KindOf(ribbon) == KyrManifoldRibbonNavigator::kNone) return nullptr;
  return new KyrManifoldRibbonNavigator(liveBody, ribbon);
}

short KyrManifoldRibbonNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The marker is set before the identifier is secured, so a call made again during SecureInit
  // returns at once instead of starting over.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrManifoldRibbonNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrManifoldRibbonNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// The identifier is secured when the library is loaded.
namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrManifoldRibbonNavigator::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrManifoldRibbonNavigator::GetId() { return Id(); }
const KyrOrxAttributeDef* KyrManifoldRibbonNavigator::GetAttributeDef() { return gDefinition; }
KyrOrxAttribute* KyrManifoldRibbonNavigator::CreateAttribute() {
  return new KyrManifoldRibbonNavigator;
}
const KyrOrxAttrId& KyrManifoldRibbonNavigator::GetOrxAttrId() const { return Id(); }
const KyrOrxAttributeDef* KyrManifoldRibbonNavigator::GetAttributeDefinition() const {
  return gDefinition;
}

// ---- Record and dump.

void KyrManifoldRibbonNavigator::Stream(KyrGeoFactory*, KyrOrxStream& stream) const {
  stream.WriteShort(kRecordVersion, "Version");
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCell(ribbon_, stream);
  stream.WriteBoolean(editionMode_ != 0, "EditionMode");
}

void KyrManifoldRibbonNavigator::UnStream(KyrGeoFactory*, KyrOrxStream& stream,
                                          KyrOrxContainer* container) {
  short version = 0;
  stream.ReadShort(version, "Version");
  // The version is checked before any field is assigned, so a refused record leaves the navigator
  // as it was.
  if (version != kRecordVersion)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrManifoldRibbonNavigator", __LINE__));
  liveBody_ = KyrtfoBodyUtil::UnStreamLiveBody(stream, container);
  ribbon_ = KyrtfoBodyUtil::UnStreamDeclarativeManifold(stream, container);
  bool edition = false;
  stream.ReadBoolean(edition, "EditionMode");
  editionMode_ = edition ? 1 : 0;
}

// The interface's dump, then the local specifications the ribbon owns (a variable fillet's local
// radii), one a line, and for a draft its implementation object.
void KyrManifoldRibbonNavigator::Dump(KyrOrxOutput& out) const {
  KyrOrxStreamAttribute::Dump(out);
  out << "Private information: " << "\n";
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(ribbon_, specs);
  for (KyrManifoldLocalSpec* spec : specs) {
    if (!spec) continue;
    spec->Dump(out);
    out << "\n";
  }
  // A null ribbon has kind kNone and leaves here, so ribbon_ can be used without a test below.
  if (KindOf(ribbon_) != kDraft) return;
  out << "DraftManifold information: " << "\n";
  if (KyrOrxObject* impl = ribbon_->GetImpl()) {
    impl->Dump(out);
    return;
  }
  out << "DeclarativeManifold#" << 0u << " with no implementation." << "\n";
}

// ---- Kind and content.

KyrBoneFillet* KyrManifoldRibbonNavigator::BoneFillet() const {
  return KindOf(ribbon_) == kBoneFillet ? ribbon_->GetAsBoneFillet() : nullptr;
}

// A ribbon of no known kind still gives KYR_S_OK, with `type` kNone; only a missing ribbon fails.
long KyrManifoldRibbonNavigator::GetRibbonType(KyrRibbonType& type) const {
  type = kNone;
  if (!ribbon_) return KYR_E_FAIL;
  type = KindOf(ribbon_);
  return KYR_S_OK;
}

// Only bone fillets (2) and bone chamfers (3) have a code here. Joint fillets and drafts fail like
// a missing ribbon, and `type` is then left untouched.
long KyrManifoldRibbonNavigator::GetDeclarativeType(int& type) const {
  switch (KindOf(ribbon_)) {
    case kBoneFillet:
      type = 2;
      return KYR_S_OK;
    case kBoneChamfer:
      type = 3;
      return KYR_S_OK;
    default:
      return KYR_E_FAIL;
  }
}

// Gathers the cells of each cell manifold of the ribbon. `cells` is not emptied first, unlike the
// lists filled by GetAllCellManifolds and GetContexts.
long KyrManifoldRibbonNavigator::GetCells(KyrListPtrKyrCell& cells) const {
  if (!ribbon_) return KYR_E_FAIL;
  KyrListPtrKyrCellManifold manifolds;
  GetAllCellManifolds(manifolds);
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) const {
  // Without a ribbon the list keeps its former content and the status is still KYR_S_OK, so
  // success alone does not show that the list was refilled. GetCells tests the ribbon itself for
  // that reason.
  if (!ribbon_) return KYR_S_OK;
  manifolds.RemoveAll();
  ribbon_->GetCellManifolds(manifolds);
  return KYR_S_OK;
}

// The list is emptied only once the ribbon is known to be contextual, so a failure leaves it
// unchanged.
long KyrManifoldRibbonNavigator::GetContexts(KyrListPtrKyrCellManifold& contexts) const {
  KyrContextualManifold* contextual = ribbon_ ? ribbon_->GetAsContextualManifold() : nullptr;
  if (!contextual) return KYR_E_FAIL;
  contexts.RemoveAll();
  contextual->GetContextManifolds(contexts, nullptr);
  return KYR_S_OK;
}

// `supports` must point to two lists, one for each side of the ribbon. Joint fillets and drafts
// fail without touching them.
long KyrManifoldRibbonNavigator::GetSupports(KyrListPtrKyrCellManifold supports[2]) const {
  switch (KindOf(ribbon_)) {
    case kBoneFillet:
      if (KyrBoneFillet* bone = ribbon_->GetAsBoneFillet()) {
        bone->GetContexts(supports);
        return KYR_S_OK;
      }
      return KYR_E_FAIL;
    case kBoneChamfer:
      if (KyrBoneChamfer* chamfer = ribbon_->GetAsBoneChamfer()) {
        chamfer->GetContexts(supports[0], supports[1]);
        return KYR_S_OK;
      }
      return KYR_E_FAIL;
    default:
      return KYR_E_FAIL;
  }
}

// ---- Fillet parameters.

long KyrManifoldRibbonNavigator::GetFilletRadius(double& radius) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  if (radii.Size() > 0) return 1;
  if (bone->GetFilletType() == KyrFilletTypeTritangent) return 1;
  radius = bone->GetRadius();
  return KYR_S_OK;
}

// Unlike the overload without type, this one does not look at local radii: a variable fillet gets
// KYR_S_OK and the bone's own radius. A tritangent fillet reports 0.0, and any other type is
// reported as bitangent.
long KyrManifoldRibbonNavigator::GetFilletRadius(double& radius, KyrFilletType& type) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  if (bone->GetFilletType() == KyrFilletTypeTritangent) {
    radius = 0.0;
    type = KyrFilletTypeTritangent;
    return KYR_S_OK;
  }
  radius = bone->GetRadius();
  type = KyrFilletTypeBitangent;
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetFilletMinMaxRadius(double& minimum, double& maximum) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  // No local radius means there is no range to give (1); a single one is treated as a failure.
  if (radii.Size() == 0) return 1;
  if (radii.Size() == 1) return KYR_E_FAIL;
  // -1.0 marks a bound not yet set. With radii 5, 2 and 8, low goes 5, 2, 2 and high goes 5, 5, 8,
  // so the result is 2 and 8.
  double low = -1.0, high = -1.0;
  // These lists are indexed from 1 to Size() inclusive.
  for (int i = 1; i <= radii.Size(); ++i) {
    if (!radii[i]) continue;
    const double value = radii[i]->GetRadius();
    if (low == -1.0 || value < low) low = value;
    if (high == -1.0 || value > high) high = value;
  }
  // Reached with both bounds unset when every entry was null. The outputs are written only after
  // this test, so a failure leaves them alone.
  if (low == -1.0 || high == -1.0) return KYR_E_FAIL;
  minimum = low;
  maximum = high;
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetFilletRadiusType(KyrFilletRadiusType& type) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  type = bone->GetRadiusType();
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetFilletSectionType(KyrFilletSectionType& type) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  type = bone->GetSectionType();
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetFilletConvexity(short& convexity) const {
  KyrBoneFillet* bone = BoneFillet();
  if (!bone) return KYR_E_FAIL;
  // Convexity is computed against the body, so a navigator without live body, or whose live body
  // gives no body, fails here even for a valid fillet.
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!body) return KYR_E_FAIL;
  convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body, nullptr, false);
  return KYR_S_OK;
}

// Variable means having at least one local radius. The direct GetAsBoneFillet test agrees with
// BoneFillet(), since KindOf tries that interface first.
long KyrManifoldRibbonNavigator::IsBoneFilletVariable(unsigned char& variable) const {
  KyrBoneFillet* bone = ribbon_ ? ribbon_->GetAsBoneFillet() : nullptr;
  if (!bone) return KYR_E_FAIL;
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  variable = radii.Size() > 0 ? 1 : 0;
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::IsBoneFilletConstant(unsigned char& constant) const {
  unsigned char variable = 0;
  const long status = IsBoneFilletVariable(variable);
  // `constant` is written only on success; a ribbon that is not a bone fillet is neither constant
  // nor variable.
  if (status == KYR_S_OK) constant = variable ? 0 : 1;
  return status;
}

// ---- Chamfer and draft parameters.

long KyrManifoldRibbonNavigator::GetChamferParameters(double& first, double& second,
                                                      KyrChamferType& type) const {
  // Set before the ribbon is tested, so `type` is kChamferUnknown even on failure, while `first`
  // and `second` are then untouched.
  type = kChamferUnknown;
  KyrBoneChamfer* chamfer = ribbon_ ? ribbon_->GetAsBoneChamfer() : nullptr;
  if (!chamfer) return KYR_E_FAIL;
  chamfer->GetValues(first, second);
  // Translates the chamfer's own codes into this class's enumeration: 2 becomes
  // kChamferDistanceAngle, for instance. A code with no case, such as 1, gives kChamferUnknown but
  // still KYR_S_OK, with both values filled in.
  switch (static_cast<int>(chamfer->GetChamferType())) {
    case 0:
      type = kChamferTwoDistances;
      break;
    case 2:
      type = kChamferDistanceAngle;
      break;
    case 6:
      type = kChamferDistanceAngleOneSide;
      break;
    case 8:
      type = kChamferApproxTwoDistances;
      break;
    case 9:
      type = kChamferChordLength;
      break;
    default:
      type = kChamferUnknown;
      break;
  }
  return KYR_S_OK;
}

long KyrManifoldRibbonNavigator::GetDraftAngle(double& angle) const {
  KyrDraftManifold* draft = ribbon_ ? ribbon_->GetAsDraftManifold() : nullptr;
  if (!draft) return KYR_E_FAIL;
  // The draft answers true or false; this turns it into the status the other queries use.
  return draft->GetDraftAngle(angle) ? KYR_S_OK : KYR_E_FAIL;
}

long KyrManifoldRibbonNavigator::GetDraftPullingDirection(KyrMathDirection& direction) const {
  KyrDraftManifold* draft = ribbon_ ? ribbon_->GetAsDraftManifold() : nullptr;
  if (!draft) return KYR_E_FAIL;
  // The components go through a local array so that `direction` changes only when the draft
  // supplies them.
  double values[3] = {0.0, 0.0, 0.0};
  if (!draft->GetPullingDirection(values)) return KYR_E_FAIL;
  direction = KyrMathDirection(values[0], values[1], values[2]);
  return KYR_S_OK;
}
