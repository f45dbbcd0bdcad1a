#pragma once

#include <string>

#include "KyrCellManifoldExtrusionNavigatorData.h"
#include "KyrError.h"
#include "KyrGroupNavigatorRecord.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrFeatureNavigatorInterfaces.h"

class KyrDRepNavigator;
class KyrExtrusionManifoldAttribute;

/// What the extrusion-like navigators (extrusion, hole, notch, pad-pocket) share: one owned
/// extrusion navigator data (live body, group, extrusion attribute) that answers the extrusion
/// questions, its copy, and the record of the navigator (KyrGroupNavigatorRecord, "Version" 1).
///
/// Each navigator owns its data and deletes it: a copy holds new data made from the copied
/// navigator's. A navigator without data answers 0x80004005 to the forwarded queries, and
/// false and null to BelongsToExtrusion and GetLiveBody after a null report. Reading a record
/// replaces the data; a live body or a group that does not read back throws the
/// invalid-internal-data error. After a new data, the derived navigator takes its own attribute
/// again (Init).
template <class Interface>
class KyrExtrusionLikeNavigator : public Interface {
 public:
  ~KyrExtrusionLikeNavigator() override { delete data_; }

  long GetNetworkGroup(KyrCellManifoldGroup*& group) override {
    return data_ ? data_->GetNetworkGroup(group) : kFailure;
  }
  long GetExtrusionDirection(KyrMathVector& direction) override {
    return data_ ? data_->GetExtrusionDirection(direction) : kFailure;
  }
  long GetExtrusionFaces(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionFaces(manifolds) : kFailure;
  }
  long GetExtrusionSupports(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionSupports(manifolds) : kFailure;
  }
  long GetExtrusionEnds(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionEnds(manifolds) : kFailure;
  }
  long GetExtrusionExits(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionExits(manifolds) : kFailure;
  }
  long GetExtrusionSupportDeco(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionSupportDeco(manifolds) : kFailure;
  }
  long GetExtrusionEndDeco(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetExtrusionEndDeco(manifolds) : kFailure;
  }
  long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetAllCellManifolds(manifolds) : kFailure;
  }
  long GetTransitionFaces(KyrListPtrKyrCellManifold& manifolds) override {
    return data_ ? data_->GetTransitionFaces(manifolds) : kFailure;
  }
  bool BelongsToExtrusion(KyrCellManifold* manifold) override {
    if (!data_) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    return data_->BelongsToExtrusion(manifold);
  }
  KyrLiveBody* GetLiveBody() override {
    if (!data_) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    return data_->GetLiveBody();
  }

  using Interface::Stream;
  using Interface::UnStream;
  /// The record of the data's live body and group; nothing (after a null report) without data.
  void Stream(KyrOrxStream& stream, KyrGeoFactory*) const override {
    if (!data_) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrCellManifoldGroup* group = nullptr;
    data_->GetNetworkGroup(group);
    KyrGroupNavigatorRecord::Write(stream, data_->GetLiveBody(), group);
  }
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override {
    delete data_;
    data_ = nullptr;
    KyrLiveBody* liveBody = nullptr;
    KyrCellManifoldGroup* group = nullptr;
    KyrGroupNavigatorRecord::Read(stream, factory, liveBody, group);
    if (!liveBody || !group) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    data_ = new KyrCellManifoldExtrusionNavigatorData(liveBody, group);
    Init();
  }

  /// The data (owned; null for an empty navigator).
  KyrCellManifoldExtrusionNavigatorData* GetData() const { return data_; }
  /// The data's extrusion attribute, null without data.
  KyrExtrusionManifoldAttribute* GetExtrusionManifoldAttribute() const {
    return data_ ? data_->GetExtrusionManifoldAttribute() : nullptr;
  }

 protected:
  static constexpr long kFailure = 0x80004005L;

  /// An empty navigator named `name`.
  explicit KyrExtrusionLikeNavigator(const char* name) : Interface(name) {}
  /// A navigator named `name` with new data of `group` of `liveBody` (a missing one throws
  /// the invalid-internal-data error).
  KyrExtrusionLikeNavigator(const char* name, KyrLiveBody* liveBody, KyrCellManifoldGroup* group)
      : Interface(name), data_(new KyrCellManifoldExtrusionNavigatorData(liveBody, group)) {}
  /// The same with the live body of `navigator`.
  KyrExtrusionLikeNavigator(const char* name, KyrDRepNavigator* navigator,
                            KyrCellManifoldGroup* group)
      : Interface(name), data_(new KyrCellManifoldExtrusionNavigatorData(navigator, group)) {}
  /// A navigator named `name` with new data made from `other`'s (none when it has none).
  KyrExtrusionLikeNavigator(const char* name, const KyrExtrusionLikeNavigator& other)
      : Interface(name), data_(CopyOf(other.data_)) {}
  /// Replaces the data by new data made from `other`'s.
  void AssignDataOf(const KyrExtrusionLikeNavigator& other) {
    if (this == &other) return;
    KyrCellManifoldExtrusionNavigatorData* copy = CopyOf(other.data_);
    delete data_;
    data_ = copy;
  }
  /// Takes the navigator's own attribute again from the data (nothing here).
  virtual void Init() {}

  KyrCellManifoldExtrusionNavigatorData* data_ = nullptr;

 private:
  static KyrCellManifoldExtrusionNavigatorData* CopyOf(
      KyrCellManifoldExtrusionNavigatorData* data) {
    return data ? new KyrCellManifoldExtrusionNavigatorData(*data) : nullptr;
  }
};
