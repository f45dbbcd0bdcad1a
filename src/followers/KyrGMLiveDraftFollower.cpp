/*
 * Carries a draft through a live edit with the faces it drafts and its neutral element, which is
 * held as faces or as edges. Faces and edges alike are looked up in the body with the feature,
 * while the bone follower uses the body without it. The record holds a version, the base class
 * head, the list of faces to draft, a single neutral list and the draft itself. UnStream reads
 * them in that order, because the head restores the body the later lookups depend on.
 */
#include "KyrGMLiveDraftFollower.h"

#include "KyrContextualManifold.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoBodyUtil.h"

KYR_DEFINE_POOL(KyrGMLiveDraftFollower, kyrorxPoolTEMP, 4)

KyrGMLiveDraftFollower::KyrGMLiveDraftFollower(KyrContextualManifold* draft,
                                               KyrPersistentBody* body,
                                               KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, body), draft_(draft) {}

// Takes the neutral element as faces and leaves neutralEdges_ empty.
KyrGMLiveDraftFollower::KyrGMLiveDraftFollower(KyrContextualManifold* draft,
                                               KyrPersistentBody* body,
                                               KyrPersistentCellInfra& infra,
                                               const KyrListPtrKyrPersistentFace& faces,
                                               const KyrListPtrKyrPersistentFace& neutralFaces,
                                               KyrPersistentBody* bodyWithout)
    : KyrGMLiveContextualFeatureFollower(infra, body),
      draft_(draft),
      facesToDraft_(faces),
      neutralFaces_(neutralFaces) {
  // This body only goes into the head of the record; the lookups in this class don't use it.
  SetInitialBodyWithoutContextualFeature(bodyWithout);
}

// Takes the neutral element as edges. neutralFaces_ stays empty, which Stream needs in order to
// reach its edge branch.
KyrGMLiveDraftFollower::KyrGMLiveDraftFollower(KyrContextualManifold* draft,
                                               KyrPersistentBody* body,
                                               KyrPersistentCellInfra& infra,
                                               const KyrListPtrKyrPersistentFace& faces,
                                               const KyrListPtrKyrPersistentEdge& neutralEdges,
                                               KyrPersistentBody* bodyWithout)
    : KyrGMLiveContextualFeatureFollower(infra, body),
      draft_(draft),
      facesToDraft_(faces),
      neutralEdges_(neutralEdges) {
  SetInitialBodyWithoutContextualFeature(bodyWithout);
}

KyrGMLiveDraftFollower::KyrGMLiveDraftFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, nullptr) {}

// Goes through the base copy constructor, so the copy starts without pending manifolds or recorded
// cells, while assignment takes them over.
KyrGMLiveDraftFollower::KyrGMLiveDraftFollower(const KyrGMLiveDraftFollower& other)
    : KyrGMLiveContextualFeatureFollower(other),
      draft_(other.draft_),
      facesToDraft_(other.facesToDraft_),
      neutralFaces_(other.neutralFaces_),
      neutralEdges_(other.neutralEdges_) {}

KyrGMLiveDraftFollower& KyrGMLiveDraftFollower::operator=(const KyrGMLiveDraftFollower& other) {
  if (this == &other) return *this;
  // Has to be called explicitly; without it the infrastructure, bodies and selected faces would
  // keep their old values.
  KyrGMLiveContextualFeatureFollower::operator=(other);
  draft_ = other.draft_;
  facesToDraft_ = other.facesToDraft_;
  neutralFaces_ = other.neutralFaces_;
  neutralEdges_ = other.neutralEdges_;
  return *this;
}

KyrGMLiveDraftFollower::~KyrGMLiveDraftFollower() {
  facesToDraft_.RemoveAll();
  neutralFaces_.RemoveAll();
  neutralEdges_.RemoveAll();
  draft_ = nullptr;
}

long KyrGMLiveDraftFollower::Merge(KyrGMLiveContextualFeatureFollower* other) {
  KyrGMLiveDraftFollower* draft = other ? other->GetAsDraftFollower() : nullptr;
  // Reached for a null `other` and for a follower that is no draft, before anything is cloned.
  if (!draft) return static_cast<long>(0x80004005);
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(draft->draft_, specs);
  for (int i = 1; i <= specs.Size(); ++i)
    if (specs[i]) specs[i]->Clone(draft_, true);
  return 0;
}

KyrDraftManifold* KyrGMLiveDraftFollower::GetDraftManifold() const {
  KyrDraftManifold* draft = draft_ ? draft_->GetAsDraftManifold() : nullptr;
  // Reported both when there is no draft and when the contextual manifold is of another kind. Null
  // is then answered, so callers have to test the result.
  if (!draft) KyrOrxnull(__FILE__, __LINE__);
  return draft;
}

