#include "KyrSubdIsolateGarbage.h"

#include "KyrOrxPointerMap.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

KyrSubdIsolateGarbage::KyrSubdIsolateGarbage() : occurences_(4) {}

KyrSubdIsolateGarbage::~KyrSubdIsolateGarbage() = default;

// An occurrence may be held twice. Outside a session the first release deletes it, so the
// second slot must not read it: the addresses released by this call are remembered and a slot
// that repeats one is skipped as already collected.
void KyrSubdIsolateGarbage::ReleaseAll() {
  bool fault = false;
  KyrOrxPointerMap<bool> released(occurences_.GetCount());
  try {
    for (int i = 0; i < occurences_.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurences_[i];
      if (!occurrence) {
        fault = true;
        continue;
      }
      if (released.Contains(occurrence)) continue;
      if (occurrence->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue) continue;
      if (occurrence->IsModifiable() != KyrSubdBooleanTrue) {
        fault = true;
        continue;
      }
      released.Insert(occurrence, true);
      occurrence->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  } catch (...) {
    occurences_.Reset();
    throw;
  }
  occurences_.Reset();
  if (fault) KyrSubdBlockThrowInternalError();
}

void KyrSubdIsolateGarbage::Remove(KyrSubdOccurence* occurrence) {
  const int index = occurences_.Find(occurrence);
  if (index >= 0) occurences_.RemoveByIndex(index);
}
