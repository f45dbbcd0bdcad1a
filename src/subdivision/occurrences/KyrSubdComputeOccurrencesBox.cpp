/*
 * Merges the 3D boxes that the occurrences compute on their supports into a local box, then builds
 * the returned object from that union.
 */
#include "KyrSubdComputeOccurrencesBox.h"

#include "KyrMathBox.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

KyrSubdBoundingBoxXYZ* KyrSubdComputeOccurrencesBox(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  KyrMathBox box;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingBox* onSupport = occurrence->CalculateBoxOnSupport();
    if (!onSupport) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingBoxXYZ* box3D = onSupport->GetBoxXYZ();
    if (!box3D) KyrSubdBlockThrowInternalError();
    box.AddInside(box3D->GetBox());
  }
  // Allocated after the loop, so an error raised for a bad occurrence leaves no result to free.
  KyrSubdBoundingBoxXYZ* result = new KyrSubdBoundingBoxXYZ(box);
  if (!result) KyrSubdBlockThrowInternalError();
  return result;
}
