/*
 * Builds the matcher base's meta-class once, through a function-local static that later calls
 * reuse, and disposes of matchers while clearing the caller's own pointer.
 */
#include "KyrJournalMatcher.h"

#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrJournalMatcher::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrJournalMatcher", KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrJournalMatcher::GetMetaClass() const { return StaticMetaClass(); }

void Remove(KyrJournalMatcher*& matcher) {
  if (!matcher) return;
  delete matcher;
  matcher = nullptr;
}
