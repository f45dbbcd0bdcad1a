#include "KyrVoBCheckValidationUtilities.h"

#include "KyrFace.h"
#include "KyrIntersectionCheckUtilities.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"

namespace {

// The public face of a face occurrence: the public object of its model cell, null when none.
KyrFace* FaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence->GetClass();
  return cell ? dynamic_cast<KyrFace*>(cell->GetInterface()) : nullptr;
}

// Whether `element` meets the old face `face`: 1 when it does, 2 otherwise.
int SplitByIntersection(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrSubdOccurence* element, KyrFace* face) {
  return KyrIntersectionCheckUtilities::CheckSplitByIntersection(factory, configuration, element,
                                                                 face);
}

}  // namespace

KyrSubdBoolean KyrVoBCheckValidationUtilities::CheckOldCollision(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* element,
    KyrSubdOccurence* first, KyrSubdOccurence* second, KyrOrxHashTableWithAssoc* table) {
  if (!factory || !configuration || !element || !first || !second || !table)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrFace* firstFace = FaceOf(first);
  KyrFace* secondFace = FaceOf(second);
  if (!firstFace || !secondFace) return KyrSubdBooleanUnset;
  auto* firstOld = static_cast<KyrFace*>(table->LocateAssoc(firstFace));
  auto* secondOld = static_cast<KyrFace*>(table->LocateAssoc(secondFace));
  // A face associated with itself appeared in the operation: it has no old face to compare with.
  if (firstOld == firstFace || secondOld == secondFace) return KyrSubdBooleanUnset;
  if (!firstOld && !secondOld) return KyrSubdBooleanUnset;
  KyrOrxOutput::GetOut() << "CheckOldCollision" << "\n";
  if (firstOld && secondOld) {
    if (SplitByIntersection(factory, configuration, element, firstOld) != 1)
      return KyrSubdBooleanUnset;
    return SplitByIntersection(factory, configuration, element, secondOld) == 1
               ? KyrSubdBooleanTrue
               : KyrSubdBooleanUnset;
  }
  return SplitByIntersection(factory, configuration, element, firstOld ? firstOld : secondOld) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanUnset;
}
