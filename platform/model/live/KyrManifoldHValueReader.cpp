/*
 * Rebuilds an H-value from the single real that its record holds.
 */
#include "KyrManifoldHValueReader.h"

#include "KyrManifoldHValue.h"
#include "KyrOrxStream.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

KyrManifoldHValue* KyrReadManifoldHValue(KyrOrxStream& stream, int key,
                                         KyrDeclarativeManifold* manifold,
                                         KyrCellManifoldGroup* group, bool editable, bool active,
                                         int description, unsigned long changed) {
  double value = 0.0;
  stream.ReadDouble(value, "Value");
  // The declarative manifold wins when both are given; the cast gives the two branches one common
  // pointer type.
  KyrManifold* owner = manifold ? static_cast<KyrManifold*>(manifold) : group;
  auto* made = new KyrManifoldHValue(owner, key, value, nullptr, nullptr, nullptr, description,
                                     editable, active);
  // A zero leaves the mark as the constructor set it; nothing is cleared here.
  if (changed) made->SetHasChanged(true);
  return made;
}
