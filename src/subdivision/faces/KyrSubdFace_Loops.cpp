// The loops of an engine face: a loop enters the face's located domains after it has learnt its
// face, its location and its reversed mark, and leaves them forgetting its face.

#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLoop.h"

void KyrSubdFace::AddLoopAt(KyrVqLoop* loop, short location, short orientation) {
  if (!loop) KyrSubdBlockThrowInternalError();
  loop->SetFace(this);
  if (loop->GetLocation() == KyrLocationFull) {
    loop->SetReversedInFace(false);
  } else if (location == KyrLocationFull) {
    loop->SetReversedInFace(true);
  } else if (orientation == 1 || orientation == -1) {
    loop->SetReversedInFace(orientation == -1);
  } else {
    KyrOrxnull();
  }
  loop->SetLocation(location);
  _FaceDomains.Add(loop, location, 0);
}

void KyrSubdFace::UnlinkLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  // The loop forgets its face first: leaving the located domains may release the last use of
  // the loop, which then leaves its factory.
  loop->SetFace(nullptr);
  _FaceDomains.Remove(loop, 0);
}
