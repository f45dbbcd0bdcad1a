// Shared surface/surface intersections: one driver of a surface pair computes over the union of
// the useful boxes, the others copy its solutions; and the touch-down tolerance of the engine.

#include "KyrSubdSurfaceSurface.h"

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInterFaceFaceBoxes.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSmartManager.h"
#include "KyrSurLimits.h"

// Resets each slot to null after deleting it, so a later AddFace builds a fresh array and a
// repeated Clear, such as the destructor's, finds nothing to delete.
void KyrSubdSurfaceSurfaceLists::Clear() {
  for (KyrSubdArrayBoundingFaceP*& faces : faces_) {
    delete faces;
    faces = nullptr;
  }
}

void KyrSubdSurfaceSurfaceLists::AddFace(KyrSubdBoundingFace* face, int side) {
  if (side != 0 && side != 1) KyrSubdBlockThrowInternalError();
  // The array is made with the first face of a side, so a side that never received one stays null:
  // GetFaces refuses it, while CountFaces reads it as 0.
  if (!faces_[side]) faces_[side] = new KyrSubdArrayBoundingFaceP(4);
  faces_[side]->FindOrAdd(face);
}

KyrSubdArrayBoundingFaceP& KyrSubdSurfaceSurfaceLists::GetFaces(int side) const {
  if ((side != 0 && side != 1) || !faces_[side]) KyrSubdBlockThrowInternalError();
  return *faces_[side];
}

int KyrSubdSurfaceSurfaceLists::CountFaces(int side) const {
  if (side != 0 && side != 1) KyrSubdBlockThrowInternalError();
  return faces_[side] ? faces_[side]->GetCount() : 0;
}

// Release has to come first: the leader may still hold a pointer to this record, which would
// dangle once the record is gone. The face lists are not owned and are only forgotten.
KyrSubdSurfaceSurface::~KyrSubdSurfaceSurface() {
  Release();
  delete solutions_;
  delete unionLimits1_;
  delete unionLimits2_;
  delete unionBox_;
  solutions_ = nullptr;
  unionLimits1_ = unionLimits2_ = nullptr;
  unionBox_ = nullptr;
  lists1_ = lists2_ = nullptr;
}

void KyrSubdSurfaceSurface::Release() {
  if (leader_) {
    leader_->SetRecord(nullptr);
    leader_ = nullptr;
  }
  if (followers_) {
    for (int i = 0; i < followers_->GetCount(); ++i) {
      KyrSubdInterFaceFace* follower = (*followers_)[i];
      if (!follower) KyrSubdBlockThrowInternalError();
      follower->SetRecord(nullptr);
    }
    delete followers_;
    followers_ = nullptr;
  }
}

