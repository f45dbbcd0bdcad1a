/*
 * Writes and rebuilds the records of manifold parameters. Saving goes through Stream, which puts
 * the common header before the value part that each type supplies. Loading runs the other way: the
 * header gives a child class code, the code picks the typed parameter to create with a placeholder
 * value, and that object then reads its own value from the same stream. A second pair,
 * StreamWithoutValue and KyrLoadManifoldParamIdWithoutValue, handles the header alone. Reader and
 * writer must keep the same field order, because the fields are read back in sequence.
 */
#include "KyrManifoldParamOrx.h"

#include <cstdint>
#include <new>
#include <ostream>

#include "KyrDoubleManifoldParamImpl.h"
#include "KyrIntManifoldParamImpl.h"
#include "KyrMathStream.h"
#include "KyrNullManifoldParamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManifoldParamImpl.h"
#include "KyrVectorManifoldParamImpl.h"

KyrManifoldParamOrx::KyrManifoldParamOrx(int key, int description)
    : key_(key), description_(description) {}

KyrManifoldParamOrx::~KyrManifoldParamOrx() {
  hasChanged_ = false;
  withoutValue_ = false;
  key_ = 0;
}

void KyrManifoldParamOrx::Dump(std::ostream& out) const {
  out << " KyrManifoldParameter Key=" << key_ << "\n Desc=" << description_ << "\n";
}

// Compares identity only: two parameters with equal key and description match even when their
// values differ. A null `other` never matches.
bool KyrManifoldParamOrx::IsSameId(const KyrManifoldParamId* other) const {
  return other && other->GetKey() == key_ && other->GetDescription() == description_;
}

bool KyrManifoldParamOrx::HasLevel(const KyrMathStream& stream) { return stream.GetLevel() != 0; }

// A stream without level (level 0) does not count as below the first level, although 0 < 1712. So
// levels 0 and 1712 give the full record, and 1711 gives the value part alone.
bool KyrManifoldParamOrx::IsBelowFirstLevel(const KyrMathStream& stream) {
  return HasLevel(stream) && stream.GetLevel() < kFirstLevel;
}

void KyrManifoldParamOrx::ReadHasChanged(KyrMathStream& stream) {
  bool changed = false;
  stream.ReadBoolean(changed, "HasChanged");
  if (changed) hasChanged_ = true;
}

long KyrManifoldParamOrx::Stream(KyrMathStream& stream) const {
  if (!IsBelowFirstLevel(stream)) StreamWithoutValue(stream);
  StreamValue(stream);
  return KYR_S_OK;
}

long KyrManifoldParamOrx::StreamWithoutValue(KyrMathStream& stream) const {
  stream.WriteShort(1, "iVersion");
  stream.WriteLong(GetChildClass(), "childClass");
  stream.WriteLong(key_, "Key");
  stream.WriteLong(description_, "Description");
  return KYR_S_OK;
}

namespace {
// Reads the header after "iVersion": child class, key and description.
void ReadHeaderFields(KyrMathStream& stream, int32_t& child, int32_t& key, int32_t& description) {
  stream.ReadLong(child, "childClass");
  stream.ReadLong(key, "Key");
  stream.ReadLong(description, "Description");
}
}  // namespace

KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream) {
  short version = -1;
  // The level is tested before anything is read, so a stream below the first level is left where
  // it was. With a level, the version is read only to move past it; without one, any version but 1
  // is refused.
  if (KyrManifoldParamOrx::HasLevel(stream)) {
    if (KyrManifoldParamOrx::IsBelowFirstLevel(stream)) return nullptr;
    stream.ReadShort(version, "iVersion");
  } else {
    stream.ReadShort(version, "iVersion");
    if (version != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  // 0 is not a child class code, so a child that stays at 0 ends in the default case below.
  int32_t child = 0, key = 0, description = 0;
  ReadHeaderFields(stream, child, key, description);
  KyrManifoldParamId* made = nullptr;
  switch (child) {
    case KyrManifoldParamOrx::kInteger: made = KyrCreateIntManifoldParam(key, description, 0); break;
    case KyrManifoldParamOrx::kDouble:
      made = KyrCreateDoubleManifoldParam(key, description, 0.0);
      break;
    case KyrManifoldParamOrx::kVector:
      made = KyrCreateVectorManifoldParam(key, description, KyrMathVector());
      break;
    case KyrManifoldParamOrx::kTransfo:
      made = KyrCreateTransfoManifoldParam(key, description, KyrMathTransformation());
      break;
    case KyrManifoldParamOrx::kNull: made = KyrCreateNullManifoldParam(key, description); break;
    // An unknown code, 6 for instance, gives null with the header already consumed; the stream is
    // not rewound.
    default: return nullptr;
  }
  if (!made) return nullptr;
  try {
    // The placeholder value given at creation is replaced here, when the new object reads its own
    // value part.
    made->UnStream(stream, nullptr);
  } catch (...) {
    made->Release();  // a value part that cannot be read leaves no parameter behind
    throw;
  }
  return made;
}

// `result` is assigned only on success, so a caller's pointer keeps its former content after
// KYR_E_FAIL. Vector, transformation and no-value codes fail here, although the full loader
// accepts them.
long KyrLoadManifoldParamIdWithoutValue(KyrMathStream& stream, KyrManifoldParamId*& result) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) return KYR_E_FAIL;
  int32_t child = 0, key = 0, description = 0;
  ReadHeaderFields(stream, child, key, description);
  KyrManifoldParamId* made = nullptr;
  if (child == KyrManifoldParamOrx::kInteger)
    made = new KyrIntManifoldParamImpl(key, description);
  else if (child == KyrManifoldParamOrx::kDouble)
    made = new KyrDoubleManifoldParamImpl(key, description);
  if (!made) return KYR_E_FAIL;
  result = made;
  return KYR_S_OK;
}

KyrManifoldParamId* KyrCreateIntManifoldParam(int key, int description, int value) {
  return new KyrIntManifoldParamImpl(key, description, value);
}

KyrManifoldParamId* KyrCreateDoubleManifoldParam(int key, int description, double value) {
  return new KyrDoubleManifoldParamImpl(key, description, value);
}

KyrManifoldParamId* KyrCreateVectorManifoldParam(int key, int description,
                                                 const KyrMathVector& value) {
  return new KyrVectorManifoldParamImpl(key, description, value);
}

KyrManifoldParamId* KyrCreateTransfoManifoldParam(int key, int description,
                                                  const KyrMathTransformation& value) {
  return new KyrTransfoManifoldParamImpl(key, description, value);
}

KyrManifoldParamId* KyrCreateNullManifoldParam(int key, int description) {
  return new KyrNullManifoldParamImpl(key, description);
}
