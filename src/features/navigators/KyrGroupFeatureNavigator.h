#pragma once

#include <string>

#include "KyrError.h"
#include "KyrGroupNavigatorRecord.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrFeatureNavigatorInterfaces.h"
#include "live/KyrManifoldGroups.h"

class KyrDRepNavigator;

/// What the navigators of one group and its feature attribute share (cutout, logo, pairing):
/// the live body and the group, neither owned, the group's cell manifolds, and the record of
/// the navigator (KyrGroupNavigatorRecord, the version under `VersionLabel()`). The derived
/// navigator takes its attribute from the group in TakeAttribute, after every Init and every
/// read.
template <class Interface>
class KyrGroupFeatureNavigator : public Interface {
 public:
  ~KyrGroupFeatureNavigator() override {
    liveBody_ = nullptr;
    group_ = nullptr;
  }

  long GetNetworkGroup(KyrCellManifoldGroup*& group) override {
    group = group_;
    return 0;
  }
  /// Empties `manifolds`; 0x80004005 without group, else the cell manifolds of the group and
  /// of its sub-groups.
  long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    manifolds.RemoveAll();
    if (!group_) return kFailure;
    group_->CollectAllCellManifolds(manifolds);
    return 0;
  }
  KyrLiveBody* GetLiveBody() override { return liveBody_; }

  using Interface::Stream;
  using Interface::UnStream;
  void Stream(KyrOrxStream& stream, KyrGeoFactory*) const override {
    KyrGroupNavigatorRecord::Write(stream, liveBody_, group_, VersionLabel());
  }
  /// Reads the live body and the group (null when they do not read back) and takes the
  /// attribute again.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override {
    KyrGroupNavigatorRecord::Read(stream, factory, liveBody_, group_, VersionLabel());
    TakeAttribute();
  }

 protected:
  static constexpr long kFailure = 0x80004005L;

  explicit KyrGroupFeatureNavigator(const char* name) : Interface(name) {}

  /// Sets the live body and the group and takes the attribute; a missing group or live body
  /// throws the invalid-internal-data error.
  void Init(KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
    if (!group || !liveBody) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    liveBody_ = liveBody;
    group_ = group;
    TakeAttribute();
  }
  /// The label of the record's version.
  virtual const char* VersionLabel() const { return "Version"; }
  /// Takes the navigator's attribute from the group (null without group).
  virtual void TakeAttribute() = 0;
  /// The group's feature attribute, null without group.
  KyrManifoldAttribute* GroupAttribute() const {
    return group_ ? group_->GetManifoldAttribute() : nullptr;
  }

  KyrLiveBody* liveBody_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
};
