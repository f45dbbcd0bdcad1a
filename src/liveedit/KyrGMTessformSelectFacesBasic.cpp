/*
 * Answers the direct-edit face selection with the not-yet-built marker and leaves `selected`
 * untouched.
 */
#include "KyrGMTessformSelectFacesBasic.h"

#include "KyrNotYetBuilt.h"

int KyrGMTessformSelectFacesBasic(KyrBody*, const KyrListPtrKyrFace&, int, KyrListPtrKyrFace&,
                                  const KyrListPtrKyrFace*, bool, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMTessformSelectFacesBasic");
}
