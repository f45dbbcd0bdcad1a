/*
 * Stores the faces, supports, radius values, convexity, cached lists and border analyzer of one
 * fillet bone, and compares such records by their faces. The setters and getters share a radius
 * count, which decides whether the constant radius or the two-value getters answer. Reset swaps
 * the faces and drops what was derived from the old ones, while the value storage stays until it
 * is replaced or the record is destroyed. The search for smooth adjacent faces derives the track
 * edges afresh from the stored faces and supports and leaves the record unchanged. The static
 * functions work on lists of records, whose positions start at 1 and may hold nulls.
 */
#include "KyrFilletBoneData.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrFilletBoneData, kyrorxPoolTEMP, 3)

namespace {

// The value storage of the records (radius, D values, convexity) comes from the pooled
// allocator under names of its own, so that a storage failure can be met and is counted apart
// from the records.
KyrOrxNewMetaBloc* valuesHandle = nullptr;
KyrOrxNewMetaBloc* convexityHandle = nullptr;
constexpr const char* kValuesPool = "KyrFilletBoneData::Values";
constexpr const char* kConvexityPool = "KyrFilletBoneData::Convexity";

// The handle and pool name given here must be the ones FreeValues passes back. Radii and D values
// share this pair, while the convexity has its own. The result can be null, so callers test it
// before writing.
double* NewValues(int count) {
  return static_cast<double*>(kyrorxnew(valuesHandle, sizeof(double) * count, 3, kValuesPool,
                                        kyrorxPoolTEMP, nullptr));
}

// Takes the pointer by reference so that the member itself becomes null. The setters rely on this,
// since they allocate only when the member is null.
void FreeValues(double*& values) {
  if (values) kyrorxdel(valuesHandle, kValuesPool, values);
  values = nullptr;
}

// Half a degree: the angular tolerance of the vertex sharpness evaluations.
constexpr double kHalfDegree = 0.0087266463;
constexpr double kPi = 3.14159265358979323846;

// A list of edge pointers does not serve as a list of cell pointers, so the topology calls need
// this element-by-element rebuild. Order is kept.
KyrListPtrKyrCell AsCells(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : edges) cells.Append(edge);
  return cells;
}

KyrListPtrKyrCell AsCells(const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  for (KyrFace* face : faces) cells.Append(face);
  return cells;
}

// The two ends of a run of edges with the edge at each end; ends that cannot be found stay null.
struct RunEnds {
  KyrVertex* vertex[2] = {nullptr, nullptr};
  KyrEdge* edge[2] = {nullptr, nullptr};
};

RunEnds EndsOf(const KyrListPtrKyrEdge& edges) {
  RunEnds ends;
  if (edges.Size() == 0) return ends;
  KyrCell* startEdge = nullptr;
  KyrCell* endEdge = nullptr;
  // The extremities come back as cells. The casts below hold because only edges were put into the
  // list searched.
  if (!KyrPersistentUtilities::FindPseudoWireExtremities(AsCells(edges), ends.vertex[0],
                                                         ends.vertex[1], nullptr, &startEdge,
                                                         &endEdge)) {
    // A fresh object is returned so that anything written before the failure is discarded and
    // callers see only nulls.
    return RunEnds();
  }
  ends.edge[0] = static_cast<KyrEdge*>(startEdge);
  ends.edge[1] = static_cast<KyrEdge*>(endEdge);
  return ends;
}

}  // namespace

KyrFilletBoneData::KyrFilletBoneData(const KyrListPtrKyrFace& boneFaces,
                                     const KyrListPtrKyrFace& supports0,
                                     const KyrListPtrKyrFace& supports1) {
  boneFaceCount_ = boneFaces.Size();
  if (boneFaceCount_ > 0) {
    boneFaces_ = new KyrFace*[boneFaceCount_];
    // Lists count from 1 and the array from 0, hence the shift. With no faces the array stays null
    // and the count of 0 keeps every loop away from it.
    for (int i = 1; i <= boneFaceCount_; ++i) boneFaces_[i - 1] = boneFaces[i];
  }
  supports_[0] = supports0;
  supports_[1] = supports1;
}

