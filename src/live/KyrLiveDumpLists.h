#pragma once
// The list outputs of the dumps of the live-body groups.

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

/// Writes "{<class>#<tag>, ...}" for the objects of `objects` (NULL for a null entry or one
/// without implementation).
template <class T>
void KyrLiveDumpObjects(KyrOrxOutput& out, const KyrListPtrOf<T>& objects) {
  out << "{";
  for (int i = 1; i <= objects.Size(); ++i) {
    if (i > 1) out << ", ";
    KyrOrxObject* impl = objects[i] ? static_cast<KyrIOrxObject*>(objects[i])->GetImpl() : nullptr;
    if (impl)
      out << impl->IsA() << "#" << impl->GetTag();
    else
      out << "NULL";
  }
  out << "}";
}

/// Writes "{<value>, ...}".
inline void KyrLiveDumpShorts(KyrOrxOutput& out, const KyrListValShort& values) {
  out << "{";
  for (int i = 1; i <= values.Size(); ++i) {
    if (i > 1) out << ", ";
    out << values[i];
  }
  out << "}";
}
