// The navigator creation that the feature subsystem gives every group layer of the catalogue,
// when the library is loaded: the live body's group navigators (its CreateGroupNavigators) are
// the navigators of the features recorded in each layer.
//
// A pattern or an offset is answered by one navigator for its specification group (the top
// group of a pattern in its layer); every other group by the navigator its feature attribute
// makes, when it makes one. Groups without attribute have no navigator.

#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrTopData.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {

long CreateFeatureNavigators(const KyrCellManifoldGroupLayer& layer, KyrLiveBody* liveBody,
                             KyrTopData& data,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!liveBody) return 0x80004005L;
  auto* own = const_cast<KyrCellManifoldGroupLayer*>(&layer);
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody->GetCellManifoldGroups(own, groups);
  for (KyrCellManifoldGroup* group : groups) {
    KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
    if (!attribute) continue;
    if (attribute->IsOfId(KyrPatternManifoldSpecificationAttribute::GetId())) {
      if (!liveBody->GetCellManifoldGroupParent(group, own))
        navigators.Append(new KyrCellManifoldPatternNavigator(data, liveBody, group));
      continue;
    }
    if (attribute->GetAsOffsetManifoldSpecificationAttribute()) {
      navigators.Append(new KyrCellManifoldOffsetNavigator(&data, liveBody, group));
      continue;
    }
    if (KyrCellManifoldGroupNavigator* navigator =
            attribute->CreateGroupNavigator(liveBody, &data, group))
      navigators.Append(navigator);
  }
  return 0;
}

[[maybe_unused]] const bool gFeatureNavigatorsGiven = [] {
  for (int i = 1; i <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++i)
    if (KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetLayer(i))
      layer->SetNavigatorCreation(&CreateFeatureNavigators);
  return true;
}();

}  // namespace
