/*
 * Implements an attribute that marks the cells of one imprint with a common UUID. Its identifier
 * is secured while the program loads, with CreateAttribute as the creation function; Make later
 * goes through that definition and adds the UUID. The two free functions put the result on cells
 * and settle who holds its reference. Stream and UnStream carry the UUID, and Dump prints it.
 */
#include "KyrOrxImprintAttributeDummy.h"

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrUuid.h"
#include "KyrUuidStream.h"
#include "KyrVqStartUpSwitches.h"

KYR_DEFINE_POOL(KyrOrxImprintAttributeDummy, kyrorxPoolTEMP, 3)

namespace {
// Built on first use, so it is ready for calls from other files' initializers, and never deleted,
// so it outlasts static destruction.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

// A new attribute from the identifier, with a fresh UUID; null when the creation fails.
KyrOrxImprintAttributeDummy* Make() {
  const KyrOrxAttributeDef* definition = KyrOrxImprintAttributeDummy::GetId().GetDefinition();
  KyrOrxAttribute* made = definition && definition->creation ? definition->creation() : nullptr;
  auto* attribute = dynamic_cast<KyrOrxImprintAttributeDummy*>(made);
  if (!attribute) {
    if (made) made->Release();
    return nullptr;
  }
  attribute->GenerateUuid();
  return attribute;
}
}  // namespace

KyrOrxImprintAttributeDummy::KyrOrxImprintAttributeDummy()
    : KyrOrxImprintAttribute("KyrOrxImprintAttributeDummy") {}

KyrOrxImprintAttributeDummy::~KyrOrxImprintAttributeDummy() { delete uuid_; }

short KyrOrxImprintAttributeDummy::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent comes first because its identifier is passed as the base of this one; a non-zero
  // marker then turns later calls into a plain return.
  gMarker = KyrOrxImprintAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrOrxImprintAttributeDummy", "NoAppDef", &KyrOrxImprintAttribute::GetId(), 1,
                  &KyrOrxImprintAttributeDummy::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxImprintAttributeDummy::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxImprintAttributeDummy::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxImprintAttributeDummy::CreateAttribute() {
  return new KyrOrxImprintAttributeDummy;
}

void KyrOrxImprintAttributeDummy::GenerateUuid() {
  // An existing UUID is kept, because replacing it would cut the attribute off from others with an
  // equal UUID.
  if (!uuid_) uuid_ = new KyrUuid();
}

void KyrOrxImprintAttributeDummy::Stream(KyrOrxStream& stream) const {
  if (!stream.GetImpl()) KyrOrxnull(__FILE__, __LINE__);
  if (!uuid_) {
    // An attribute always has its UUID once made by its creation functions or read.
    KyrOrxnull(__FILE__, __LINE__);
    // A null UUID still fills the record's one field, so UnStream finds the same layout.
    KyrWriteUuid(stream, KyrUuid(nullptr), "KyrUuid");
    return;
  }
  KyrWriteUuid(stream, *uuid_, "KyrUuid");
}

void KyrOrxImprintAttributeDummy::UnStream(KyrOrxStream& stream) {
  if (!stream.GetImpl()) KyrOrxnull(__FILE__, __LINE__);
  // The attribute owns its UUID, so the old one is freed before another takes its place; reading
  // into an attribute that already has one is therefore allowed.
  delete uuid_;
  uuid_ = new KyrUuid(nullptr);
  KyrReadUuid(stream, *uuid_, "KyrUuid");
}

void KyrOrxImprintAttributeDummy::Dump(KyrOrxOutput& out) const {
  if (out.IsBrief()) {
    if (uuid_) out << " UUid = " << uuid_->UUID_to_chaine() << "\n";
    return;
  }
  // The switch is looked up on the first full dump and kept, so changing it later in the process
  // has no effect.
  static KyrReadOnce<bool> withAddressOnce;
  const bool withAddress = withAddressOnce.Get([] {
    const KyrVqStartUpSwitches::Row* row =
        KyrVqStartUpSwitches::Find("DumpAdresseImprintAttribute", 0);
    return row && KyrVqStartUpSwitches::IntegerOf(*row) != 0;
  });
  if (withAddress) out << " ADRESSE = " << static_cast<const void*>(this) << "\n";
  KyrOrxImprintAttribute::Dump(out);
  if (uuid_) out << " UUid = " << uuid_->UUID_to_chaine() << "\n";
  out << " **** ******** ******* ***** "
      << "\n";
}

KyrOrxImprintAttribute* CreateKyrOrxImprintAttribute(const KyrListPtrKyrCell& cells) {
  if (cells.Size() == 0) return nullptr;
  KyrOrxImprintAttributeDummy* attribute = Make();
  if (!attribute) return nullptr;
  bool held = false;
  for (KyrCell* cell : cells) {
    KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
    if (!impl) continue;
    impl->AddAttribute(attribute);
    held = true;
  }
  // With cells A, null and B, two cells take the attribute and the creator's reference goes; if no
  // cell has an implementation, that reference stays with the caller.
  if (held) attribute->Release();  // the cells hold it
  return attribute;
}

KyrOrxImprintAttribute* CreateKyrOrxImprintAttribute(KyrCell* cell, unsigned char link) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrOrxImprintAttributeDummy* attribute = Make();
  if (!attribute || !link) return attribute;
  KyrOrxObject* impl = cell->GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    // The attribute was put nowhere, so the caller still holds its reference.
    return attribute;
  }
  impl->AddAttribute(attribute);
  attribute->Release();  // the cell holds it
  return attribute;
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxImprintAttributeDummy::KyrOrxAttrIdSecureInit();
}  // namespace
