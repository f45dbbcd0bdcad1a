/*
 * Keeps specifications as attributes on a manifold's implementation object and finds them again by
 * identifier. SetOwner attaches one; GetOwnedBy walks the holder's attributes, and GetNewId and
 * RetreiveFromId work on the list it fills, so nothing is cached between calls. Stream and the
 * two-argument UnStream handle the base part of a record, which holds the identifier but not the
 * location.
 */
#include "KyrManifoldLocalDescription.h"

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopOpIntError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"

KYR_DEFINE_POOL(KyrManifoldLocalSpec, kyrorxPoolTEMP, 2)

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Declared after sId and sDefinition because initialization within a source file follows
// declaration order; this call thus finds both set up.
[[maybe_unused]] const short kSecuredAtLoad = KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit();

// The object that holds the attributes of `manifold`: its implementation, null when it gives
// none (the manifold then accepts no attribute).
KyrOrxObject* AttributeHolder(KyrDeclarativeManifold* manifold) {
  return manifold ? manifold->GetImpl() : nullptr;
}
}  // namespace

short KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit() {
  // A function-local static runs its initializer once, so the load-time call, GetId and the
  // derived kind can all ask for registration and the first one does it.
  static const short marker = [] {
    sId.SecureInit("KyrManifoldLocalSpec", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxStreamAttribute"),
                   1, &KyrManifoldLocalSpec::CreateAttribute, 0, sDefinition);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrManifoldLocalSpec::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrManifoldLocalSpec::GetAttributeDef() { return sDefinition; }

KyrOrxAttribute* KyrManifoldLocalSpec::CreateAttribute() { return nullptr; }

KyrManifoldLocalSpec::KyrManifoldLocalSpec() : KyrOrxStreamAttribute("KyrManifoldLocalSpec") {}

KyrManifoldLocalSpec::KyrManifoldLocalSpec(KyrHGeometry* location, unsigned int id)
    : KyrOrxStreamAttribute("KyrManifoldLocalSpec"), location_(location), id_(id) {
  if (location && id == 0 && !KyrOrxIsUnderNox::IsUnderXScale()) KyrOrxnull(__FILE__, __LINE__);
}

KyrManifoldLocalSpec::~KyrManifoldLocalSpec() = default;

void KyrManifoldLocalSpec::SetOwner(KyrDeclarativeManifold* manifold) {
  // Tested before the holder, so a second call raises even for a null manifold. When the manifold
  // has no holder, owner_ stays null and a later call can still attach the specification.
  if (owner_) KYR_THROW(KyrTopOpIntError(14, "TopOpIntNotImplemented", "KyrTopologicalOperators"));
  KyrOrxObject* holder = AttributeHolder(manifold);
  if (!holder) return;
  holder->AddAttribute(this);
  owner_ = holder;
}

bool KyrManifoldLocalSpec::HasOwnedSpecs(KyrDeclarativeManifold* manifold) {
  return AttributeHolder(manifold) != nullptr;
}

void KyrManifoldLocalSpec::GetOwnedBy(KyrDeclarativeManifold* manifold,
                                      KyrListPtrKyrManifoldLocalSpec& specs) {
  specs.RemoveAll();
  KyrOrxObject* holder = AttributeHolder(manifold);
  if (!holder) return;
  const KyrOrxAttrId& id = GetId();
  for (KyrOrxAttribute* attribute : holder->GetAttributes()) {
    // The holder may carry attributes of other classes; the cast passes over them.
    auto* spec = dynamic_cast<KyrManifoldLocalSpec*>(attribute);
    if (spec && spec->IsOfId(id)) specs.Append(spec);
  }
}

unsigned int KyrManifoldLocalSpec::GetNewId(KyrDeclarativeManifold* manifold, unsigned int wanted) {
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedBy(manifold, specs);
  unsigned int largest = 0;
  bool wantedTaken = false;
  for (int i = 1; i <= specs.Size(); ++i) {
    const unsigned int id = specs[i]->GetSpecId();
    if (id > largest) largest = id;
    if (id == wanted) wantedTaken = true;
  }
  // With identifiers 1, 2 and 5 in use, wanted 3 gives 3, while wanted 2 or 0 gives 6. Gaps are
  // not searched for.
  if (wanted != 0 && !wantedTaken) return wanted;
  return largest + 1;
}

KyrManifoldLocalSpec* KyrManifoldLocalSpec::RetreiveFromId(KyrDeclarativeManifold* manifold,
                                                           unsigned int id) {
  KyrListPtrKyrManifoldLocalSpec specs;
  GetOwnedBy(manifold, specs);
  for (int i = 1; i <= specs.Size(); ++i)
    if (specs[i]->GetSpecId() == id) return specs[i];
  return nullptr;
}

void KyrManifoldLocalSpec::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(0, "");
  stream.WriteULong(id_, "Id");
}

void KyrManifoldLocalSpec::UnStream(KyrOrxStream& stream, KyrManifoldLocalSpec* target) {
  // Starts at -1 so that a read which leaves it untouched fails the test for 0.
  short version = -1;
  stream.ReadShort(version, "");
  if (version != 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  uint32_t id = 0;
  stream.ReadULong(id, "Id");
  // Without a target the base part is still consumed and the identifier is dropped.
  if (target) target->id_ = id;
}

bool KyrManifoldLocalSpec::HasSimilarData(KyrManifoldLocalSpec* other, double) {
  // The environment is consulted only when debugging is available; the switch then makes even a
  // null other similar.
  const bool permissive =
      KyrOrxDebugAvailable() &&
      KyrMathDebug::_integerGetEnv("FilletRecog_PermissiveHGeometryMapping") != 0;
  if (permissive) return true;
  return other && other->id_ == id_;
}

void KyrManifoldLocalSpec::Dump(KyrOrxOutput& out) const {
  // The virtual call gives the identifier of the actual kind, so a derived class prints its own
  // name.
  const KyrOrxAttributeDef* definition = GetOrxAttrId().GetDefinition();
  if (definition)
    out << definition->name.c_str();
  else
    out << "Error: KyrManifoldLocalSpec with NULL OrxAttrId!";
  out << "#" << id_ << " ";
  KyrOrxObject* implementation = location_ ? location_->GetImplementation() : nullptr;
  if (implementation)
    out << implementation->IsA() << "#" << location_->GetPersistentTag() << " ";
  else
    out << "Null Location ";
}
