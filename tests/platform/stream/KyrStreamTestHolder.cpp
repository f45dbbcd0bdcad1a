/*
 * A test node that streams a list of linked objects through a factory section opened inside its
 * header, and notes on reading what state the first of them is in. Stream and UnStream must keep
 * their fields and sections in the same order.
 */
#include "KyrStreamTestHolder.h"

#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"

KyrStreamTestHolder::KyrStreamTestHolder(KyrOrxContainer* container)
    : KyrStreamTestNode(container, kHolderType) {}

KyrBaseUnknown* KyrStreamTestHolder::Make(KyrOrxContainer* container) {
  return (new KyrStreamTestHolder(container))->GetInterface();
}

void KyrStreamTestHolder::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->WriteLinkedObjectsCount(this, 0, 0);
  impl->OpenWriteStreamHeader(2);
  impl->WriteShort(2, "iVersion");
  impl->OpenFactoryForWrite(GetFactory(), 0);
  impl->WriteListOfLinkedObjects(held, "Held", 0);
  impl->CloseFactoryForWrite();
  impl->CloseWriteStreamHeader();
  impl->WriteLong(after, "After");
}

void KyrStreamTestHolder::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrStreamHeaderMark mark = impl->OpenReadStreamHeader(2);
  short version = 0;
  impl->ReadShort(version, "iVersion");
  impl->OpenFactoryForRead(GetFactory(), 0);
  impl->ReadListOfLinkedObjects(held, "Held", 0);
  // The list counts from 1 and its first entry may be null. The state is taken while the factory
  // section is still open.
  if (held.Size() > 0 && held[1]) stateOfFirstHeld = impl->GetObjectState(held[1]->GetImpl());
  impl->CloseFactoryForRead();
  impl->CloseReadStreamHeader(mark);
  impl->ReadLong(after, "After");
}