KyrFilletBoneData::~KyrFilletBoneData() {
  FreeValues(radii_);
  FreeValues(dValues_);
  if (convexity_) kyrorxdel(convexityHandle, kConvexityPool, convexity_);
  convexity_ = nullptr;
  // Releases only the array of pointers; the faces themselves belong to the body.
  FreeBoneFaces();
  delete analyzer_;
  analyzer_ = nullptr;
}

void KyrFilletBoneData::FreeBoneFaces() {
  delete[] boneFaces_;
  boneFaces_ = nullptr;
  boneFaceCount_ = 0;
}

void KyrFilletBoneData::DropBorderAnalyzer() {
  delete analyzer_;
  analyzer_ = nullptr;
  // The track lists describe the analyzer's result, so they are emptied along with it and cannot
  // outlive it.
  for (int side = 0; side < 2; ++side) {
    trackEdges_[side].RemoveAll();
    trackVertices_[side].RemoveAll();
  }
}

void KyrFilletBoneData::Reset(const KyrListPtrKyrFace& boneFaces,
                              const KyrListPtrKyrFace& supports0,
                              const KyrListPtrKyrFace& supports1) {
  // The new faces may come from this record's own array: copy them before freeing it.
  KyrListPtrKyrFace faces = boneFaces;
  KyrListPtrKyrFace side0 = supports0;
  KyrListPtrKyrFace side1 = supports1;
  FreeBoneFaces();
  boneFaceCount_ = faces.Size();
  if (boneFaceCount_ > 0) {
    boneFaces_ = new KyrFace*[boneFaceCount_];
    for (int i = 1; i <= boneFaceCount_; ++i) boneFaces_[i - 1] = faces[i];
  }
  supports_[0] = side0;
  supports_[1] = side1;
  connectedFaces_.RemoveAll();
  pieces_.RemoveAll();
  DropBorderAnalyzer();
}

void KyrFilletBoneData::GetBoneFaces(KyrListPtrKyrFace& faces) const {
  for (int i = 0; i < boneFaceCount_; ++i) faces.Append(boneFaces_[i]);
}

void KyrFilletBoneData::GetSupportFaces(KyrListPtrKyrFace& supports0,
                                        KyrListPtrKyrFace& supports1) const {
  supports0 = supports_[0];
  supports1 = supports_[1];
}

