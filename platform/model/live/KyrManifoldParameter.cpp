#include "KyrManifoldParameter.h"

#include <cstdint>
#include <new>

#include "KyrGeoFactory.h"
#include "KyrManifold.h"
#include "KyrManifoldBooleanValue.h"
#include "KyrManifoldIntValue.h"
#include "KyrManifoldTransfoValue.h"
#include "KyrManifoldValue.h"
#include "KyrManifoldVector.h"
#include "KyrMathStream.h"
#include "KyrMathStreamValues.h"
#include "KyrOrxObject.h"

KyrManifoldParameter::~KyrManifoldParameter() = default;

KyrDeclarativeManifold* KyrManifoldParameter::GetDeclaration() const {
  return owner_ ? owner_->GetAsDeclarativeManifold() : nullptr;
}

KyrCellManifoldGroup* KyrManifoldParameter::GetDeclarationCMG() const {
  return owner_ ? owner_->GetAsCellManifoldGroup() : nullptr;
}

namespace {
enum Kind : short { kReal = 1, kInteger = 2, kBoolean = 3, kVector = 4, kTransfo = 5 };

short KindOf(const KyrManifoldParameter* p) {
  if (dynamic_cast<const KyrManifoldValue*>(p)) return kReal;
  if (dynamic_cast<const KyrManifoldIntValue*>(p)) return kInteger;
  if (dynamic_cast<const KyrManifoldBooleanValue*>(p)) return kBoolean;
  if (dynamic_cast<const KyrManifoldVector*>(p)) return kVector;
  if (dynamic_cast<const KyrManifoldTransfoValue*>(p)) return kTransfo;
  return 0;
}
}  // namespace

long KyrManifoldParameter::WriteParameter(KyrMathStream& stream) const {
  const short kind = KindOf(this);
  if (kind == 0) return KYR_E_FAIL;
  stream.WriteShort(1, "MPVersion");
  stream.WriteShort(kind, "MPKind");
  stream.WriteULong(owner_ ? static_cast<uint32_t>(owner_->GetPersistentTag()) : 0u, "Owner");
  stream.WriteLong(key_, "Key");
  stream.WriteLong(description_, "Description");
  stream.WriteBoolean(first_, "First");
  stream.WriteBoolean(second_, "Second");
  stream.WriteBoolean(hasChanged_, "HasChanged");
  stream.WriteLong(source_, "Source");
  switch (kind) {
    case kReal:
      stream.WriteDouble(static_cast<const KyrManifoldValue*>(this)->GetValue(), "Value");
      break;
    case kInteger:
      stream.WriteLong(static_cast<const KyrManifoldIntValue*>(this)->GetValue(), "Value");
      break;
    case kBoolean:
      stream.WriteBoolean(static_cast<const KyrManifoldBooleanValue*>(this)->GetValue(), "Value");
      break;
    case kVector:
      KyrWriteMathVector(stream, static_cast<const KyrManifoldVector*>(this)->GetValue(), "Value");
      break;
    default:
      KyrWriteMathTransformation(
          stream, static_cast<const KyrManifoldTransfoValue*>(this)->GetValue(), "Value");
      break;
  }
  return KYR_S_OK;
}

KyrManifoldParameter* KyrManifoldParameter::ReadParameter(KyrMathStream& stream,
                                                          KyrGeoFactory* factory, KyrLiveBody*) {
  short version = 0, kind = 0;
  stream.ReadShort(version, "MPVersion");
  if (version != 1) return nullptr;
  stream.ReadShort(kind, "MPKind");
  uint32_t tag = 0;
  int32_t key = 0, description = 0, source = 0;
  bool first = false, second = false, changed = false;
  stream.ReadULong(tag, "Owner");
  stream.ReadLong(key, "Key");
  stream.ReadLong(description, "Description");
  stream.ReadBoolean(first, "First");
  stream.ReadBoolean(second, "Second");
  stream.ReadBoolean(changed, "HasChanged");
  stream.ReadLong(source, "Source");
  KyrManifold* owner = nullptr;
  if (tag && factory)
    if (KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag)))
      owner = dynamic_cast<KyrManifold*>(object->GetInterface());
  KyrManifoldParameter* made = nullptr;
  switch (kind) {
    case kReal: {
      double value = 0.0;
      stream.ReadDouble(value, "Value");
      made = new (std::nothrow) KyrManifoldValue(owner, key, value, description, first, second);
      break;
    }
    case kInteger: {
      int32_t value = 0;
      stream.ReadLong(value, "Value");
      made = new (std::nothrow) KyrManifoldIntValue(owner, key, value, description, first, second);
      break;
    }
    case kBoolean: {
      bool value = false;
      stream.ReadBoolean(value, "Value");
      made =
          new (std::nothrow) KyrManifoldBooleanValue(owner, key, value, description, first, second);
      break;
    }
    case kVector: {
      KyrMathVector value;
      KyrReadMathVector(stream, value, "Value");
      made = new (std::nothrow) KyrManifoldVector(owner, key, value, description, first, second);
      break;
    }
    case kTransfo: {
      KyrMathTransformation value;
      KyrReadMathTransformation(stream, value, "Value");
      made =
          new (std::nothrow) KyrManifoldTransfoValue(owner, key, value, description, first, second);
      break;
    }
    default:
      return nullptr;
  }
  if (made) {
    made->hasChanged_ = changed;
    made->source_ = source;
  }
  return made;
}
