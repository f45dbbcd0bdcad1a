/*
 * Holds, copies and streams one manifold modification: the request of the base class (body, label,
 * manifold) joined to a parameter identifier and a list of bodies. Create settles the manifold and
 * the body that holds it before constructing. Load reads the record of Stream, finds the manifold
 * by its tag and goes through Create; LoadWithoutValue reads the record of StreamWithoutParamValue
 * and finds the manifold by its label. The identifier is shared by reference count, while a label
 * made for this object is kept in ownedLabel_.
 */
#include "KyrManifoldModificationOrx.h"

#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrDRepLabelOrx.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldParamOrx.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrMathStream.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParamId.h"

KYR_DEFINE_POOL(KyrManifoldModificationOrx, kyrorxPoolTEMP, 3)

namespace {
// Takes the reference that identifier_ keeps and lets null through. The constructors and
// SetModification go through here; the destructor gives the reference back.
KyrManifoldParamId* Held(KyrManifoldParamId* identifier) {
  if (identifier) identifier->AddRef();
  return identifier;
}

// The first body of `bodies` whose live body holds `manifold`: a declarative manifold among its
// manifolds, a group among its groups of the pattern layer.
KyrBody* BodyHolding(const KyrListPtrKyrBody& bodies, KyrManifold* manifold) {
  // If both conversions give null, neither test in the loop can succeed and the answer is null.
  KyrDeclarativeManifold* declaration = manifold->GetAsDeclarativeManifold();
  KyrCellManifoldGroup* group = manifold->GetAsCellManifoldGroup();
  for (KyrBody* body : bodies) {
    KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
    if (!live) continue;
    // The two searches signal success differently: Contains answers 0 when the manifold is held,
    // Locate answers 0 when the group is absent.
    if (declaration && live->Contains(declaration) == 0) return body;
    if (group) {
      KyrListPtrKyrCellManifoldGroup groups;
      live->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer(),
                                  groups);
      if (groups.Locate(group) != 0) return body;
    }
  }
  return nullptr;
}
}  // namespace

namespace {
// The label a copy of `other` refers to: a label of the same name when `other` owns the one it
// refers to (so that the copy does not outlive it), else the same label.
const KyrDRepLabel* LabelForCopy(const KyrManifoldModification& other, bool owns) {
  const KyrDRepLabel* label = other.GetRequest().GetDRepLabel();
  if (!owns || !label || !label->GetDRepLabelOrx()) return label;
  return new KyrDRepLabelOrx(label->GetDRepLabelOrx()->GetName());
}

bool OwnsLabel(const KyrManifoldModification& other) {
  KyrManifoldModificationOrx* impl = const_cast<KyrManifoldModification&>(other).GetImpl();
  return impl && impl->OwnsItsLabel();
}
}  // namespace

// The copy shares the identifier under a reference of its own, so a SetModification on either
// object replaces only that object's pointer.
KyrManifoldModificationOrx::KyrManifoldModificationOrx(const KyrManifoldModification& other)
    : KyrDRepLabelRequestOrx(other.GetRequest().GetBody(),
                             LabelForCopy(other, OwnsLabel(other)),
                             other.GetRequest().GetManifold(),
                             const_cast<KyrManifoldModification&>(other).GetImpl()
                                 ? const_cast<KyrManifoldModification&>(other)
                                       .GetImpl()
                                       ->GetConfiguration()
                                 : nullptr),
      identifier_(Held(other.GetManifoldParamId())),
      bodies_(other.GetBodies()) {
  // A pointer other than the source's can only be the label LabelForCopy has just made, which this
  // object must delete. An equal pointer is merely referred to and must not enter ownedLabel_, or
  // it would be deleted here too.
  if (GetDRepLabel() != other.GetRequest().GetDRepLabel())
    ownedLabel_.reset(const_cast<KyrDRepLabel*>(GetDRepLabel()));
}

