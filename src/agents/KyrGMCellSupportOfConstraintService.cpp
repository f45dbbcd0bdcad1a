/*
 * Decides whether a constraint may rest on an edge or a vertex and remembers the answer as an
 * attribute on that cell. A query first looks for the attribute; if there is none, it collects the
 * adjacent faces, maps them to cell manifolds of the live body and tests the declarative manifolds
 * that own them. The result is stored through the attribute's constructor, so a later query on the
 * same cell skips the computation. The attribute's identifier and definition are file-level state
 * that must be set up before either is read.
 */
#include "KyrGMCellSupportOfConstraintService.h"

#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr unsigned kChamferType = 0x1613306u;
constexpr unsigned kBoneFilletType = 0x1613106u;
constexpr unsigned kJointFilletType = 0x1613206u;
constexpr unsigned kDraftType = 0x1613406u;

KyrOrxAttrId sSupportId;
const KyrOrxAttributeDef* sSupportDef = nullptr;

// Raises the invalid-internal-data error and does not return, so callers may use the tested
// pointer straight after the check.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// A manifold without an implementation matches no type, so it leaves the verdict unchanged.
bool IsOfType(KyrDeclarativeManifold* manifold, unsigned type) {
  KyrOrxObject* impl = manifold->GetImplementation();
  return impl != nullptr && impl->IsATypeOf(type) != 0;
}
}  // namespace

KYR_DEFINE_POOL(KyrGMCellSupportOfConstraintAttribute, kyrorxPoolTEMP, 16)