void KyrFilletBoneData::SetConstantRadius(double radius) {
  // A two-value block is given up for a one-value block, while a constant radius already stored is
  // overwritten in place. After SetTwoRadii(2.0, 3.0), SetConstantRadius(5.0) leaves 5.0 with
  // count 1, so GetTwoRadii answers false. D values stay allocated, but GetTwoDValues also answers
  // false while the count is 1.
  if (radiusCount_ == 2) FreeValues(radii_);
  if (!radii_) radii_ = NewValues(1);
  if (!radii_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  radii_[0] = radius;
  radiusCount_ = 1;
}

void KyrFilletBoneData::SetTwoRadii(double first, double second) {
  if (radiusCount_ == 1) FreeValues(radii_);
  if (!radii_) radii_ = NewValues(2);
  if (!radii_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  radii_[0] = first;
  radii_[1] = second;
  radiusCount_ = 2;
}

void KyrFilletBoneData::SetTwoDValues(double first, double second) {
  // This block always has room for two values, so it is reused whatever the radius count is.
  if (!dValues_) dValues_ = NewValues(2);
  if (!dValues_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  dValues_[0] = first;
  dValues_[1] = second;
  radiusCount_ = 2;
}

bool KyrFilletBoneData::GetConstantRadius(double& radius) const {
  if (!radii_ || radiusCount_ != 1) return false;
  radius = radii_[0];
  return true;
}

bool KyrFilletBoneData::GetTwoRadii(double& first, double& second) const {
  if (!radii_ || radiusCount_ != 2) return false;
  first = radii_[0];
  second = radii_[1];
  return true;
}

bool KyrFilletBoneData::GetTwoDValues(double& first, double& second) const {
  if (!dValues_ || radiusCount_ != 2) return false;
  first = dValues_[0];
  second = dValues_[1];
  return true;
}

// The value sits behind a pointer so that null can mean "not set", which keeps a stored 0 distinct
// from no value. Unlike the radius setters, a failed allocation is not reported here.
void KyrFilletBoneData::SetOptionalValue(short value) {
  if (!convexity_) {
    convexity_ = static_cast<short*>(
        kyrorxnew(convexityHandle, sizeof(short), 3, kConvexityPool, kyrorxPoolTEMP, nullptr));
  }
  if (convexity_) *convexity_ = value;
}

bool KyrFilletBoneData::GetOptionalValue(short& value) const {
  if (!convexity_) return false;
  value = *convexity_;
  return true;
}

void KyrFilletBoneData::AddConnectedFaces(const KyrListPtrKyrFace& faces) {
  connectedFaces_.Append(faces);
}

void KyrFilletBoneData::GetConnectedFaces(KyrListPtrKyrFace& faces) const {
  faces.Append(connectedFaces_);
}

void KyrFilletBoneData::AddObjectList(const KyrListPtrKyrDRepSeed& pieces) {
  pieces_.Append(pieces);
}

void KyrFilletBoneData::GetObjectList(KyrListPtrKyrDRepSeed& pieces) const {
  pieces.Append(pieces_);
}

void KyrFilletBoneData::SetBorderAnalyzer(KyrGMFilletBorderAnalyzer* analyzer,
                                          const KyrListPtrKyrEdge tracks[2],
                                          const KyrListPtrKyrVertex vertices[2]) {
  // Copy first: the lists given may be the ones kept with the analyzer held now.
  KyrListPtrKyrEdge newTracks[2] = {tracks[0], tracks[1]};
  KyrListPtrKyrVertex newVertices[2] = {vertices[0], vertices[1]};
  // Setting the analyzer already held must not delete it, so only its lists are refreshed. Passing
  // null deletes the held one.
  if (analyzer_ && analyzer_ != analyzer) DropBorderAnalyzer();
  analyzer_ = analyzer;
  for (int side = 0; side < 2; ++side) {
    trackEdges_[side] = newTracks[side];
    trackVertices_[side] = newVertices[side];
  }
}

void KyrFilletBoneData::GetBorderAnalyzer(KyrGMFilletBorderAnalyzer*& analyzer,
                                          KyrListPtrKyrEdge* tracks,
                                          KyrListPtrKyrVertex* vertices) const {
  // The record keeps ownership: the pointer is good only until Reset, a different analyzer being
  // set, or destruction. Each output array given must have room for two lists, one per side.
  analyzer = analyzer_;
  if (!analyzer_) return;
  for (int side = 0; side < 2; ++side) {
    if (tracks) tracks[side] = trackEdges_[side];
    if (vertices) vertices[side] = trackVertices_[side];
  }
}

bool KyrFilletBoneData::HoldsFace(const KyrFace* face) const {
  for (int i = 0; i < boneFaceCount_; ++i) {
    if (boneFaces_[i] == face) return true;
  }
  return false;
}

// Compares as sets, so order and repeats do not matter. Both passes are needed: {A, B} against {A,
// B, C} passes the first loop and fails the second on C. Two records without faces count as equal.
bool KyrFilletBoneData::HasSameFaces(const KyrFilletBoneData& other) const {
  for (int i = 0; i < boneFaceCount_; ++i) {
    if (!other.HoldsFace(boneFaces_[i])) return false;
  }
  for (int i = 0; i < other.boneFaceCount_; ++i) {
    if (!HoldsFace(other.boneFaces_[i])) return false;
  }
  return true;
}

void KyrFilletBoneData::FindBonesWithSameFaces(const KyrListPtrKyrFilletBoneData& bones,
                                               KyrRawCollint& positions) const {
  positions.RemoveAll();
  for (int i = 1; i <= bones.Size(); ++i) {
    if (bones[i] && HasSameFaces(*bones[i])) positions.Append(i);
  }
}

// The faces that join the bone smoothly and leave its track at a vertex where they turn away
// from a track edge by more than 30 degrees: the ribbon sorter completes the skeleton with them.
void KyrFilletBoneData::GetSmoothAdjacentFaces(KyrLiveBody* liveBody,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrListPtrKyrFace& faces) const {
  const KyrGMTessformUtilities utilities(configuration);
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return;
  KyrListPtrKyrFace boneFaces;
  GetBoneFaces(boneFaces);
  KyrListPtrKyrCell around;
  KyrGMTessformUtilities::GetCellsNeighbourhood(AsCells(boneFaces), body, around);
  KyrListPtrKyrFace neighbours;
  KyrGMTessformUtilities::GetFaces(around, neighbours);

  KyrListPtrKyrEdge tracks[2];
  // A track is the set of edges the bone shares with the supports of one side.
  KyrGMTessformUtilities::GetCommonBoundingEdges(supports_[0], boneFaces, tracks[0]);
  KyrGMTessformUtilities::GetCommonBoundingEdges(supports_[1], boneFaces, tracks[1]);
  const RunEnds trackEnds[2] = {EndsOf(tracks[0]), EndsOf(tracks[1])};

  for (KyrFace* face : neighbours) {
    // Testing the output list as well keeps a face from being added twice, whether it was there on
    // entry or was found earlier in this loop.
    if (!face || supports_[0].Locate(face) || supports_[1].Locate(face) || faces.Locate(face)) {
      continue;
    }
    KyrListPtrKyrFace single;
    single.Append(face);
    KyrListPtrKyrEdge shared;
    KyrGMTessformUtilities::GetCommonBoundingEdges(boneFaces, single, shared);
    const RunEnds ends = EndsOf(shared);

    KyrVertex* vertex = nullptr;
    KyrEdge* ownEdge = nullptr;
    KyrEdge* trackEdge = nullptr;
    // Stops at the first end of the shared run that coincides with a track end. Skipping null
    // candidates matters, because ends that were not found are null too and would otherwise match
    // each other.
    for (int end = 0; end < 2 && !vertex; ++end) {
      KyrVertex* candidate = ends.vertex[end];
      if (!candidate) continue;
      // Of the track ends that match, the last one in the order of the tracks wins.
      for (const RunEnds& track : trackEnds) {
        for (int k = 0; k < 2; ++k) {
          if (track.vertex[k] == candidate) {
            vertex = candidate;
            trackEdge = track.edge[k];
          }
        }
      }
      if (vertex) ownEdge = ends.edge[end];
    }
    if (!vertex) continue;

    KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vq || !ownEdge || !trackEdge) continue;
    short continuity = 0;
    double angle = 0.0;
    vq->EvalSharpness(ownEdge, trackEdge, continuity, &angle, nullptr, nullptr, kHalfDegree, 0);
    // The angle is in radians, so the limit is about 0.5236. It starts at 0, so a face is skipped
    // if the evaluation leaves it unset, and exactly 30 degrees is not enough.
    if (!(angle > kPi / 6.0)) continue;
    // The utilities' frontier: one sharp common edge makes it sharp, else one smooth edge
    // makes it smooth.
    if (utilities.GetFrontierContinuity(single, boneFaces) == KyrTopSharpness::kSmooth) {
      faces.Append(face);
    }
  }
}

void KyrFilletBoneData::GetAllBoneFaces(const KyrListPtrKyrFilletBoneData& bones,
                                        KyrListPtrKyrFace& faces) {
  for (KyrFilletBoneData* bone : bones) {
    if (bone) bone->GetBoneFaces(faces);
  }
}

// Positions start at 1, which leaves 0 free to mean not found.
int KyrFilletBoneData::FindBoneOfFace(KyrFace* face, const KyrListPtrKyrFilletBoneData& bones) {
  for (int i = 1; i <= bones.Size(); ++i) {
    if (bones[i] && bones[i]->HoldsFace(face)) return i;
  }
  return 0;
}

// The list's records must be heap objects, and one record must not appear twice, since deleting
// the later entry would also destroy the one kept. Pointers held elsewhere to a removed record
// become invalid.
void KyrFilletBoneData::RemoveDuplicateBones(KyrListPtrKyrFilletBoneData& bones) {
  for (int i = 1; i <= bones.Size(); ++i) {
    if (!bones[i]) continue;
    for (int j = i + 1; j <= bones.Size(); ++j) {
      if (bones[j] && bones[i]->HasSameFaces(*bones[j])) {
        delete bones[j];
        // Nulling the slot instead of removing it keeps the positions i and j valid during the
        // loops. With faces {A, B}, {C}, {B, A}, the third record is deleted at i = 1, j = 3, and
        // the final RemoveNulls leaves the first two.
        bones[j] = nullptr;
      }
    }
  }
  bones.RemoveNulls();
}
