#pragma once

#include "KyrOrxPool.h"
#include "live/KyrCellManifoldGroupSplitterSCrtUtilitiesBridge.h"

class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupSplitterSCrtUtilities;

/// The implementation of the platform's splitter bridge: it owns one splitting utilities object
/// bound to a group carrier and forwards to it. A bridge without utilities object raises the
/// invalid-internal-data error.
class KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge
    : public KyrCellManifoldGroupSplitterSCrtUtilitiesBridge {
 public:
  KYR_DECLARE_POOL();

  /// Takes `utilities` over (may be null).
  explicit KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(
      KyrCellManifoldGroupSplitterSCrtUtilities* utilities)
      : utilities_(utilities) {}
  ~KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge() override;
  KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(
      const KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge&) = delete;
  KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge& operator=(
      const KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge&) = delete;

  long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                            const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                            KyrListPtrListPOfKyrCellManifold& organisedImages,
                            KyrListPtrOf<KyrListValShort>& organisedTypes,
                            KyrCellManifoldGroupLayer* layer) override;
  long ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                           KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                           bool& typesUsable, bool& contextsUnchanged) override;
  KyrCellManifoldGroupSplitterSCrtUtilities* GetUtilities() const { return utilities_; }

 private:
  KyrCellManifoldGroupSplitterSCrtUtilities* utilities_;
};

/// A bridge and its utilities object bound to `carrier`; the caller owns the bridge.
extern "C" KyrCellManifoldGroupSplitterSCrtUtilitiesBridge*
KyrCreateCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(KyrCellManifoldGroupCarrier* carrier);
