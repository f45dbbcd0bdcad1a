#pragma once

#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrListTypes.h"

class KyrContextualManifold;
class KyrDraftManifold;

/// The follower of one draft manifold of a live body across a live draft edit: the faces the
/// edit drafts and the neutral faces (or, when the draft has none, the neutral edges) of the
/// draft, as persistent cells of the follower's persistent body, streamed with the operator.
/// The persistent cells belong to the infrastructure; the manifold is not owned.
///
/// Record (after the common head of the followers): Short "version" 1, the common head, the
/// cell list of the faces to draft, the cell list of the neutral faces (else the neutral edges,
/// else empty), the draft manifold.
class KyrGMLiveDraftFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  /// The version of the draft layer the follower writes.
  static constexpr short kStreamVersion = 1;

  /// A follower of `draft` in `body`, with empty lists.
  KyrGMLiveDraftFollower(KyrContextualManifold* draft, KyrPersistentBody* body,
                         KyrPersistentCellInfra& infra);
  /// With copies of the faces to draft and of the neutral faces; `bodyWithout` is the body
  /// without the draft.
  KyrGMLiveDraftFollower(KyrContextualManifold* draft, KyrPersistentBody* body,
                         KyrPersistentCellInfra& infra, const KyrListPtrKyrPersistentFace& faces,
                         const KyrListPtrKyrPersistentFace& neutralFaces,
                         KyrPersistentBody* bodyWithout);
  /// With copies of the faces to draft and of the neutral edges.
  KyrGMLiveDraftFollower(KyrContextualManifold* draft, KyrPersistentBody* body,
                         KyrPersistentCellInfra& infra, const KyrListPtrKyrPersistentFace& faces,
                         const KyrListPtrKyrPersistentEdge& neutralEdges,
                         KyrPersistentBody* bodyWithout);
  /// A follower on `infra` to be read.
  explicit KyrGMLiveDraftFollower(KyrPersistentCellInfra& infra);
  KyrGMLiveDraftFollower(const KyrGMLiveDraftFollower& other);
  KyrGMLiveDraftFollower& operator=(const KyrGMLiveDraftFollower& other);
  /// Empties the lists and forgets the manifold.
  ~KyrGMLiveDraftFollower() override;

  /// Takes over the local specifications of the other draft follower's manifold; 0x80004005
  /// when the other is no draft follower.
  long Merge(KyrGMLiveContextualFeatureFollower* other) override;
  KyrGMLiveDraftFollower* GetAsDraftFollower() override { return this; }
  /// Writes the record above; nothing without infrastructure (a null report).
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads the record above; nothing without infrastructure (a null report).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// Appends the draft manifold.
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold& out) const override;

  /// The manifold as a draft manifold (null, after a null report, when it is none).
  KyrDraftManifold* GetDraftManifold() const;
  KyrContextualManifold* GetContextualManifold() const { return draft_; }
  /// Each empties `out`, then appends the follower's list.
  void GetFacesToDraft(KyrListPtrKyrPersistentFace& out) const;
  void GetFacesNeutral(KyrListPtrKyrPersistentFace& out) const;
  void GetEdgesNeutral(KyrListPtrKyrPersistentEdge& out) const;

  KYR_DECLARE_POOL();

 private:
  KyrContextualManifold* draft_ = nullptr;
  KyrListPtrKyrPersistentFace facesToDraft_;
  KyrListPtrKyrPersistentFace neutralFaces_;
  KyrListPtrKyrPersistentEdge neutralEdges_;
};