short KyrGMCellSupportOfConstraintAttribute::KyrOrxAttrIdSecureInit() {
  // The static local makes the registration run once, however many callers arrive; the lambda
  // given to SecureInit builds a blank attribute that is attached to no cell.
  static const short marker = [] {
    sSupportId.SecureInit(
        "KyrGMCellSupportOfConstraintAttribute", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"),
        1, [] { return static_cast<KyrOrxAttribute*>(new KyrGMCellSupportOfConstraintAttribute); },
        0, sSupportDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrGMCellSupportOfConstraintAttribute::GetId() {
  KyrOrxAttrIdSecureInit();
  return sSupportId;
}

// Registers first, because the definition pointer is null until SecureInit has run.
const KyrOrxAttributeDef* KyrGMCellSupportOfConstraintAttribute::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sSupportDef;
}

namespace {
// Forces the registration while this unit loads, even if nobody asks for the identifier. It stands
// after the identifier and definition variables because initialisation within a unit follows their
// order.
[[maybe_unused]] const short kSecuredAtLoad =
    KyrGMCellSupportOfConstraintAttribute::KyrOrxAttrIdSecureInit();
}  // namespace

KyrGMCellSupportOfConstraintAttribute::KyrGMCellSupportOfConstraintAttribute()
    : KyrOrxAttribute("KyrGMCellSupportOfConstraintAttribute") {}

KyrGMCellSupportOfConstraintAttribute::KyrGMCellSupportOfConstraintAttribute(
    KyrOrxObject* cell, bool constraintAllowed)
    : KyrOrxAttribute("KyrGMCellSupportOfConstraintAttribute"),
      allowed_(constraintAllowed ? 1 : 0) {
  if (cell == nullptr) Invalid(__LINE__);
  cell->AddAttribute(this);
}

KyrGMCellSupportOfConstraintAttribute::~KyrGMCellSupportOfConstraintAttribute() = default;

KyrGMCellSupportOfConstraintAttribute* KyrGMCellSupportOfConstraintAttribute::FindOn(
    const KyrOrxObject* cell) {
  if (cell == nullptr) return nullptr;
  // The chain can hold attributes of other kinds; the cast picks the first one of this class.
  for (KyrOrxAttribute* attribute : cell->GetAttributes())
    if (auto* found = dynamic_cast<KyrGMCellSupportOfConstraintAttribute*>(attribute)) return found;
  return nullptr;
}

void KyrGMCellSupportOfConstraintAttribute::Dump(KyrOrxOutput& out) const {
  out << "=======================================\n";
  out << "|   CellSupportOfConstraintAttribute  |\n";
  out << "=======================================\n";
  out << (allowed_ != 0 ? "Constraint allowed\n" : "Constraint forbidden\n");
}

KyrGMCellSupportOfConstraintService::KyrGMCellSupportOfConstraintService(
    KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {}

KyrGMCellSupportOfConstraintService::~KyrGMCellSupportOfConstraintService() {
  configuration_ = nullptr;
}

KyrPGMCellSupportOfConstraintService* KyrCreateCellSupportOfConstraintService(
    KyrSoftwareConfiguration* configuration) {
  return new (std::nothrow) KyrGMCellSupportOfConstraintService(configuration);
}

// A null body or edge answers false and stores nothing. Once the attribute exists, the body is
// only tested for null and the stored answer is returned.
bool KyrGMCellSupportOfConstraintService::IsEdgeSupportOfConstraint(KyrBody* body, KyrEdge* edge) {
  if (body == nullptr || edge == nullptr) return false;
  KyrGMCellSupportOfConstraintAttribute* attribute =
      KyrGMCellSupportOfConstraintAttribute::FindOn(edge->GetImpl());
  if (attribute == nullptr) attribute = ComputeAttribute(body, edge);
  if (attribute == nullptr) Invalid(__LINE__);
  return attribute->IsConstraintAllowed();
}

bool KyrGMCellSupportOfConstraintService::IsVertexSupportOfConstraint(KyrBody* body,
                                                                      KyrVertex* vertex) {
  if (body == nullptr || vertex == nullptr) return false;
  KyrGMCellSupportOfConstraintAttribute* attribute =
      KyrGMCellSupportOfConstraintAttribute::FindOn(vertex->GetImpl());
  if (attribute == nullptr) attribute = ComputeAttribute(body, vertex);
  if (attribute == nullptr) Invalid(__LINE__);
  return attribute->IsConstraintAllowed();
}

// The returned pointer is borrowed: after the Release below, the cell's attribute chain is what
// keeps the attribute alive.
KyrGMCellSupportOfConstraintAttribute* KyrGMCellSupportOfConstraintService::ComputeAttribute(
    KyrBody* body, KyrEdge* edge) {
  if (configuration_ == nullptr) Invalid(__LINE__);
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetAdjacentFaces(configuration_, edges, body, faces);
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  // Without a live body the answer is false, and that false is stored on the cell like any other;
  // the order of the test also keeps a null live body out of the computation.
  const bool allowed =
      liveBody != nullptr && ComputeConstraintAllowedFromAdjacentFaceList(liveBody, faces);
  auto* attribute = new KyrGMCellSupportOfConstraintAttribute(edge->GetImpl(), allowed);
  // The cell holds it; one not made (its allocation failed) is answered as null.
  if (attribute != nullptr) attribute->Release();
  return attribute;
}

KyrGMCellSupportOfConstraintAttribute* KyrGMCellSupportOfConstraintService::ComputeAttribute(
    KyrBody* body, KyrVertex* vertex) {
  if (configuration_ == nullptr) Invalid(__LINE__);
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  bool allowed = false;
  // Here the faces are gathered only when there is a live body; otherwise false is stored, as for
  // an edge.
  if (liveBody != nullptr) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration_, vertex, body, faces);
    allowed = ComputeConstraintAllowedFromAdjacentFaceList(liveBody, faces);
  }
  auto* attribute = new KyrGMCellSupportOfConstraintAttribute(vertex->GetImpl(), allowed);
  // The cell holds it; one not made (its allocation failed) is answered as null.
  if (attribute != nullptr) attribute->Release();
  return attribute;
}

// Starts from allowed and stops at the first manifold that forbids, so an empty face list gives
// true.
bool KyrGMCellSupportOfConstraintService::ComputeConstraintAllowedFromAdjacentFaceList(
    KyrLiveBody* liveBody, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold around;
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, around);
  bool allowed = true;
  for (int i = 1; i <= around.Size() && allowed; ++i) {
    KyrDeclarativeManifold* owner = around[i]->GetDeclarativeManifold();
    // A cell manifold without a declarative owner has no say in the result.
    if (owner == nullptr) continue;
    if (IsOfType(owner, kChamferType) || IsOfType(owner, kBoneFilletType) ||
        IsOfType(owner, kJointFilletType)) {
      allowed = false;
    } else if (IsOfType(owner, kDraftType)) {
      auto* draft = dynamic_cast<KyrContextualManifoldOrx*>(owner->GetImplementation());
      if (draft == nullptr || owner->GetAsContextualManifold() == nullptr) Invalid(__LINE__);
      KyrListPtrKyrCellManifold contexts;
      draft->GetContextManifolds(contexts, nullptr);
      bool meets = false;
      // The draft is accepted when at least one of its context manifolds is also around the cell.
      // With manifolds A and B around and A owned by a draft, contexts {B, C} find B and the loop
      // goes on; contexts {C} find nothing, so the answer is false. No contexts at all also gives
      // false. List positions start at 1, and Locate gives 0 for an absent item.
      for (int c = 1; c <= contexts.Size() && !meets; ++c) meets = around.Locate(contexts[c]) != 0;
      allowed = meets;
    }
  }
  return allowed;
}
