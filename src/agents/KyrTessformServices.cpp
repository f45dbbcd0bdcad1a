/*
 * Decides whether two faces are geometrically the same by handing the question, arguments
 * unchanged, to the face-editing journal utilities.
 */
#include "KyrTessformServices.h"

#include "KyrtfoJournalUtil.h"

bool KyrTessformServices::AreVisuallyIdenticalFaces(KyrFace* first, KyrFace* second,
                                                    KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration) {
  return KyrtfoJournalUtil::AreGeometricalyEqual(first, second, factory, configuration);
}
