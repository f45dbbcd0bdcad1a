/*
 * Holds what the feature followers share: the two initial bodies, the selected faces, the head of
 * the record and the tracking of manifolds created during the edit. Created manifolds are
 * remembered through their persistent cells, which lets a later query find the matching manifolds
 * in the live body of the body it is given. A manifold that has no cells yet waits in the pending
 * list, and a query tries that list again before it searches. The bone and draft followers write
 * their own version, call Stream here, then write their own data, and read in the same order.
 */
#include "KyrGMLiveContextualFeatureFollower.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace streams = KyrGMLiveFollowerStreams;

KYR_DEFINE_POOL(KyrGMLiveContextualFeatureFollower, kyrorxPoolTEMP, 4)

KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower(
    KyrPersistentCellInfra& infra, KyrPersistentBody* bodyWithFeature)
    : infra_(&infra), bodyWithFeature_(bodyWithFeature) {}

// pendingContainer_ is copied although the pending list starts empty. It is only used for pending
// manifolds, and appending one sets it again, so the copied pointer has no effect by itself.
KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower(
    const KyrGMLiveContextualFeatureFollower& other)
    : infra_(other.infra_),
      numOperatorIdForFollowers_(other.numOperatorIdForFollowers_),
      bodyWithFeature_(other.bodyWithFeature_),
      bodyWithoutFeature_(other.bodyWithoutFeature_),
      selectedFaces_(other.selectedFaces_),
      pendingContainer_(other.pendingContainer_),
      userEdition_(other.userEdition_),
      redoStatus_(other.redoStatus_) {}

KyrGMLiveContextualFeatureFollower& KyrGMLiveContextualFeatureFollower::operator=(
    const KyrGMLiveContextualFeatureFollower& other) {
  if (this == &other) return *this;
  infra_ = other.infra_;
  numOperatorIdForFollowers_ = other.numOperatorIdForFollowers_;
  bodyWithFeature_ = other.bodyWithFeature_;
  bodyWithoutFeature_ = other.bodyWithoutFeature_;
  selectedFaces_ = other.selectedFaces_;
  pending_ = other.pending_;
  pendingContainer_ = other.pendingContainer_;
  createdCells_ = other.createdCells_;
  userEdition_ = other.userEdition_;
  redoStatus_ = other.redoStatus_;
  return *this;
}

KyrGMLiveContextualFeatureFollower::~KyrGMLiveContextualFeatureFollower() {
  infra_ = nullptr;
  bodyWithFeature_ = bodyWithoutFeature_ = pendingContainer_ = nullptr;
  selectedFaces_.RemoveAll();
  pending_.RemoveAll();
  createdCells_.RemoveAll();
}

long KyrGMLiveContextualFeatureFollower::Merge(KyrGMLiveContextualFeatureFollower*) {
  return static_cast<long>(0x80004005);
}

KyrBody* KyrGMLiveContextualFeatureFollower::GetInitialBodyWithContextualFeature() const {
  return infra_ && bodyWithFeature_ ? infra_->GetBodyFromPersistentBody(bodyWithFeature_)
                                    : nullptr;
}

KyrBody* KyrGMLiveContextualFeatureFollower::GetInitialBodyWithoutContextualFeature() const {
  return infra_ && bodyWithoutFeature_ ? infra_->GetBodyFromPersistentBody(bodyWithoutFeature_)
                                       : nullptr;
}

// Declarative manifolds created for the feature.

bool KyrGMLiveContextualFeatureFollower::RecordCellsOf(KyrDeclarativeManifold* manifold,
                                                       KyrPersistentBody* container) {
  // Goes from the manifold to its cell manifolds, then to their cells, then to persistent cells of
  // `container`. Neither `manifold` nor infra_ is tested here, so callers have to check both
  // first.
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  // Leaves createdCells_ untouched and tells the caller to keep the manifold pending.
  if (cells.Size() == 0) return false;
  KyrListPtrKyrPersistentCell persistentCells;
  infra_->GetListOfPersistentCellsInContainer(cells, persistentCells, container);
  createdCells_.Append(persistentCells);
  // Appending the same manifold twice, or two manifolds that share a cell, would otherwise record
  // a cell more than once.
  createdCells_.RemoveDuplicates();
  return true;
}

void KyrGMLiveContextualFeatureFollower::AppendCreatedDeclarativeManifold(
    KyrDeclarativeManifold* manifold, KyrPersistentBody* container) {
  // Tested first, so a null container raises the error even when the manifold is null or there is
  // no infrastructure.
  if (!container) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!manifold || !infra_) return;
  if (RecordCellsOf(manifold, container)) return;
  pending_.Append(manifold);
  // One container serves the whole pending list: if m1 waits with body A and m2 is then added with
  // body B, both are later resolved in B.
  pendingContainer_ = container;
}

