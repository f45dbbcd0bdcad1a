/*
 * Adds two flags to a boolean parameter and streams all three. The value itself lives in the base
 * class. Writing and reading rely on the same order with empty labels, so a change to one side
 * needs the same change to the other.
 */
#include "KyrManifoldKeepTopValue.h"

#include "KyrError.h"
#include "KyrOrxStream.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
KyrManifold* OwnerOf(KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group) {
  if (manifold) return manifold;
  return group;
}
}  // namespace

KyrManifoldKeepTopValue::KyrManifoldKeepTopValue(bool value, bool second, bool third, KyrBody*,
                                                 KyrDeclarativeManifold* manifold,
                                                 KyrCellManifoldGroup* group, int key,
                                                 bool editable, bool active, int description,
                                                 int changed)
    : KyrManifoldBooleanValue(OwnerOf(manifold, group), key, value, description, editable,
                              active),
      second_(second),
      third_(third) {
  if (changed) SetHasChanged(true);
}

void KyrManifoldKeepTopValue::SpecificStream(KyrOrxStream& stream) const {
  stream.WriteBoolean(GetValue(), "");
  stream.WriteBoolean(second_, "");
  stream.WriteBoolean(third_, "");
}

bool KyrManifoldKeepTopValue::SpecificUnstream(KyrOrxStream& stream, bool& value, bool& second,
                                               bool& third) {
  try {
    // The outputs are filled one by one: if the third read throws, value and second are already
    // overwritten although the answer is false, so use them only on true.
    stream.ReadBoolean(value, "");
    stream.ReadBoolean(second, "");
    stream.ReadBoolean(third, "");
  } catch (const KyrError&) {
    return false;
  }
  return true;
}
