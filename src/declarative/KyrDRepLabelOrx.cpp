/*
 * Implements a label as a counted reference to a persistent name plus a version number. Equality,
 * text and dump are forwarded to the name, so two labels match when their names' identifiers do,
 * whichever objects hold them. Stream and UnStream must keep the same field order, since the
 * name's own record sits between the two version fields.
 */
#include "KyrDRepLabelOrx.h"

#include <cstdint>

#include "KyrDRepName.h"
#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrOrxObject.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrDRepLabelOrx::KyrDRepLabelOrx(KyrOrxObject* geometry) {
  if (!geometry) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // A name already on the geometry is shared, so labels made on one geometry agree. The reference
  // added here is the one the destructor releases.
  name_ = KyrDRepName::FindOn(geometry);
  if (name_)
    name_->AddRef();
  else
    name_ = new KyrDRepName(geometry);  // the label keeps the maker's reference
}

KyrDRepLabelOrx::KyrDRepLabelOrx() = default;

KyrDRepLabelOrx::KyrDRepLabelOrx(KyrDRepName* name) : name_(name) {
  if (name_) name_->AddRef();
}

KyrDRepLabelOrx::~KyrDRepLabelOrx() {
  if (name_) name_->Release();
}

bool KyrDRepLabelOrx::IsEqual(const KyrDRepLabel* other) const {
  const KyrDRepLabelOrx* label = other ? other->GetDRepLabelOrx() : nullptr;
  if (!label || !name_ || !label->name_) return false;
  return name_->Compare(label->name_) != 0;
}

bool KyrDRepLabelOrx::HasSameName(const KyrDRepName* name) const {
  if (!name || !name_) return false;
  return name_->Compare(name) != 0;
}

std::string KyrDRepLabelOrx::GetLabelStr() const {
  if (!name_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return name_->GetNameStr();
}

void KyrDRepLabelOrx::Dump(KyrOrxOutput& out) const {
  if (!name_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  name_->Dump(out);
}

void KyrDRepLabelOrx::Stream(KyrMathStream& stream) const {
  stream.WriteShort(1, "Version");
  if (!name_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  name_->StreamForAll(stream);
  stream.WriteLong(version_, "Version");
}

void KyrDRepLabelOrx::UnStream(KyrMathStream& stream) {
  short version = -1;
  stream.ReadShort(version, "Version");
  if (version < 0 || version > 1)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // A version-0 record holds neither name nor label version, so nothing more may be taken from the
  // stream.
  if (version == 0) return;
  // Reading into a separate name keeps name_ as it was if the name's record raises.
  auto* name = new KyrDRepName;  // the label keeps the maker's reference
  try {
    name->UnStreamForAll(stream);
  } catch (...) {
    name->Release();
    throw;
  }
  if (name_) name_->Release();
  name_ = name;
  int32_t labelVersion = 1;
  stream.ReadLong(labelVersion, "Version");
  version_ = labelVersion;
}

long KyrLoadDRepLabelOrx(KyrMathStream& stream, KyrDRepLabel*& label) {
  auto* made = new KyrDRepLabelOrx;
  try {
    // On a throw the half-read label is destroyed and the caller's `label` keeps its former value.
    made->UnStream(stream);
  } catch (...) {
    delete made;
    throw;
  }
  label = made;
  return 0;
}

KyrDRepLabel* KyrLoadDRepLabel(KyrMathStream& stream) {
  KyrDRepLabel* label = nullptr;
  KyrLoadDRepLabelOrx(stream, label);
  return label;
}
