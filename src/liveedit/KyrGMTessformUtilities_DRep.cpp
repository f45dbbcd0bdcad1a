// The declarative representation of bodies carried through a transformation: a body is live
// when it carries an attribute of the live-body class, and its live body is cloned through the
// transformation manager with it.

#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"

namespace {
constexpr unsigned kBodyTypeCode = 0x8000004;
constexpr const char* kLiveBodyClass = "KyrLiveBodyOrx";

// Clones the live bodies of the live bodies of `objects`; the live body's clone is the live
// subsystem's.
void CloneLiveBodies(const std::vector<KyrOrxObject*>& objects) {
  for (KyrOrxObject* object : objects)
    if (KyrGMTessformUtilities::HasLiveBody(object))
      KYR_NOT_YET_BUILT("CloneLiveBodies (the clone of each live body)");
}
}  // namespace

bool KyrGMTessformUtilities::HasLiveBody(const KyrOrxObject* object) {
  if (!object || !object->IsATypeOf(kBodyTypeCode)) return false;
  for (KyrOrxAttribute* attribute = object->GetFirstAttribute(); attribute;
       attribute = attribute->GetNext())
    if (attribute->GetName() == kLiveBodyClass) return true;
  return false;
}

int KyrGMTessformUtilities::XScaleDRep(KyrTransfoManager*,
                                       const std::vector<KyrOrxObject*>& objects) {
  CloneLiveBodies(objects);
  return 0;
}

int KyrGMTessformUtilities::PropagateDRep(
    KyrSoftwareConfiguration*, KyrTransfoManager*, const std::vector<KyrOrxObject*>& objects,
    const std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>>*) {
  CloneLiveBodies(objects);
  return 0;
}
