/*
 * Refuses the box queries that a kind has not overridden, and gives the box tests two helpers. A
 * test fetches its configuration, compares, then calls Release only when the owned flag came back
 * true.
 */
#include "KyrSubdBoundingBox.h"

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"

KyrSubdBoundingBox::~KyrSubdBoundingBox() = default;

KyrSubdBoundingBoxXYZ* KyrSubdBoundingBox::GetBoxXYZ() { KyrSubdBlockThrowInternalError(0x20002); }

KyrSubdBoundingBoxS* KyrSubdBoundingBox::GetBoxS() { KyrSubdBlockThrowInternalError(0x20002); }

KyrSubdBoundingBoxUV* KyrSubdBoundingBox::GetBoxUV() { KyrSubdBlockThrowInternalError(0x20002); }

KyrSoftwareConfiguration* KyrSubdGetBoxConfiguration(KyrSubdBoolean& owned) {
  if (KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig()) {
    owned = KyrSubdBooleanFalse;
    return configuration;
  }
  owned = KyrSubdBooleanTrue;
  return new KyrSoftwareConfiguration();
}

KyrSubdBoolean KyrSubdCheckOrientation(int value) {
  if (value == 1 || value == -1) return static_cast<KyrSubdBoolean>(value);
  // 0 gives 2, yet 2 passed in reaches the throw below, so a result must not be checked again.
  if (value == 0) return KyrSubdBooleanUnset;
  KyrSubdBlockThrowInternalError(0x20006);
}
