#include "KyrSubdIntersectionSkin.h"

#include "KyrSubdInternalError.h"

// A second record of the same face must give the same positions: other ones are a broken
// fast-run answer. The volumes of the first record stay.
void KyrSubdIntersectionSkin::SetPositionPair(KyrSubdPosition first, KyrSubdPosition second,
                                              KyrSubdVolume* firstVolume,
                                              KyrSubdVolume* secondVolume) {
  if (_SharedFaceData) {
    const KyrSubdSkinSharedFaceData& held = *_SharedFaceData;
    if (held.positions[0] != first || held.positions[1] != second)
      KyrSubdBlockThrowInternalError();
    return;
  }
  _SharedFaceData = new KyrSubdSkinSharedFaceData;
  _SharedFaceData->positions[0] = first;
  _SharedFaceData->positions[1] = second;
  _SharedFaceData->volumes[0] = firstVolume;
  _SharedFaceData->volumes[1] = secondVolume;
}
