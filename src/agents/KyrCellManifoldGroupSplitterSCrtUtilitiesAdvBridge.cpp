/*
 * Passes the splitting calls of the bridge interface on to one owned utilities object, handing
 * arguments and the returned long through unchanged. Both forwarding methods test the pointer on
 * entry, because the constructor accepts null. The creation function at the end binds a new
 * utilities object to the carrier and gives it to a new bridge, whose destructor deletes it.
 */
#include "KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge.h"

#include "KyrCellManifoldGroupSplitterSCrtUtilities.h"
#include "KyrError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge, kyrorxPoolTEMP, 2)

KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge::
    ~KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge() {
  // Deleting null does nothing, so a bridge built without utilities object needs no test here.
  delete utilities_;
}

long KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, KyrListPtrListPOfKyrCellManifold& organisedImages,
    KyrListPtrOf<KyrListValShort>& organisedTypes, KyrCellManifoldGroupLayer* layer) {
  if (!utilities_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return utilities_->OrganizeImageByGroup(groups, images, types, organisedImages, organisedTypes,
                                          layer);
}

long KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge::ManageContextImages(
    KyrListPtrKyrCellManifoldGroup groups, KyrListPtrKyrCellManifold& images,
    KyrListValShort& types, bool& typesUsable, bool& contextsUnchanged) {
  if (!utilities_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return utilities_->ManageContextImages(groups, images, types, typesUsable, contextsUnchanged);
}

KyrCellManifoldGroupSplitterSCrtUtilitiesBridge*
KyrCreateCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(KyrCellManifoldGroupCarrier* carrier) {
  // Deleting the returned bridge also deletes the inner object, so a caller has one pointer to
  // look after.
  return new KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(
      new KyrCellManifoldGroupSplitterSCrtUtilities(carrier, false));
}