KyrManifoldModificationOrx::KyrManifoldModificationOrx(KyrBody* body, KyrManifold* manifold,
                                                       KyrManifoldParamId* identifier,
                                                       KyrSoftwareConfiguration* configuration)
    : KyrDRepLabelRequestOrx(body, nullptr, manifold, configuration),
      identifier_(Held(identifier)) {
  // The one body is both the body of the request and the first entry of the list; the streams
  // write the list.
  bodies_.Append(body);
}

KyrManifoldModificationOrx::KyrManifoldModificationOrx(const KyrListPtrKyrBody& bodies,
                                                       KyrBody* body, const KyrDRepLabel* label,
                                                       KyrManifold* manifold,
                                                       KyrManifoldParamId* identifier,
                                                       KyrSoftwareConfiguration* configuration)
    : KyrDRepLabelRequestOrx(body, label, manifold, configuration),
      identifier_(Held(identifier)),
      bodies_(bodies) {}

KyrManifoldModificationOrx::~KyrManifoldModificationOrx() {
  bodies_.RemoveAll();
  if (identifier_) identifier_->Release();
  identifier_ = nullptr;
}

// Adds to what `bodies` already holds, so a caller wanting these bodies alone passes an empty
// list.
long KyrManifoldModificationOrx::GetBodies(KyrListPtrKyrBody& bodies) const {
  bodies.Append(bodies_);
  return 0;
}