void KyrGMLiveDraftFollower::GetFacesToDraft(KyrListPtrKyrPersistentFace& out) const {
  out.RemoveAll();
  out.Append(facesToDraft_);
}

void KyrGMLiveDraftFollower::GetFacesNeutral(KyrListPtrKyrPersistentFace& out) const {
  out.RemoveAll();
  out.Append(neutralFaces_);
}

void KyrGMLiveDraftFollower::GetEdgesNeutral(KyrListPtrKyrPersistentEdge& out) const {
  out.RemoveAll();
  out.Append(neutralEdges_);
}

void KyrGMLiveDraftFollower::GetDeclarativeManifoldsInInputBody(
    KyrListPtrKyrDeclarativeManifold& out) const {
  // Adds to the caller's list, unlike the getters above, which empty it first.
  out.Append(draft_);
}

void KyrGMLiveDraftFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) {
    // Nothing is written without infrastructure, not even the version. UnStream stops at the same
    // point and reads nothing, so the two sides agree only if both have it or both lack it.
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  stream.WriteShort(kStreamVersion, "version");
  KyrGMLiveContextualFeatureFollower::Stream(stream, factory);
  KyrPersistentBody* body = GetInitialPersistentBodyWithContextualFeature();
  KyrListPtrKyrFace faces;
  FacesOf(facesToDraft_, body, faces);
  KyrListPtrKyrCell cells;
  // The stream helper takes a list of cells, so the faces are copied into one.
  for (KyrFace* face : faces) cells.Append(face);
  KyrtfoBodyUtil::StreamCellList(cells, stream);
  KyrListPtrKyrCell neutral;
  // Faces take precedence: a follower holding two neutral faces and one neutral edge writes just
  // the faces.
  if (neutralFaces_.Size() > 0) {
    KyrListPtrKyrFace neutralFaces;
    FacesOf(neutralFaces_, body, neutralFaces);
    for (KyrFace* face : neutralFaces) neutral.Append(face);
  } else if (neutralEdges_.Size() > 0 && body) {
    KyrListPtrKyrEdge edges;
    // The edge lookup calls the infrastructure directly, so the branch tests the body itself.
    // FacesOf makes that test on its own for faces.
    infra->GetListOfPersistentEdgesRepresentation(body, neutralEdges_, edges, nullptr);
    for (KyrEdge* edge : edges) neutral.Append(edge);
  }
  // Written even when empty, so that the reader finds two cell lists before the draft.
  KyrtfoBodyUtil::StreamCellList(neutral, stream);
  KyrtfoBodyUtil::StreamDeclarativeManifold(draft_, stream);
}

void KyrGMLiveDraftFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  short version = 0;
  stream.ReadShort(version, "version");
  // A negative version is reported too, since -1 becomes 65535 here. Reading then goes on with the
  // same layout.
  if (static_cast<unsigned short>(version) > kStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  // Has to run before the lists are converted, as it restores the body fetched on the next line.
  KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
  KyrPersistentBody* body = GetInitialPersistentBodyWithContextualFeature();
  KyrListPtrKyrCell cells;
  KyrtfoBodyUtil::UnStreamCellList(cells, stream, factory);
  KyrListPtrKyrFace faces;
  // Cells that aren't faces are dropped.
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
  PersistentFacesOf(faces, body, facesToDraft_);
  KyrListPtrKyrCell neutral;
  KyrtfoBodyUtil::UnStreamCellList(neutral, stream, factory);
  KyrListPtrKyrFace neutralFaces;
  KyrListPtrKyrEdge neutralEdges;
  // The record doesn't say which kind of neutral element it holds, so the type of each cell
  // decides: a face and two edges give one neutral face and two neutral edges. Null cells match
  // neither and are dropped.
  for (KyrCell* cell : neutral) {
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      neutralFaces.Append(face);
    else if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      neutralEdges.Append(edge);
  }
  // Appends to what is held, so the follower being read should start empty, as the constructor
  // taking only the infrastructure leaves it.
  PersistentFacesOf(neutralFaces, body, neutralFaces_);
  // Each neutral edge becomes its persistent edge in the body, made when missing: a record read
  // into a fresh infrastructure keeps its neutral edges.
  for (KyrEdge* edge : neutralEdges)
    if (KyrPersistentEdge* persistent =
            KyrGMLiveFollowerStreams::PersistentEdgeOf(infra, body, edge))
      neutralEdges_.Append(persistent);
  // Cleared first, so a record without a draft leaves none instead of keeping an earlier one.
  draft_ = nullptr;
  if (KyrDeclarativeManifold* read = KyrtfoBodyUtil::UnStreamDeclarativeManifold(
          stream, factory ? factory->GetImplContainer() : nullptr))
    draft_ = read->GetAsContextualManifold();
}