void KyrGMLiveContextualFeatureFollower::GetCreatedDeclarativeManifoldsInContainer(
    KyrPersistentBody* body, KyrListPtrKyrDeclarativeManifold& out) {
  if (!infra_) return;
  // Collects what still has no cells, so that pending_ isn't changed while it is walked. With m1,
  // m2 and m3 pending and cells only on m2, the list ends as m1, m3.
  KyrListPtrKyrDeclarativeManifold stillPending;
  for (int i = 1; i <= pending_.Size(); ++i) {
    KyrDeclarativeManifold* manifold = pending_[i];
    // If this raises, pending_ still holds its old content, including manifolds already recorded
    // in this pass. Recording those again does no harm because repeats are removed.
    if (!manifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    if (!RecordCellsOf(manifold, pendingContainer_)) stillPending.Append(manifold);
  }
  pending_ = stillPending;
  // The retry above is finished by now, so the cells it recorded are kept even if the error below
  // is raised.
  KyrBody* model = body ? infra_->GetBodyFromPersistentBody(body) : nullptr;
  KyrLiveBody* liveBody = model ? KyrLiveBody::GetLiveBody(model) : nullptr;
  if (!liveBody) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCell cells;
  // The cells may have been recorded in another container; this asks for the cells that represent
  // them in `body`.
  infra_->GetListOfPersistentCellsRepresentation(body, createdCells_, cells, nullptr, nullptr);
  // The cell manifolds of the live body that hold those cells, then their declarative manifolds.
  KyrListPtrKyrCellManifold manifolds;
  for (int i = 1; i <= cells.Size(); ++i) {
    // Several cells can lead to the same cell manifold, which is kept once. Cells without one are
    // skipped.
    KyrCellManifold* manifold = cells[i] ? liveBody->GetCellManifoldFromCell(cells[i]) : nullptr;
    if (manifold && !manifolds.Locate(manifold)) manifolds.Append(manifold);
  }
  KyrGMTessformUtilities::GetDeclManifolds(manifolds, out);
}

// The list is taken by value, so a caller can pass the pending list itself without the loop losing
// its place as entries are removed.
void KyrGMLiveContextualFeatureFollower::CleanEmptyDeclarativeManifold(
    KyrListPtrKyrDeclarativeManifold manifolds) {
  // Repeats the removal until nothing is found, because a manifold can be pending more than once:
  // {m, n, m} cleaned of m leaves {n}.
  for (int i = 1; i <= manifolds.Size(); ++i)
    while (pending_.RemoveValue(manifolds[i]) > 0) {
    }
}

// The bodies, selected faces, operator number and user flags stay, so the follower can serve
// another run.
void KyrGMLiveContextualFeatureFollower::CleanNoMultiRunDatas() {
  pending_.RemoveAll();
  pendingContainer_ = nullptr;
  createdCells_.RemoveAll();
}

// The common head of the follower record.

void KyrGMLiveContextualFeatureFollower::StreamPersistentBody(const KyrPersistentBody* body,
                                                              KyrOrxStream& stream) const {
  streams::WriteTag(infra_ && body ? infra_->GetBodyFromPersistentBody(body) : nullptr, stream);
}

KyrPersistentBody* KyrGMLiveContextualFeatureFollower::UnStreamPersistentBody(
    KyrOrxStream& stream, KyrGeoFactory* factory) const {
  auto* body = dynamic_cast<KyrBody*>(streams::ReadTagged(stream, factory, streams::kBodyKind));
  return body && infra_ ? infra_->GetPersistentBodyFromBody_ForUnstream(body) : nullptr;
}

void KyrGMLiveContextualFeatureFollower::FacesOf(const KyrListPtrKyrPersistentFace& faces,
                                                 KyrPersistentBody* body,
                                                 KyrListPtrKyrFace& out) const {
  if (infra_ && body && faces.Size() > 0)
    infra_->GetListOfPersistentFacesRepresentation(body, faces, out);
}

void KyrGMLiveContextualFeatureFollower::PersistentFacesOf(KyrListPtrKyrFace& faces,
                                                           KyrPersistentBody* body,
                                                           KyrListPtrKyrPersistentFace& out) const {
  // Empties null entries out of the caller's list, so positions aren't preserved and the result
  // can be shorter than what was read.
  faces.RemoveNulls();
  if (infra_ && body && faces.Size() > 0)
    infra_->GetListOfPersistentFacesInContainer(faces, out, body);
}

void KyrGMLiveContextualFeatureFollower::Stream(KyrOrxStream& stream, KyrGeoFactory*) const {
  if (!infra_) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteShort(kStreamVersion, "version");
  StreamPersistentBody(bodyWithFeature_, stream);
  StreamPersistentBody(bodyWithoutFeature_, stream);
  KyrListPtrKyrFace faces;
  FacesOf(selectedFaces_, bodyWithFeature_, faces);
  // The count comes from the faces found in the body and may differ from the size of
  // selectedFaces_.
  streams::WriteCount(faces.Size(), stream, "NbSelectedFaces");
  for (int i = 1; i <= faces.Size(); ++i) streams::WriteTag(faces[i], stream);
  stream.WriteLong(numOperatorIdForFollowers_, "NumOperatorIDForFollower");
}

void KyrGMLiveContextualFeatureFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  if (!infra_) KyrOrxnull(__FILE__, __LINE__);
  short version = 0;
  stream.ReadShort(version, "version");
  // The cast makes a negative version count as too large: -1 becomes 65535. It is reported and
  // then read as version 3, as a version 4 would be.
  if (static_cast<unsigned short>(version) > kStreamVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    version = kStreamVersion;
  }
  bodyWithFeature_ = UnStreamPersistentBody(stream, factory);
  bodyWithoutFeature_ = UnStreamPersistentBody(stream, factory);
  // A version 1 record ends after the two bodies. Version 2 adds the faces but no operator number,
  // so the follower keeps the number it had.
  if (version >= 2) {
    KyrListPtrKyrFace faces;
    streams::ReadTagList(faces, stream, factory, streams::kFaceKind, "selected faces",
                         "NbSelectedFaces");
    // Relies on the body with the feature read above; if that is null, no face is added.
    PersistentFacesOf(faces, bodyWithFeature_, selectedFaces_);
  }
  if (version >= 3) stream.ReadLong(numOperatorIdForFollowers_, "NumOperatorIDForFollower");
}
