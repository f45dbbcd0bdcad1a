#include "KyrManifoldParamId.h"

#include <cstdint>

#include "KyrMathStream.h"

KyrManifoldParamId::KyrManifoldParamId(int key, short kind, double value)
    : key_(key), kind_(kind), value_(kind == kNull ? 0.0 : value) {}

KyrManifoldParamId::~KyrManifoldParamId() = default;

bool KyrManifoldParamId::IsEquivalent(const KyrManifoldParamId* other) const {
  return other && other->key_ == key_ && other->kind_ == kind_;
}

bool KyrManifoldParamId::IsEqual(const KyrManifoldParamId* other) const {
  return IsEquivalent(other) && other->value_ == value_;
}

void KyrManifoldParamId::Stream(KyrMathStream& stream) const {
  stream.WriteShort(1, "ParamIdVersion");
  stream.WriteShort(kind_, "Kind");
  stream.WriteLong(key_, "Key");
  stream.WriteDouble(value_, "Value");
}

KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream) {
  short version = -1;
  stream.ReadShort(version, "ParamIdVersion");
  if (version != 1) return nullptr;
  short kind = 0;
  int32_t key = 0;
  double value = 0.0;
  stream.ReadShort(kind, "Kind");
  stream.ReadLong(key, "Key");
  stream.ReadDouble(value, "Value");
  if (kind != KyrManifoldParamId::kInteger && kind != KyrManifoldParamId::kDouble &&
      kind != KyrManifoldParamId::kNull)
    return nullptr;
  return new KyrManifoldParamId(key, kind, value);
}
