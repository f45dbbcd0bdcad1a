#pragma once

#include <cstdint>

#include "KyrGMLiveContextualFeatureFollower.h"

class KyrBoneManifold;
class KyrContextualManifold;

/// The follower of one bone (a fillet or chamfer ribbon manifold) through a live edit: the edges
/// the operation fillets, as persistent edges of the body without the feature, the super edges
/// gathered from them, the persistent faces the operation produced on the bone, whether the
/// propagation was the user's, and the scar state. Only the bone, the edges to fillet and the
/// propagation flag are streamed. The persistent cells belong to the infrastructure.
class KyrGMLiveBoneFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  /// The version of the bone layer the follower writes.
  static constexpr short kBoneStreamVersion = 1;

  /// A follower of `bone` on `bodyWithFeature`, filleting `edges` (persistent edges of
  /// `bodyWithoutFeature`).
  KyrGMLiveBoneFollower(KyrContextualManifold* bone, KyrPersistentBody* bodyWithFeature,
                        KyrPersistentCellInfra& infra, const KyrListPtrKyrPersistentEdge& edges,
                        KyrPersistentBody* bodyWithoutFeature);
  /// A follower to be read: no bone, no edges.
  explicit KyrGMLiveBoneFollower(KyrPersistentCellInfra& infra);
  KyrGMLiveBoneFollower(const KyrGMLiveBoneFollower& other) = default;
  KyrGMLiveBoneFollower& operator=(const KyrGMLiveBoneFollower& other) = default;
  ~KyrGMLiveBoneFollower() override;

  /// With another bone follower, the local specifications owned by its bone are cloned onto
  /// this follower's bone: 0; 0x80004005 for a follower of another kind (nothing changes).
  long Merge(KyrGMLiveContextualFeatureFollower* other) override;
  KyrGMLiveBoneFollower* GetAsBoneFollower() override { return this; }
  /// Version 1, the common head, the edges to fillet (their edges in the body without the
  /// feature), the bone's tag and "PropagManual".
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads version 1 (a later one is reported and read the same way).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// Appends the bone.
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold& out) const override;

  /// The bone as a bone manifold; a missing bone or one that is no bone manifold is reported to
  /// the null report (and null is answered).
  KyrBoneManifold* GetBoneManifold() const;
  KyrContextualManifold* GetContextualManifold() const { return bone_; }
  /// The lists, into the caller's (emptied first).
  void GetEdgesToFillet(KyrListPtrKyrPersistentEdge& edges) const;
  void GetSuperEdgesToFillet(KyrListPtrKyrPersistentEdge& edges) const;
  void GetFilletedPFaces(KyrListPtrKyrPersistentFace& faces) const;
  /// Appends `edges`, then removes repeats.
  void SetSuperEdgesToFillet(const KyrListPtrKyrPersistentEdge& edges);
  /// Appends each non-null face of `faces` not held yet.
  void SetFilletedPFaces(const KyrListPtrKyrPersistentFace& faces);
  /// Appends `face` unless it is null (a face held already is appended again).
  void AppendFilletedPFaces(KyrPersistentFace* face);
  void SetManualPropagation(bool manual) { manualPropagation_ = manual; }
  bool IsPropagationManual() const { return manualPropagation_; }
  void SetScarState(int32_t state) { scarState_ = state; }
  /// Whether the scar state is 1.
  bool HasFullScar() const { return scarState_ == 1; }

  KYR_DECLARE_POOL();

 private:
  KyrContextualManifold* bone_ = nullptr;
  KyrListPtrKyrPersistentEdge edgesToFillet_;
  KyrListPtrKyrPersistentEdge superEdgesToFillet_;
  bool manualPropagation_ = false;
  KyrListPtrKyrPersistentFace filletedFaces_;
  int32_t scarState_ = 0;
};