int KyrManifoldModificationOrx::GetKey() const {
  // There is no key value standing for "none", so a missing identifier is an error. Dump comes
  // through here as well, after the base part has been written.
  if (!identifier_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return identifier_->GetKey();
}

void KyrManifoldModificationOrx::SetModification(KyrBody* body, KyrManifoldParamId* identifier) {
  // Only the list grows; the body of the request stays the one given at construction.
  bodies_.Append(body);
  SetModification(identifier);
}

void KyrManifoldModificationOrx::SetModification(KyrManifoldParamId* identifier) {
  KyrManifoldParamId* old = identifier_;
  // The new reference is taken before the old one is released. If the same identifier is set again
  // and this object holds its sole reference, the count goes 1, 2, 1; in the other order it would
  // reach 0 and the identifier would be gone before AddRef.
  identifier_ = Held(identifier);
  if (old) old->Release();
}

void KyrManifoldModificationOrx::Dump(KyrOrxOutput& out) const {
  KyrDRepLabelRequestOrx::Dump(out);
  out << '\x95' << " Key : " << GetKey() << "\n";
}

long KyrManifoldModificationOrx::Stream(KyrMathStream& stream) const {
  // Load reads in this same order: version, bodies, label flag, label if flagged, manifold tag,
  // identifier with value. A change to one needs the same change to the other.
  stream.WriteShort(1, "iVersion");
  KyrtfoBodyUtil::StreamBodyList(bodies_, stream);
  const KyrDRepLabel* label = GetDRepLabel();
  stream.WriteBoolean(label != nullptr, "");
  if (label) label->Stream(stream);
  KyrManifold* manifold = GetManifold();
  // Tag 0 stands for no manifold; Load then looks nothing up.
  stream.WriteULong(manifold ? static_cast<uint32_t>(manifold->GetPersistentTag()) : 0u, "");
  // The parts before the identifier are already in the stream when this failure is answered.
  if (!identifier_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KYR_E_FAIL;
  }
  return identifier_->Stream(stream);
}

long KyrManifoldModificationOrx::StreamWithoutParamValue(KyrMathStream& stream) const {
  stream.WriteShort(1, "iVersion");
  KyrtfoBodyUtil::StreamBodyList(bodies_, stream);
  const KyrDRepLabel* label = GetDRepLabel();
  // This form has neither a label flag nor a manifold tag: the label is required, because
  // LoadWithoutValue has nothing else to find the manifold by.
  if (!label) return KYR_E_FAIL;
  label->Stream(stream);
  if (!identifier_) return KYR_E_FAIL;
  return identifier_->StreamWithoutValue(stream);
}

KyrManifoldModificationOrx* KyrManifoldModificationOrx::Create(
    const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label, KyrManifold* manifold,
    KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) {
  if (bodies.Size() == 0 || !identifier) return nullptr;
  KyrBody* body = nullptr;
  // A manifold given by the caller takes precedence, and the label is then only stored. Without
  // one, the label is searched for, which may also yield the body.
  if (label && !manifold) {
    auto utilities = std::make_unique<KyrGMDRepLabelUtilities>(configuration);
    KyrListPtrKyrBody searched(bodies);
    manifold = utilities->GetManifold(searched, label, body);
  }
  if (!manifold) return nullptr;
  // `body` is still null when the caller gave the manifold, and a body without a live body is not
  // accepted either. With two bodies of which only the second's live body holds the manifold,
  // BodyHolding passes over the first and returns the second; the modification then lists both and
  // has the second as its request's body.
  if (!body || !KyrLiveBody::GetLiveBody(body)) body = BodyHolding(bodies, manifold);
  if (!body) return nullptr;
  return new KyrManifoldModificationOrx(bodies, body, label, manifold, identifier, configuration);
}

KyrManifoldModificationOrx* KyrManifoldModificationOrx::Load(
    KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrBody bodies;
  KyrtfoBodyUtil::UnStreamBodyList(bodies, stream, factory);
  bodies.RemoveNulls();  // bodies the factory no longer holds are left out
  bool hasLabel = false;
  stream.ReadBoolean(hasLabel, "");
  std::unique_ptr<KyrDRepLabel> label(hasLabel ? KyrLoadDRepLabel(stream) : nullptr);
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  // A zero tag, a missing factory or an object that is not a declarative manifold all end in a
  // null manifold, which is tested once the identifier has been read.
  KyrOrxObject* object = tag && factory ? factory->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
  KyrManifold* manifold =
      object ? dynamic_cast<KyrDeclarativeManifold*>(object->GetInterface()) : nullptr;
  KyrManifoldParamId* identifier = KyrLoadManifoldParamId(stream);
  if (!manifold || !identifier || bodies.Size() == 0) {
    if (identifier) identifier->Release();  // read to pass over it
    return nullptr;
  }
  // The manifold is known here, so Create does not search by the label; it only has to find the
  // body.
  KyrManifoldModificationOrx* made =
      Create(bodies, label.get(), manifold, identifier, configuration);
  identifier->Release();  // the modification holds its own reference
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The modification already refers to this label through its base, so ownership moves in to keep
  // it alive as long as the object. On the earlier returns the local pointer deletes it.
  made->ownedLabel_ = std::move(label);
  return made;
}

// `result` is written only when a modification is made, and an answer of 0 does not promise one.
// The caller sets it to null beforehand and tests it afterwards.
long KyrManifoldModificationOrx::LoadWithoutValue(KyrMathStream& stream,
                                                  KyrOrxContainer* container,
                                                  KyrManifoldModificationOrx*& result) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrBody bodies;
  KyrtfoBodyUtil::UnStreamBodyList(bodies, stream, container);
  bodies.RemoveNulls();  // bodies the container no longer holds are left out
  std::unique_ptr<KyrDRepLabel> label(KyrLoadDRepLabel(stream));
  KyrManifoldParamId* identifier = nullptr;
  const long read = KyrLoadManifoldParamIdWithoutValue(stream, identifier);
  // The status covers the reading of the label and identifier only; if both are read but no
  // manifold or body is found below, it stays 0.
  const long status = !label || read != KYR_S_OK ? KYR_E_FAIL : 0;
  if (label && identifier && bodies.Size() > 0) {
    KyrGMDRepLabelUtilities utilities(nullptr);
    KyrBody* body = nullptr;
    KyrManifold* manifold = utilities.GetManifold(bodies, label.get(), body);
    // The same fallback as in Create, whose search has been done here already, so the constructor
    // is called directly.
    if (manifold && (!body || !KyrLiveBody::GetLiveBody(body))) body = BodyHolding(bodies, manifold);
    if (manifold && body) {
      auto* made = new KyrManifoldModificationOrx(bodies, body, label.get(), manifold, identifier,
                                                  nullptr);
      made->ownedLabel_ = std::move(label);
      result = made;
    }
  }
  if (identifier) identifier->Release();  // a modification made holds its own reference
  return status;
}
