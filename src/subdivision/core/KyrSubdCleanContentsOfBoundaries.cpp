// Clean-up after an intersection that the validation refused: what it recorded on the
// boundaries of the two occurrences is dissolved, so that no later cut uses it.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdCleanContentsOfBoundaries.h"
#include "KyrSubdOccurence.h"

namespace {

// Unlinks every content of `boundary` in `contents` (the iso-dimension ones when `isoDim`, the
// ones of lower dimension otherwise), dissolves it and hands it to the garbage. The array is
// read again after each content: the dissolution may take further contents with it.
void DissolveContents(KyrSubdOccurence* boundary, bool isoDim) {
  for (;;) {
    KyrSubdArrayOccurenceP* contents =
        isoDim ? boundary->GetIsoDimContents() : boundary->GetLowerDimContents();
    if (!contents || contents->GetCount() == 0) return;
    KyrSubdOccurence* content = (*contents)[contents->GetCount() - 1];
    if (!content) KyrSubdBlockThrowInternalError();
    if (isoDim)
      boundary->UnlinkIsoDimContent(content, 0);
    else
      boundary->UnlinkLowerDimContent(content, 0);
    // A content that stayed in the array would be met again for ever.
    if (contents->Find(content) >= 0) KyrSubdBlockThrowInternalError();
    content->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
  }
}

}  // namespace

void KyrSubdCleanContentsOfBoundaries(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP boundaries(4);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP own(4);
    occurrence->GetBoundaries(own, -1, KyrSubdBooleanFalse);
    for (int k = 0; k < own.GetCount(); ++k)
      if (own[k] && boundaries.Find(own[k]) < 0) boundaries.Add(own[k]);
  }
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    KyrSubdOccurence* boundary = boundaries[i];
    if (!KyrSubdOccurence::IsLive(boundary)) KyrSubdBlockThrowInternalError();
    DissolveContents(boundary, true);
    DissolveContents(boundary, false);
  }
}
