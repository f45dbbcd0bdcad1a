/*
 * Keeps no mode of its own: each getter and setter fetches the extension afresh through
 * GetIntersectionCheckerExtensible and passes the call on, so the extension is the one place where
 * a mode lives. The on/off modes cross as bytes through ToByte and FromByte, while the two
 * check-only choices are compared with KyrSubdBooleanTrue.
 */
#include "KyrIntersectionChecker.h"

#include "KyrObjectModel.h"
#include "KyrSubdInternalError.h"
#include "KyrVqIntersectionChecker.h"

KyrIntersectionChecker::KyrIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                                               KyrVqIntersectionChecker* extension)
    : KyrChecker(factory, data, extension) {}

KyrIntersectionChecker::~KyrIntersectionChecker() = default;

const KyrOrxVirtualMetaClass* KyrIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrIntersectionChecker", KyrChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrIntersectionChecker::GetMetaClass() const {
  return StaticMetaClass();
}

KyrVqIntersectionChecker* KyrIntersectionChecker::GetIntersectionCheckerExtensible() const {
  // The cast gives null both for a missing extension and for one of another type, so the single
  // test below covers both cases before a caller dereferences the result.
  auto* extension = dynamic_cast<KyrVqIntersectionChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

unsigned char KyrIntersectionChecker::GetToleranceRestrictedMode() const {
  return ToByte(GetIntersectionCheckerExtensible()->GetToleranceRestrictedMode());
}

unsigned char KyrIntersectionChecker::GetTopologicalResultMode() const {
  return ToByte(GetIntersectionCheckerExtensible()->GetTopologicalResultMode());
}

unsigned char KyrIntersectionChecker::GetCheckOnlySelfIntersection() const {
  // Anything but KyrSubdBooleanTrue, an unset value included, reads as 0; unlike the two modes
  // above, a third value raises no error here.
  return GetIntersectionCheckerExtensible()->GetCheckOnlySelfIntersection() == KyrSubdBooleanTrue
             ? 1
             : 0;
}

unsigned char KyrIntersectionChecker::GetCheckOnlyDomainsIntersection() const {
  return GetIntersectionCheckerExtensible()->GetCheckOnlyDomainsIntersection() == KyrSubdBooleanTrue
             ? 1
             : 0;
}

void KyrIntersectionChecker::SetToleranceRestrictedMode(unsigned char mode) {
  GetIntersectionCheckerExtensible()->SetToleranceRestrictedMode(FromByte(mode));
}

void KyrIntersectionChecker::SetTopologicalResultMode(unsigned char mode) {
  GetIntersectionCheckerExtensible()->SetTopologicalResultMode(FromByte(mode));
}

// The choice takes no value, so this class has no call that takes it back.
void KyrIntersectionChecker::SetCheckOnlySelfIntersection() {
  GetIntersectionCheckerExtensible()->SetCheckOnlySelfIntersection();
}

void KyrIntersectionChecker::SetCheckOnlyDomainsIntersection() {
  GetIntersectionCheckerExtensible()->SetCheckOnlyDomainsIntersection();
}
