#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrDeclarativeManifold;
class KyrGMLiveAdvancedStampFollower;
class KyrGMLiveBoneFollower;
class KyrGMLiveDraftFollower;
class KyrGMLiveGroupFollower;
class KyrGMLiveHierarchicalGroupFollower;
class KyrGMLiveKeepTopFollower;
class KyrGMLiveOffsetFollower;
class KyrGMLivePatternFollower;
class KyrGeoFactory;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;

/// The base of the feature followers: one follower carries one recognised feature of a body
/// with a declarative representation (a bone, a draft, a pattern, an offset, a group, a kept top)
/// across a live edit. It is made before the edit on the initial persistent bodies, filled while
/// the edit runs, streamed with the operation's record and read back on replay. Every body and
/// face it names is a persistent object of the persistent-cell infrastructure; it owns none of
/// them.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for a null container given
/// to AppendCreatedDeclarativeManifold, and in GetCreatedDeclarativeManifoldsInContainer for a
/// null pending declarative manifold or a persistent body that has no live body. A follower
/// without infrastructure, or a record of an unknown version, is reported to the null report.
class KyrGMLiveContextualFeatureFollower {
 public:
  /// The version of the common head the follower writes.
  static constexpr short kStreamVersion = 3;

  /// A follower on `infra` for the feature of `bodyWithFeature` (may be null).
  KyrGMLiveContextualFeatureFollower(KyrPersistentCellInfra& infra,
                                     KyrPersistentBody* bodyWithFeature);
  /// Copies everything but the pending declarative manifolds and the persistent cells of the
  /// created declarative manifolds, which start empty.
  KyrGMLiveContextualFeatureFollower(const KyrGMLiveContextualFeatureFollower& other);
  /// Copies every field, lists included.
  KyrGMLiveContextualFeatureFollower& operator=(const KyrGMLiveContextualFeatureFollower& other);

