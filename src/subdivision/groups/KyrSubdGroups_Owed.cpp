/*
 * Forwards the position query to the engine volume, which must be present; the container is passed
 * on as given.
 */
#include "KyrSubdGroups_Owed.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"

KyrSubdPosition KyrSubdGroupsCalculateContainerPosition(KyrSubdVolume* volume,
                                                        KyrSubdOccurence* container) {
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume->CalculateContainerPosition(container);
}
