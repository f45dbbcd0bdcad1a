/*
 * Gives a manifold base class its default answers, which a derived class overrides where it has
 * its own. Labels are the part with logic: given a live body, CreateDRepLabel passes this manifold
 * to the body's implementation, while the forms without one build a KyrDRepLabelOrx directly.
 * Those forms first ask IsPublishable, and the named one HasDRepName too; both are virtual, so an
 * override also decides who gets a label.
 */
#include "KyrManifoldOrx.h"

#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrError.h"
#include "KyrLiveClassMacros.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"
#include "KyrLiveBodyOrx.h"

KYR_VQ_DEFINE_META(KyrManifoldOrx, KyrLiveGeometryOrxMeta)

KyrManifoldOrx::KyrManifoldOrx(KyrOrxContainer* container) : KyrGeometry(container) {}

KyrManifoldOrx::~KyrManifoldOrx() = default;

long KyrManifoldOrx::GetManifoldParameters(KyrTopData*, KyrListPtrKyrManifoldParameter&) {
  return KYR_E_FAIL;
}

KyrDeclarativeManifold* KyrManifoldOrx::GetAsDeclarativeManifold() { return nullptr; }

KyrCellManifoldGroup* KyrManifoldOrx::GetAsCellManifoldGroup() { return nullptr; }

bool KyrManifoldOrx::IsPublishable() { return true; }

bool KyrManifoldOrx::HasDRepName() { return GetDRepName() != nullptr; }

KyrDRepLabel* KyrManifoldOrx::CreateDRepLabel(KyrLiveBody* liveBody) {
  // The cast gives null for a null body and for one of another class; both end without a label.
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  return live ? live->CreateDRepLabel(this) : nullptr;
}

KyrDRepLabel* KyrManifoldOrx::CreateDRepLabelIfNamed() {
  if (!HasDRepName() || !IsPublishable()) return nullptr;
  return new KyrDRepLabelOrx(this);
}

void* KyrManifoldOrx::GetAuxiliaryObject() { return nullptr; }

long KyrManifoldOrx::GetManifoldParams(KyrListPtrKyrManifoldBaseParameter&) { return KYR_E_FAIL; }

// A kind without an implementation of parameter edits: the error names this class's source,
// as the face-editing errors name their sources.
void* KyrManifoldOrx::CreateUXDRepImpl() {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrManifoldOrx", 163));
}

KyrOrxStreamAttribute* KyrManifoldOrx::GetDRepName() const {
  // Looked up at each call and not cached, so a name attribute added or removed later is seen.
  return KyrOrxStreamAttribute::FindOn(this, KyrDRepName::GetId());
}

KyrDRepLabel* KyrManifoldOrx::CreateDRepLabel() {
  if (!IsPublishable()) return nullptr;
  return new KyrDRepLabelOrx(this);
}

void KyrManifoldOrx::Dump(KyrOrxOutput&) const {}

void KyrManifoldOrx::Clear() { KyrGeometry::Clear(); }
