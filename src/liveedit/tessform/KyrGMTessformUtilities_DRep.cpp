// The declarative representation of bodies carried through a transformation: a body is live
// when it carries an attribute of the live-body class, and its live body is cloned through the
// transformation manager with it.

#include "KyrBody.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrTransfoManager.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr unsigned kBodyTypeCode = 0x8000004;
constexpr const char* kLiveBodyClass = "KyrLiveBodyOrx";

// Clones, through `manager`, the live bodies of the live bodies of `objects`; the clones learn
// the images in `map` (may be null). Nothing without manager.
void CloneLiveBodies(KyrTransfoManager* manager, const std::vector<KyrOrxObject*>& objects,
                     KyrLiveBodyImageMap* map) {
  if (!manager) return;
  for (KyrOrxObject* object : objects) {
    if (!KyrGMTessformUtilities::HasLiveBody(object)) continue;
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    auto* live = body ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body)) : nullptr;
    if (live) live->Clone(*manager, map);
  }
}
}  // namespace

bool KyrGMTessformUtilities::HasLiveBody(const KyrOrxObject* object) {
  if (!object || !object->IsATypeOf(kBodyTypeCode)) return false;
  for (KyrOrxAttribute* attribute : object->GetAttributes())
    if (attribute->GetName() == kLiveBodyClass) return true;
  return false;
}

int KyrGMTessformUtilities::XScaleDRep(KyrTransfoManager* manager,
                                       const std::vector<KyrOrxObject*>& objects) {
  CloneLiveBodies(manager, objects, nullptr);
  return 0;
}

// The images of the sources, known before the clones, are handed to them so that a link whose
// image differs from the one known is reported.
int KyrGMTessformUtilities::PropagateDRep(
    KyrSoftwareConfiguration*, KyrTransfoManager* manager,
    const std::vector<KyrOrxObject*>& objects,
    const std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>>* images) {
  KyrLiveBodyImageMap map;
  if (images)
    for (const auto& [source, image] : *images)
      if (source) map.emplace(source->GetInterface(), image ? image->GetInterface() : nullptr);
  CloneLiveBodies(manager, objects, images ? &map : nullptr);
  return 0;
}
