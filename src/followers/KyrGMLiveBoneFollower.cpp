/*
 * Carries a fillet or chamfer bone through a live edit and moves it to and from the operation's
 * record. Edges are held as persistent edges, turned into plain edges of the body without the
 * feature just before writing, and turned back after reading. The record starts with this layer's
 * version, then the base class head, then the bone's own data. UnStream has to follow that order,
 * because the head brings back the body in which the edges are looked up.
 */
#include "KyrGMLiveBoneFollower.h"

#include "KyrBody.h"
#include "KyrContextualManifold.h"
#include "KyrEdge.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "live/KyrDeclarativeManifold.h"

namespace streams = KyrGMLiveFollowerStreams;

KYR_DEFINE_POOL(KyrGMLiveBoneFollower, kyrorxPoolTEMP, 4)

namespace {
// The kind of the declarative manifolds a bone tag is read as.
constexpr unsigned kDeclarativeManifoldKind = 0x1610004u;
}  // namespace

KyrGMLiveBoneFollower::KyrGMLiveBoneFollower(KyrContextualManifold* bone,
                                             KyrPersistentBody* bodyWithFeature,
                                             KyrPersistentCellInfra& infra,
                                             const KyrListPtrKyrPersistentEdge& edges,
                                             KyrPersistentBody* bodyWithoutFeature)
    : KyrGMLiveContextualFeatureFollower(infra, bodyWithFeature),
      bone_(bone),
      edgesToFillet_(edges) {
  // The base constructor takes only the body with the feature. Stream looks the edges up in this
  // second body, so it has to be set before the follower is written.
  SetInitialBodyWithoutContextualFeature(bodyWithoutFeature);
}

KyrGMLiveBoneFollower::KyrGMLiveBoneFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, nullptr) {}

KyrGMLiveBoneFollower::~KyrGMLiveBoneFollower() {
  bone_ = nullptr;
  edgesToFillet_.RemoveAll();
  superEdgesToFillet_.RemoveAll();
  filletedFaces_.RemoveAll();
}

long KyrGMLiveBoneFollower::Merge(KyrGMLiveContextualFeatureFollower* other) {
  KyrGMLiveBoneFollower* bone = other ? other->GetAsBoneFollower() : nullptr;
  // A null `other` and a follower of another kind both end here.
  if (!bone) return 0x80004005L;
  // Two bone followers count as merged when either has no bone: 0 is answered and nothing is
  // cloned.
  if (!bone->bone_ || !bone_) return 0;
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(bone->bone_, specs);
  // These lists count from 1, so three specifications are visited as 1, 2 and 3.
  for (int i = 1; i <= specs.Size(); ++i)
    if (specs[i]) specs[i]->Clone(bone_, true);
  return 0;
}

KyrBoneManifold* KyrGMLiveBoneFollower::GetBoneManifold() const {
  KyrBoneManifold* manifold = bone_ ? bone_->GetAsBoneManifold() : nullptr;
  if (!manifold) KyrOrxnull(__FILE__, __LINE__);
  return manifold;
}

void KyrGMLiveBoneFollower::GetEdgesToFillet(KyrListPtrKyrPersistentEdge& edges) const {
  edges.RemoveAll();
  edges.Append(edgesToFillet_);
}

void KyrGMLiveBoneFollower::GetSuperEdgesToFillet(KyrListPtrKyrPersistentEdge& edges) const {
  edges.RemoveAll();
  edges.Append(superEdgesToFillet_);
}

void KyrGMLiveBoneFollower::GetFilletedPFaces(KyrListPtrKyrPersistentFace& faces) const {
  faces.RemoveAll();
  faces.Append(filletedFaces_);
}

void KyrGMLiveBoneFollower::SetSuperEdgesToFillet(const KyrListPtrKyrPersistentEdge& edges) {
  // Earlier edges are kept: a call with {a, b} and then one with {b, c} leave a, b and c, once
  // each.
  superEdgesToFillet_.Append(edges);
  superEdgesToFillet_.RemoveDuplicates();
}

void KyrGMLiveBoneFollower::SetFilletedPFaces(const KyrListPtrKyrPersistentFace& faces) {
  // The test runs against the growing list, so repeats inside `faces` are caught too: holding f1
  // and given {f1, null, f2, f2}, the list ends as f1, f2.
  for (KyrPersistentFace* face : faces)
    if (face && !filletedFaces_.Locate(face)) filletedFaces_.Append(face);
}

void KyrGMLiveBoneFollower::AppendFilletedPFaces(KyrPersistentFace* face) {
  if (face) filletedFaces_.Append(face);
}

void KyrGMLiveBoneFollower::GetDeclarativeManifoldsInInputBody(
    KyrListPtrKyrDeclarativeManifold& out) const {
  // Adds to what the caller already has, while the getters above empty the list first.
  out.Append(bone_);
}

void KyrGMLiveBoneFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) KyrOrxnull(__FILE__, __LINE__);
  // The base class writes its own version right after this one, so a record begins with two
  // numbers, 1 for this layer and 3 for the head.
  stream.WriteShort(kBoneStreamVersion, "version");
  KyrGMLiveContextualFeatureFollower::Stream(stream, factory);
  KyrListPtrKyrEdge edges;
  // Without infrastructure the list stays empty but is still written, which keeps the layout
  // UnStream expects.
  if (infra && edgesToFillet_.Size() > 0)
    infra->GetListOfPersistentEdgesRepresentation(GetInitialPersistentBodyWithoutContextualFeature(),
                                                  edgesToFillet_, edges, nullptr);
  streams::WriteTagList(edges, stream);
  streams::WriteTag(bone_, stream);
  stream.WriteBoolean(manualPropagation_, "PropagManual");
}

void KyrGMLiveBoneFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  short version = -1;
  stream.ReadShort(version, "version");
  if (version > kBoneStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  // Has to come before the edges: it restores the body without the feature that the loop below
  // needs.
  KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
  KyrListPtrKyrEdge edges;
  streams::ReadTagList(edges, stream, factory, streams::kCellKind, "edges to fillet");
  // Each edge becomes its persistent edge in the body without the feature, made when missing.
  KyrPersistentBody* body = GetInitialPersistentBodyWithoutContextualFeature();
  // An edge that gets no persistent edge is skipped, so the follower may hold fewer edges than the
  // record listed.
  for (KyrEdge* edge : edges)
    if (KyrPersistentEdge* persistent = streams::PersistentEdgeOf(infra, body, edge))
      edgesToFillet_.Append(persistent);
  // An object that is no contextual manifold leaves the bone null.
  bone_ = dynamic_cast<KyrContextualManifold*>(
      streams::ReadTagged(stream, factory, kDeclarativeManifoldKind));
  stream.ReadBoolean(manualPropagation_, "PropagManual");
}
