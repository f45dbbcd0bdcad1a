/*
 * Gives a manifold's geometry a lasting identity by attaching a unique identifier to it as an
 * attribute. The attribute class is registered once under its own id, which FindOn then uses to
 * look names up. Stream and UnStream serve model streams and hand over to the ForAll pair, which
 * also serves streams without a level; both directions must apply the same level test, or the
 * reader would lose its place.
 */
#include "KyrDRepName.h"

#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTextStream.h"
#include "KyrUuid.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrDRepName, kyrorxPoolTEMP, 3)

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

// The level a stream carries: that of its model stream when it is one and has a level set,
// else none (0).
int CarriedLevel(const KyrMathStream& stream) {
  return dynamic_cast<const KyrOrxStream*>(&stream) ? stream.GetLevel() : 0;
}
}  // namespace

KyrDRepName::KyrDRepName(KyrOrxObject* geometry) : KyrOrxStreamAttribute("KyrDRepName") {
  if (!geometry) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  uuid_ = new KyrUuid();
  geometry->AddAttribute(this);
}

KyrDRepName::KyrDRepName() : KyrOrxStreamAttribute("KyrDRepName") {}

void KyrDRepName::PutCopyOn(const KyrDRepName& name, KyrOrxObject* geometry) {
  if (!geometry || !name.uuid_) return;
  auto* copy = new KyrDRepName;
  copy->uuid_ = new KyrUuid(*name.uuid_);
  geometry->AddAttribute(copy);
  copy->Release();  // the geometry holds it
}

KyrDRepName::~KyrDRepName() { delete uuid_; }

short KyrDRepName::KyrOrxAttrIdSecureInit() {
  // The marker is set before SecureInit runs, so a further call returns here and does not register
  // the class again.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDRepName", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrDRepName::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDRepName::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepName::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDRepName::CreateAttribute() { return new KyrDRepName; }

KyrDRepName* KyrDRepName::FindOn(const KyrOrxObject* object) {
  return dynamic_cast<KyrDRepName*>(KyrOrxStreamAttribute::FindOn(object, GetId()));
}

std::string KyrDRepName::GetNameStr() const {
  if (!uuid_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return uuid_->UUID_to_chaine();
}

int KyrDRepName::Compare(const KyrOrxAttribute* other) const {
  const auto* name = dynamic_cast<const KyrDRepName*>(other);
  // A name without identifier equals nothing, not even itself or another empty name.
  if (!name || !uuid_ || !name->uuid_) return 0;
  return *uuid_ == *name->uuid_ ? 1 : 0;
}

void KyrDRepName::Dump(KyrOrxOutput& out) const {
  const std::string text = GetNameStr();
  out << '\x95' << " KyrDRepName = " << text << "\n";
}

void KyrDRepName::Stream(KyrOrxStream& stream) const {
  // Stricter than StreamForAll: level 0 is refused here but accepted there.
  if (stream.GetLevel() < kFirstLevel) return;
  StreamForAll(stream);
}

void KyrDRepName::UnStream(KyrOrxStream& stream) {
  if (stream.GetLevel() < kFirstLevel) return;
  UnStreamForAll(stream);
}

void KyrDRepName::StreamForAll(KyrMathStream& stream) const {
  const int level = CarriedLevel(stream);
  // With level 0 or exactly kFirstLevel the record is written; with kFirstLevel - 1 not even the
  // version is.
  if (level != 0 && level < kFirstLevel) return;
  stream.WriteShort(1, "DRepNameVersion");
  if (!uuid_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrWriteText(stream, uuid_->UUID_to_chaine(), "");
}

void KyrDRepName::UnStreamForAll(KyrMathStream& stream) {
  const int level = CarriedLevel(stream);
  if (level != 0 && level < kFirstLevel) return;
  short version = -1;
  stream.ReadShort(version, "DRepNameVersion");
  // Without a level the version decides: 0 ends the record and leaves uuid_ unchanged, 1 goes on
  // to the text, others raise. With a level the text follows whatever the version says.
  if (level == 0) {
    if (version < 0 || version > 1)
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    if (version == 0) return;
  }
  const std::string text = KyrReadText(stream, "");
  // The old identifier goes after the text has been read, so a read that raises leaves it in
  // place.
  delete uuid_;
  uuid_ = new KyrUuid(text.c_str());
}

namespace {
// Initialising this constant registers the class at load; Id() builds its object on first use, so
// it does not depend on initialisation order within this code.
[[maybe_unused]] const short gSecuredAtLoad = KyrDRepName::KyrOrxAttrIdSecureInit();
}  // namespace
