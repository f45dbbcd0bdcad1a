#pragma once

#include "KyrGMLiveContextualFeatureFollower.h"

class KyrtfoAdvancedStampData;

/// The follower of the top faces of an advanced stamp that a live operator keeps: the stamp data
/// (owned when the follower was made to be read, or read) and the persistent faces to follow.
/// A copy shares the stamp data of its source without owning it.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" when the follower has no
/// infrastructure, or no stamp data, as it writes its layer, and when it has no infrastructure as
/// it reads it.
class KyrGMLiveKeepTopFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  /// The version of the kept-top layer the follower writes.
  static constexpr short kStreamVersion = 1;

  /// A follower of `faces` of the stamp `data` (not owned) in `bodyWithFeature`.
  KyrGMLiveKeepTopFollower(KyrtfoAdvancedStampData* data, KyrPersistentBody* bodyWithFeature,
                           KyrPersistentCellInfra& infra,
                           const KyrListPtrKyrPersistentFace& faces);
  /// A follower on `infra` without stamp data, made to be read; it owns what it reads.
  explicit KyrGMLiveKeepTopFollower(KyrPersistentCellInfra& infra);
  /// Shares the stamp data without owning it.
  KyrGMLiveKeepTopFollower(const KyrGMLiveKeepTopFollower& other);
  /// Shares the stamp data without owning it (the data owned before is deleted).
  KyrGMLiveKeepTopFollower& operator=(const KyrGMLiveKeepTopFollower& other);
  /// Deletes the stamp data when it owns it.
  ~KyrGMLiveKeepTopFollower() override;

  KyrGMLiveKeepTopFollower* GetAsKeepTopFollower() override { return this; }
  /// Writes version 1, the common head, the faces that represent the faces to follow in the body
  /// with the feature, then the stamp data's record.
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads the layer (a version above 1 is reported); the faces read are appended as persistent
  /// faces of the body with the feature; the stamp data read is owned.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// Nothing: a kept top names no declarative manifold.
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}

  KyrtfoAdvancedStampData* GetAdvancedStampData() const { return stampData_; }
  /// Whether the follower deletes the stamp data.
  bool OwnsAdvancedStampData() const { return ownsStampData_; }
  /// Appends the persistent faces to follow to `faces`.
  void GetToFollowPFaceList(KyrListPtrKyrPersistentFace& faces) const { faces.Append(toFollow_); }

  KYR_DECLARE_POOL();

 private:
  KyrtfoAdvancedStampData* stampData_ = nullptr;
  bool ownsStampData_ = false;
  KyrListPtrKyrPersistentFace toFollow_;
};
