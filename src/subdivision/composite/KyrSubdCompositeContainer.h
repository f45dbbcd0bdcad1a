#pragma once

// The container protocol that confused edges and confused faces share: the object lies along
// or inside one container occurrence, as one of its contents of the same dimension (the
// occurrence's "contained" flag set) or only recording it.

class KyrSubdOccurence;

namespace KyrSubdCompositeContainer {

/// Stores `container` in `field` when it differs; `self` still flagged as contained raises the
/// engine internal error 0x2000d.
void Set(KyrSubdOccurence* self, KyrSubdOccurence*& field, KyrSubdOccurence* container);
/// Clears the contained flag of `self` without check, then `field`.
void Reset(KyrSubdOccurence* self, KyrSubdOccurence*& field);
/// Takes `self` out of the contents of the container in `field` (live, else 0x2000d), compacts
/// them and resets the container.
void RemoveFromContents(KyrSubdOccurence* self, KyrSubdOccurence*& field);
/// Accepts the dimensions 0 and -1; anything else raises 0x2000d.
void CheckDimension(int dimension);
/// With `dimension` 0, `oldContainer` in `field` and `self` contained (else 0x2000d), `field`
/// becomes `newContainer`, which must be live.
void Change(KyrSubdOccurence* self, KyrSubdOccurence*& field, KyrSubdOccurence* oldContainer,
            KyrSubdOccurence* newContainer, int dimension);

}  // namespace KyrSubdCompositeContainer
