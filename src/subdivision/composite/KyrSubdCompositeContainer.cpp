/*
 * Keeps an object's container field and its contained flag consistent, with the field passed by
 * reference so that different classes can share the checks.
 */
#include "KyrSubdCompositeContainer.h"

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace KyrSubdCompositeContainer {

void Set(KyrSubdOccurence* self, KyrSubdOccurence*& field, KyrSubdOccurence* container) {
  // Storing the container already held passes even while `self` is contained.
  if (container == field) return;
  if (self->IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  field = container;
}

void Reset(KyrSubdOccurence* self, KyrSubdOccurence*& field) {
  self->UnSetContainedInSomeDimContentsWithoutControl();
  field = nullptr;
}

void RemoveFromContents(KyrSubdOccurence* self, KyrSubdOccurence*& field) {
  if (!KyrSubdOccurence::IsLive(field)) KyrSubdBlockThrowInternalError();
  // The removal comes before Reset, which clears the `field` it needs.
  if (KyrSubdArrayOccurenceP* contents = field->GetIsoDimContents()) contents->Remove(self);
  field->CompactIsoDimContents();
  Reset(self, field);
}

void CheckDimension(int dimension) {
  if (dimension != 0 && dimension != -1) KyrSubdBlockThrowInternalError();
}

void Change(KyrSubdOccurence* self, KyrSubdOccurence*& field, KyrSubdOccurence* oldContainer,
            KyrSubdOccurence* newContainer, int dimension) {
  if (dimension != 0 || field != oldContainer || !self->IsContainedInSomeDimContents() ||
      !KyrSubdOccurence::IsLive(newContainer))
    KyrSubdBlockThrowInternalError();
  // Only the field changes: the flag stays set and neither container's contents are touched here.
  field = newContainer;
}

}  // namespace KyrSubdCompositeContainer