  // Virtual operations, in slot order.
  virtual ~KyrGMLiveContextualFeatureFollower();
  /// Failure (0x80004005) here: only the bone and draft followers merge.
  virtual long Merge(KyrGMLiveContextualFeatureFollower* other);
  virtual KyrGMLiveBoneFollower* GetAsBoneFollower() { return nullptr; }
  virtual KyrGMLivePatternFollower* GetAsPatternFollower() { return nullptr; }
  virtual KyrGMLiveOffsetFollower* GetAsOffsetFollower() { return nullptr; }
  virtual KyrGMLiveGroupFollower* GetAsGroupFollower() { return nullptr; }
  virtual KyrGMLiveHierarchicalGroupFollower* GetAsHierarchicalGroupFollower() { return nullptr; }
  virtual KyrGMLiveDraftFollower* GetAsDraftFollower() { return nullptr; }
  virtual KyrGMLiveAdvancedStampFollower* GetAsAdvancedStampFollower() { return nullptr; }
  virtual KyrGMLiveKeepTopFollower* GetAsKeepTopFollower() { return nullptr; }
  /// Writes the common head: version 3, the tags of the two initial bodies, the count and tags
  /// of the faces that represent the selected persistent faces, the operator number.
  virtual void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const;
  /// Reads the common head of versions 0 to 3 (faces from 2, operator number from 3); the faces
  /// read become persistent faces of the body with the feature, appended to the selected ones.
  virtual void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// Appends the declarative manifolds of the feature in the input body.
  virtual void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold& out) const = 0;

  // Fields.
  KyrPersistentCellInfra* GetPersistentInfra() const { return infra_; }
  int32_t GetNumOperatorIdForFollowers() const { return numOperatorIdForFollowers_; }
  void SetNumOperatorIdForFollowers(int32_t number) { numOperatorIdForFollowers_ = number; }
  KyrPersistentBody* const& GetInitialPersistentBodyWithContextualFeature() const {
    return bodyWithFeature_;
  }
  KyrPersistentBody* const& GetInitialPersistentBodyWithoutContextualFeature() const {
    return bodyWithoutFeature_;
  }
  void SetInitialBodyWithoutContextualFeature(KyrPersistentBody* body) {
    bodyWithoutFeature_ = body;
  }
  /// The body that represents the persistent body in the infrastructure, null without
  /// infrastructure or persistent body.
  KyrBody* GetInitialBodyWithContextualFeature() const;
  KyrBody* GetInitialBodyWithoutContextualFeature() const;
  void GetSelectedPersistentFaces(KyrListPtrKyrPersistentFace& faces) const {
    faces = selectedFaces_;
  }
  void SetSelectedPersistentFaces(const KyrListPtrKyrPersistentFace& faces) {
    selectedFaces_ = faces;
  }
  bool GetUserEdition() const { return userEdition_; }
  void SetUserEdition(bool edited) { userEdition_ = edited; }
  int32_t GetRedoStatus() const { return redoStatus_; }
  void SetRedoStatus(int32_t status) { redoStatus_ = status; }

  // Declarative manifolds created for the feature.
  /// Records `manifold` (nothing for null or without infrastructure): its cells become persistent
  /// cells of `container`, kept without repeats; a manifold without cells yet stays pending, and
  /// `container` becomes the container of the pending ones. A null container raises the
  /// invalid-internal-data error.
  void AppendCreatedDeclarativeManifold(KyrDeclarativeManifold* manifold,
                                        KyrPersistentBody* container);
  /// Tries the pending manifolds again, then writes to `out` the declarative manifolds of the
  /// live body of `body` that hold the recorded persistent cells. Nothing without
  /// infrastructure.
  void GetCreatedDeclarativeManifoldsInContainer(KyrPersistentBody* body,
                                                 KyrListPtrKyrDeclarativeManifold& out);
  /// Removes `manifolds` from the pending list.
  void CleanEmptyDeclarativeManifold(KyrListPtrKyrDeclarativeManifold manifolds);
  /// Drops what serves one run only: the pending list, its container and the recorded cells.
  void CleanNoMultiRunDatas();
  /// The recorded persistent cells of the created declarative manifolds.
  const KyrListPtrKyrPersistentCell& GetCreatedDeclarativeManifoldCells() const {
    return createdCells_;
  }
  /// The declarative manifolds still waiting for their cells.
  const KyrListPtrKyrDeclarativeManifold& GetPendingDeclarativeManifolds() const {
    return pending_;
  }

  KYR_DECLARE_POOL();

 protected:
  void SetInitialBodyWithContextualFeature(KyrPersistentBody* body) { bodyWithFeature_ = body; }
  /// Reads a body tag and answers the persistent body it represents (null for tag 0, without
  /// factory or infrastructure, or when the object is no body).
  KyrPersistentBody* UnStreamPersistentBody(KyrOrxStream& stream, KyrGeoFactory* factory) const;
  /// Writes the tag of the body of `body` (0 without body or infrastructure).
  void StreamPersistentBody(const KyrPersistentBody* body, KyrOrxStream& stream) const;
  /// The faces that represent `faces` in `body` (none without infrastructure).
  void FacesOf(const KyrListPtrKyrPersistentFace& faces, KyrPersistentBody* body,
               KyrListPtrKyrFace& out) const;
  /// Appends the persistent faces of `faces` in `body` (nothing without infrastructure).
  void PersistentFacesOf(KyrListPtrKyrFace& faces, KyrPersistentBody* body,
                         KyrListPtrKyrPersistentFace& out) const;

 private:
  // Turns the cells of `manifold` into persistent cells of `container` and records them; false
  // when the manifold has no cells yet.
  bool RecordCellsOf(KyrDeclarativeManifold* manifold, KyrPersistentBody* container);

  KyrPersistentCellInfra* infra_ = nullptr;
  int32_t numOperatorIdForFollowers_ = 0;
  KyrPersistentBody* bodyWithFeature_ = nullptr;
  KyrPersistentBody* bodyWithoutFeature_ = nullptr;
  KyrListPtrKyrPersistentFace selectedFaces_;
  KyrListPtrKyrDeclarativeManifold pending_;
  KyrPersistentBody* pendingContainer_ = nullptr;
  KyrListPtrKyrPersistentCell createdCells_;
  bool userEdition_ = false;
  int32_t redoStatus_ = 1;
};
