/*
 * Prints the use counts of the objects in a list, as an aid for following reference counting.
 * Every overload forwards to one template, so the output format is decided in a single place; the
 * overloads only fix which element types can be printed.
 */
#include "KyrLiveListTrace.h"

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrBoneManifold.h"
#include "KyrContextualManifold.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrJointFillet.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrHGeometry.h"
#include "live/KyrHVertex.h"

namespace {

// A list whose elements have counts 2 and 1 with a null between them prints "(2 0 1)", and an
// empty list prints "()". A 0 keeps the position of an element that has no implementation.
template <class T>
KyrOrxOutput& TraceUseCounts(KyrOrxOutput& out, const KyrListPtrOf<T>& list) {
  if (out.IsDetached()) return out;
  out << "(";
  for (int i = 1; i <= list.Size(); ++i) {
    const KyrOrxObject* impl = list[i] ? list[i]->GetBoundImplementation() : nullptr;
    if (i > 1) out << " ";
    out << (impl ? impl->GetTrueUseCount() : 0ul);
  }
  out << ")";
  return out;
}

}  // namespace

// The element class must be complete here, because the template calls GetBoundImplementation on
// it; a new overload therefore needs its class header included above.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneChamfer>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneFillet>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneManifold>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrContextualManifold>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrDatumManifold>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrDraftManifold>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrHGeometry>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrHVertex>& list) {
  return TraceUseCounts(out, list);
}
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrJointFillet>& list) {
  return TraceUseCounts(out, list);
}
