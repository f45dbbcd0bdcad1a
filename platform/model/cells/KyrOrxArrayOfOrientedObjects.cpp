#include "KyrOrxArrayOfOrientedObjects.h"

#include "KyrError.h"
#include "KyrOrxIndexOutOfRangeError.h"

void KyrOrxArrayOfOrientedObjects::Append(KyrIOrxObject* object, short orientation) {
  uintptr_t bits = 0;
  if (orientation == 1) bits = 1;
  if (orientation == -1) bits = 2;
  entries_.push_back(reinterpret_cast<uintptr_t>(object) | bits);
}

uintptr_t KyrOrxArrayOfOrientedObjects::GetRaw(int pos) const {
  if (pos < 1 || pos > Size()) KYR_THROW(KyrOrxIndexOutOfRangeError(pos, 1, Size()));
  return entries_[pos - 1];
}

KyrIOrxObject* KyrOrxArrayOfOrientedObjects::GetObject(int pos) const {
  return reinterpret_cast<KyrIOrxObject*>(GetRaw(pos) & ~static_cast<uintptr_t>(7));
}

short KyrOrxArrayOfOrientedObjects::GetOrientation(int pos) const {
  switch (GetRaw(pos) & 7u) {
    case 1:
      return 1;
    case 2:
      return -1;
    default:
      return 0;
  }
}
