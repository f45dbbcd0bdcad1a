/*
 * Checks the fields and links of geometric records as they are read, turning a bad value into a
 * KyrOrxStreamError that names the field or link label. Fields come in through the Read functions,
 * links through LinkedObject, directly or by way of Linked and LinkedSurface. A reader that gets
 * an answer can use it without testing it again, since a failed check leaves through Refuse, which
 * throws.
 */
#include "KyrGeometryStream.h"

#include <cmath>

#include "KyrError.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrPolyhedralSurface.h"

void KyrGeometryStream::Refuse(int number, const char* where) {
  KYR_THROW(KyrOrxStreamError(number, where));
}

// The limits are 64-bit so that a caller can compute them from sizes without overflow, while the
// count itself is a 32-bit Long. Both ends of the range are accepted.
int KyrGeometryStream::ReadCount(KyrOrxStreamImpl& in, const char* label, int64_t low,
                                 int64_t high) {
  int32_t count = 0;
  in.ReadLong(count, label);
  if (count < low || count > high) Refuse(KyrOrxStreamError::kCountOutOfRange, label);
  return count;
}

void KyrGeometryStream::CheckCountEquals(int64_t count, int64_t expected, const char* label) {
  if (count != expected) Refuse(KyrOrxStreamError::kCountOutOfRange, label);
}

void KyrGeometryStream::CheckBytesLeft(const KyrOrxStreamImpl& in, int64_t bytes,
                                       const char* label) {
  // A count can be held against the remaining data before anything is allocated for it: 1000
  // Doubles at kDoubleFieldBytes need 9000 bytes. A negative need is refused as well.
  if (bytes < 0 || bytes > static_cast<int64_t>(in.GetNumberOfBytesToRead())) {
    Refuse(KyrOrxStreamError::kCountOutOfRange, label);
  }
}

double KyrGeometryStream::ReadFinite(KyrOrxStreamImpl& in, const char* label) {
  double value = 0.0;
  in.ReadDouble(value, label);
  if (!std::isfinite(value)) Refuse(KyrOrxStreamError::kCountOutOfRange, label);
  return value;
}

double KyrGeometryStream::ReadPositive(KyrOrxStreamImpl& in, const char* label) {
  const double value = ReadFinite(in, label);
  // NaN and infinity were refused by ReadFinite, so zero and negative values are what stops here.
  if (!(value > 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, label);
  return value;
}

void KyrGeometryStream::WriteVector(KyrOrxStreamImpl& out, const KyrMathVector& vector,
                                    const char* x, const char* y, const char* z) {
  out.WriteDouble(vector.GetX(), x);
  out.WriteDouble(vector.GetY(), y);
  out.WriteDouble(vector.GetZ(), z);
}

KyrMathVector KyrGeometryStream::ReadVector(KyrOrxStreamImpl& in, const char* x, const char* y,
                                            const char* z) {
  // Separate statements fix the reading order, which C++ leaves open among the arguments of one
  // constructor call.
  const double vx = ReadFinite(in, x);
  const double vy = ReadFinite(in, y);
  const double vz = ReadFinite(in, z);
  return KyrMathVector(vx, vy, vz);
}

KyrOrxObject* KyrGeometryStream::LinkedObject(const KyrListPtrKyrIOrxObject& linked, int position,
                                              unsigned code, const KyrOrxObject* user,
                                              const char* label) {
  // The list is 1-based, and the position must be checked before it serves as an index.
  if (position < 1 || position > linked.Size()) Refuse(KyrOrxStreamError::kBadReference, label);
  KyrIOrxObject* valid =
      KyrOrxValidObject(linked[position], code, user ? user->GetInterface() : nullptr);
  KyrOrxObject* object = valid ? valid->GetBoundImplementation() : nullptr;
  if (!object) Refuse(KyrOrxStreamError::kBadReference, label);
  return object;
}

KyrSurface* KyrGeometryStream::LinkedSurface(const KyrListPtrKyrIOrxObject& linked, int position,
                                             const KyrOrxObject* user, const char* label) {
  // A triangulated surface lies outside the surface family, so its own code is tried first. A bad
  // position or a null link skips this branch and is refused by the Linked call below.
  if (position >= 1 && position <= linked.Size() && linked[position] &&
      linked[position]->IsImplementationOfType(KyrPolyhedralSurface::kTypeCode)) {
    return Linked<KyrSurface>(linked, position, KyrPolyhedralSurface::kTypeCode, user, label);
  }
  return Linked<KyrSurface>(linked, position, KyrGeometricTypes::kSurface, user, label);
}

KyrIOrxObject* KyrGeometryStream::ValidLinkedSurface(const KyrOrxStreamImpl& impl,
                                                     KyrIOrxObject* object,
                                                     const KyrIOrxObject* user,
                                                     const char* label) {
  // A null object skips this shortcut and goes to the stream's validation.
  if (object && object->IsImplementationOfType(KyrPolyhedralSurface::kTypeCode)) return object;
  return impl.ValidLinkedObject(object, KyrGeometricTypes::kSurface, user, label);
}