KyrSubdBoolean KyrSubdSurfaceSurface::AddInterFaceFace(KyrSubdInterFaceFace* driver,
                                                       KyrSubdSmartManager* manager) {
  if (!driver) KyrSubdBlockThrowInternalError();
  // The order of the tests matters. Distribute leaves the leader set, so a driver that arrives
  // after it must find the solutions first; otherwise it would join followers that have already
  // been served.
  if (solutions_) {
    driver->CopyResultsFrom(solutions_);
  } else if (leader_) {
    if (!followers_) followers_ = new KyrSubdArrayInterFaceFaceP(4);
    followers_->Add(driver);
  } else {
    leader_ = driver;
    // The face lists of both surfaces come from the manager's table of surfaces; a record
    // driven directly, without manager, has its lists set by its caller.
    if (manager)
      SetFaceLists(manager->GetSurfaceLists(surface1_), manager->GetSurfaceLists(surface2_));
    driver->SetRecord(this);
  }
  // For drivers A, B and C added in turn before any computation, A leads and gets FALSE, since
  // there are no followers yet; B and C are queued and get TRUE.
  const bool followed = followers_ && followers_->GetCount() > 0;
  return (solutions_ || followed) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// A face present in both lists is never paired with itself.
void KyrSubdSurfaceSurface::ComputeUnionBoxes() {
  if (!lists1_ || !lists2_) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingFaceP& first = lists1_->GetFaces(0);
  KyrSubdArrayBoundingFaceP& second = lists2_->GetFaces(1);
  KyrSurLimits union1, union2;
  union1.SetToEmpty();
  union2.SetToEmpty();
  KyrMathBox unionBox;
  for (int i = 0; i < first.GetCount(); ++i) {
    auto* f = static_cast<KyrSubdFace*>(first[i]);
    if (!f) KyrSubdBlockThrowInternalError();
    const KyrSubdInterFaceFaceBoxes boxesF = KyrSubdInterFaceFaceBoxes::Of(f);
    for (int j = 0; j < second.GetCount(); ++j) {
      auto* g = static_cast<KyrSubdFace*>(second[j]);
      if (!g) KyrSubdBlockThrowInternalError();
      if (g == f) continue;
      const KyrSubdInterFaceFaceBoxes boxesG = KyrSubdInterFaceFaceBoxes::Of(g);
      // The limits and the box are copied because the restriction applies to this pair only; the
      // face must meet its next partner with its full limits again.
      KyrSurLimits limitsF = *boxesF.limits;
      KyrSurLimits limitsG = *boxesG.limits;
      KyrMathBox common = *boxesF.box;
      common.SetToIntersection(*boxesG.box);
      KyrSubdFace::RestrictLimitsToBox(f, limitsF, &common);
      KyrSubdFace::RestrictLimitsToBox(g, limitsG, &common);
      // A pair left with an empty domain on either face must not widen the unions. If every pair
      // is dropped, the unions stay empty but are still stored below.
      if (limitsF.IsEmpty() || limitsG.IsEmpty()) continue;
      union1.SetToUnion(limitsF);
      union2.SetToUnion(limitsG);
      unionBox.AddInside(common);
    }
  }
  // The former data is replaced only after the loop, so an error raised for one of the pairs
  // leaves the earlier unions in place.
  delete unionLimits1_;
  delete unionLimits2_;
  delete unionBox_;
  unionLimits1_ = new KyrSurLimits(union1);
  unionLimits2_ = new KyrSurLimits(union2);
  unionBox_ = new KyrMathBox(unionBox);
}

void KyrSubdSurfaceSurface::PrepareUnionBoxes() {
  // ComputeUnionBoxes sets all three pointers together, so a single one present means the work is
  // done, even when the unions came out empty.
  if (leader_ && !unionLimits1_ && !unionLimits2_ && !unionBox_) ComputeUnionBoxes();
}

void KyrSubdSurfaceSurface::TakeLeaderSolutions(KyrSubdSmartManager* manager) {
  // The solutions are made once per record. They are a clone, so they stay usable for later
  // drivers after the leader has been let go.
  if (solutions_) KyrSubdBlockThrowInternalError();
  solutions_ = leader_->Clone();
  if (!solutions_) KyrSubdBlockThrowInternalError();
  if (manager) solutions_->RegisterResultGeometry(manager);
}

void KyrSubdSurfaceSurface::ComputeLeader(KyrSubdSmartManager* manager) {
  if (!leader_) KyrSubdBlockThrowInternalError();
  // The unions must be ready before Compute, and the leader keeps its record until its solutions
  // are cloned. Afterwards solutions exist without a leader, so AddInterFaceFace serves later
  // drivers directly.
  if (!unionLimits1_ && !unionLimits2_ && !unionBox_) ComputeUnionBoxes();
  leader_->Compute();
  TakeLeaderSolutions(manager);
  leader_->SetRecord(nullptr);
  leader_ = nullptr;
}

void KyrSubdSurfaceSurface::Distribute(KyrSubdSmartManager* manager) {
  // Without a leader the call does nothing, as after ComputeLeader or Release. Compute is not
  // called here, so the leader must already hold its results.
  if (!leader_) return;
  TakeLeaderSolutions(manager);
  if (!followers_) return;
  for (int i = 0; i < followers_->GetCount(); ++i) {
    KyrSubdInterFaceFace* follower = (*followers_)[i];
    if (!follower) KyrSubdBlockThrowInternalError();
    follower->CopyResultsFrom(solutions_);
  }
}

double KyrSubdGetLayDownTolerance() {
  // Having no factory is a normal case with a fixed answer; a factory that is announced but comes
  // back null is an internal error.
  if (HasFactory() != KyrSubdBooleanTrue) return 0.1;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  return factory->GetTolerance().GetInternalTolerance();
}
