#pragma once

#include <vector>

#include "KyrDRepAdvancedStampCreatorBase.h"

class KyrGMAdvancedStampData;

/// The agent (priority 40) that makes the stamp groups of stamp data the caller gives it,
/// described by faces of the output body. It owns a copy of each stamp data; it registers no
/// identifier of its own.
class KyrDRepAdvancedStampCreator : public KyrDRepAdvancedStampCreatorBase {
 public:
  KYR_DECLARE_POOL();

  KyrDRepAdvancedStampCreator();
  ~KyrDRepAdvancedStampCreator() override;

  /// For each stamp data in order, its live data on the current live body and its group; the
  /// result of the last one (0 or 0x80004005); 0 without stamp data.
  long CreateImageManifolds() override;
  int GetPriority() override { return 40; }
  /// A new creator holding a copy of each stamp data (a null one raises the
  /// invalid-internal-data error).
  KyrDeclarativeManifoldAgent* Clone() override;

  /// Keeps a copy of `data` unless it is null or already given (same pointer).
  void SetAdvancedStampData(KyrGMAdvancedStampData* data);
  /// The live data of `data` on the current live body (owned by the caller); null for null.
  KyrGMAdvancedStampLiveData* ComputeAdvancedStampLiveData(KyrGMAdvancedStampData* data);
  /// The copies kept, in order.
  const KyrListPtrOf<KyrGMAdvancedStampData>& GetAdvancedStampData() const { return data_; }

 private:
  KyrListPtrOf<KyrGMAdvancedStampData> data_;
  /// The original of each copy, to refuse a second copy of one object.
  std::vector<const KyrGMAdvancedStampData*> given_;
};
