// The face/face intersection driver: construction, the status filters, the whole computation,
// copies of the solutions between drivers of one surface pair, and the accessors of the
// multi-process execution.

#include "KyrSubdInterFaceFace.h"

#include <cstring>

#include "KyrEdgeCurve.h"
#include "KyrCell.h"
#include "KyrGeoFilterUtils.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFaceBoxes.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"

// Holds one pair of faces and carries it from a cheap yes/no status to stored geometric solutions
// and then to engine objects. ComputeStatus fills the status, the search box and the limits that
// the surface operator works within; Compute follows it with the operator, when needed, and the
// object creation. CopyResultsFrom and ReadResults bypass both by filling the same solution fields
// from another driver or a stream, and all three routes end by setting computed_. The index and
// zone tables are raw blocks with shared halves, so allocation, copying and release have to agree
// on their layout.
KyrSubdInterFaceFace::KyrSubdInterFaceFace(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrSubdFace* face1, KyrSubdFace* face2,
                                           KyrVqShell* shell1, KyrVqShell* shell2)
    : factory_(factory),
      configuration_(configuration),
      face1_(face1),
      face2_(face2),
      shell1_(shell1),
      shell2_(shell2) {}

// The record, faces and shells are only forgotten, since the driver owns none of them. Deleting
// the results array leaves the occurrences in it alone.
KyrSubdInterFaceFace::~KyrSubdInterFaceFace() {
  ReleaseLimits();
  ReleaseTables();
  delete results_;
  results_ = nullptr;
  record_ = nullptr;
  face1_ = face2_ = nullptr;
  shell1_ = shell2_ = nullptr;
}

// Limits borrowed from the boxes of the faces must not be deleted here, which is why the flag
// decides. Pointers and flag are reset together, so ComputeStatus can call this before setting new
// limits and the destructor can call it again without a double delete.
void KyrSubdInterFaceFace::ReleaseLimits() {
  if (limitsOwned_) {
    delete limits1_;
    delete limits2_;
  }
  limits1_ = limits2_ = nullptr;
  limitsOwned_ = 0;
}

void KyrSubdInterFaceFace::ReleaseTables() {
  // Only the start pointer is deleted: endIndices_ points into the middle of the same block.
  delete[] startIndices_;
  startIndices_ = endIndices_ = nullptr;
  // The per-zone arrays go before the tables that hold them. zoneCount_ must therefore match the
  // allocated tables. A zone without boundaries has null entries, which delete[] accepts.
  // boundaryEndIndices_[z] is not deleted, as it lies inside the start block of its zone.
  if (boundaryOrientations_) {
    for (int z = 0; z < zoneCount_; ++z) {
      delete[] boundaryOrientations_[z];
      delete[] boundaryStartIndices_[z];
    }
  }
  delete[] boundaryOrientations_;
  delete[] boundaryStartIndices_;
  delete[] boundaryEndIndices_;
  boundaryOrientations_ = nullptr;
  boundaryStartIndices_ = boundaryEndIndices_ = nullptr;
  delete[] zoneOrientations1_;
  zoneOrientations1_ = zoneOrientations2_ = nullptr;
  delete[] boundaryCounts_;
  boundaryCounts_ = nullptr;
}

// One block holds both index arrays: the end indices follow the start indices.
void KyrSubdInterFaceFace::AllocateIndices(int count) {
  // A count of zero raises too, so callers test for a positive count first.
  if (startIndices_ || count <= 0) KyrSubdBlockThrowInternalError();
  startIndices_ = new int32_t[2 * static_cast<std::size_t>(count)];
  endIndices_ = startIndices_ + count;
  // Runs over both halves, so that an index not yet filled reads as -1. With count 3, slots 0 to 2
  // are the starts and slots 3 to 5 the ends.
  for (int k = 0; k < 2 * count; ++k) startIndices_[k] = -1;
}

// The two zone orientations share one block, as do each zone's start and end indices.
void KyrSubdInterFaceFace::AllocateZones(int count) {
  if (zoneOrientations1_ || boundaryCounts_ || boundaryOrientations_ || count <= 0)
    KyrSubdBlockThrowInternalError();
  // The trailing parentheses zero every table. The null per-zone pointers matter: ReleaseTables
  // deletes them even for zones that never received boundaries.
  zoneOrientations1_ = new int16_t[2 * static_cast<std::size_t>(count)]();
  zoneOrientations2_ = zoneOrientations1_ + count;
  boundaryCounts_ = new int32_t[count]();
  boundaryOrientations_ = new int16_t*[count]();
  boundaryStartIndices_ = new int32_t*[count]();
  boundaryEndIndices_ = new int32_t*[count]();
}

KyrSurface* KyrSubdInterFaceFace::Surface1() const {
  return face1_ ? face1_->GetSupportSurface() : nullptr;
}
KyrSurface* KyrSubdInterFaceFace::Surface2() const {
  return face2_ ? face2_->GetSupportSurface() : nullptr;
}

int32_t KyrSubdInterFaceFace::GetStatus() {
  if (status_ == KyrSubdBooleanUnset) ComputeStatus();
  return status_;
}

void KyrSubdInterFaceFace::Compute() {
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_))
    KyrSubdBlockThrowInternalError();
  // Tested after the liveness check, so a dead face raises even on a driver that is already
  // computed.
  if (computed_) return;
  // Leaves computed_ false and the status untouched, so a later call asks the question again.
  if (KyrSubdFace::ShareCompositeShell(face1_, face2_) == KyrSubdBooleanTrue) return;
  while (status_ == KyrSubdBooleanUnset) ComputeStatus();
  // A status of -1 skips only the operator. Object creation still runs, because hasSolutions_ can
  // be set without it, as for faces on the same surface.
  if (status_ == KyrSubdBooleanTrue) IntersectSurfaces();
  CreateIntersectionObjects();
  computed_ = true;
}

// The filters run from the cheapest to the dearest; the first that settles the pair stops.
void KyrSubdInterFaceFace::ComputeStatus() {
  if (status_ != KyrSubdBooleanUnset) return;
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_))
    KyrSubdBlockThrowInternalError();
  const int filterLevel =
      configuration_ ? configuration_->GetOrxLevel("Orx_Versionning_Boolean_OBBFiltering") : 0;

  if (extrudeCase_ == KyrSubdBooleanUnset)
    extrudeCase_ = KyrSubdFace::IsExtrudeCase(face1_, face2_);

  // The shells are needed only for this test, so a driver without them raises here and not in the
  // constructor. The results array is created here because IntersectSameSurface receives it to
  // fill.
  if (sameSurface_ == KyrSubdBooleanUnset) {
    if (!shell1_ || !shell2_) KyrSubdBlockThrowInternalError();
    if (!results_) results_ = new KyrSubdArrayOccurenceP;
    const KyrSubdBoolean touched1 = shell1_->IsTouched() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    const KyrSubdBoolean touched2 = shell2_->IsTouched() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    sameSurface_ = KyrSubdFace::IntersectSameSurface(face1_, face2_, touched1, touched2, *results_,
                                                     extrudeCase_);
    // The pair is settled and has solutions: status -1 stops the surface operator, while
    // hasSolutions_ records that there is a result all the same.
    if (sameSurface_ == KyrSubdBooleanTrue) {
      status_ = KyrSubdBooleanFalse;
      hasSolutions_ = 1;
    }
  }

  if (status_ == KyrSubdBooleanUnset) {
    // From this level on, an extrusion case is settled without any box test; below it, the pair
    // goes through the filters like any other.
    if (filterLevel >= KyrOrxVersionLevel_Boolean_Perfo && extrudeCase_ == KyrSubdBooleanTrue) {
      status_ = KyrSubdBooleanFalse;
    } else {
      KyrVqCell* class1 = face1_->GetClass();
      KyrVqCell* class2 = face2_->GetClass();
      if (!class1 || !class2) KyrSubdBlockThrowInternalError();
      if (filterLevel >= KyrOrxVersionLevel_Boolean_OBBFiltering) {
        KyrSubdInterFaceFaceBoxes::Of(face1_);
        KyrSubdInterFaceFaceBoxes::Of(face2_);
        if (!KyrGeoFilterUtils::IsIntersectionPossible(
                configuration_, static_cast<KyrCell*>(class1->GetInterface()),
                static_cast<KyrCell*>(class2->GetInterface()), 0.0, 1))
          status_ = KyrSubdBooleanFalse;
      }
    }
  }

  // Checked again because the faces have been through the filters above and their boxes are read
  // next.
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_))
    KyrSubdBlockThrowInternalError();
  // A pair settled by the filters above leaves here, so its search box and limits are not set by
  // this call and the limits may still be null.
  if (status_ != KyrSubdBooleanUnset) return;

  // The search in the common box.
  const int boxLevel =
      configuration_ ? configuration_->GetOrxLevel("Orx_Versionning_Boolean_SearchInBox") : 0;
  const KyrSubdInterFaceFaceBoxes boxes1 = KyrSubdInterFaceFaceBoxes::Of(face1_);
  const KyrSubdInterFaceFaceBoxes boxes2 = KyrSubdInterFaceFaceBoxes::Of(face2_);
  searchBox_ = *boxes1.box;
  searchBox_.SetToIntersection(*boxes2.box);
  ReleaseLimits();
  if (boxLevel < KyrOrxVersionLevel_Boolean_SearchInBox || boxes1.limits->IsEmpty() ||
      boxes2.limits->IsEmpty()) {
    // The loops' own limits, read when the pair is intersected: the boolean expands its
    // operands' loops when it activates them, and nothing between the scan of the pairs and
    // their intersection edits a loop, so its box lives until then.
    limits1_ = boxes1.limits;
    limits2_ = boxes2.limits;
    limitsOwned_ = 0;
    status_ = KyrSubdBooleanTrue;
  } else {
    // Copies are taken because the restriction to the common box modifies them; the limits of the
    // face itself must stay whole for its other pairs.
    limits1_ = new KyrSurLimits(*boxes1.limits);
    limits2_ = new KyrSurLimits(*boxes2.limits);
    limitsOwned_ = 1;
    KyrSubdFace::RestrictLimitsToBox(face1_, *limits1_, &searchBox_);
    KyrSubdFace::RestrictLimitsToBox(face2_, *limits2_, &searchBox_);
    // A face with no parameter range left in the common box cannot meet the other one there. The
    // copies stay owned and are freed by the next ReleaseLimits.
    if (limits1_->IsEmpty() || limits2_->IsEmpty()) {
      status_ = KyrSubdBooleanFalse;
      return;
    }
    status_ = KyrSubdBooleanTrue;
  }
  // Runs for borrowed and restricted limits alike. Only the answer 0 withdraws the status 1 set
  // above; any other answer leaves the pair to the operator.
  if (KyrGeoFilterUtils::IsCanonicalIntersecting(configuration_, Surface1(), *limits1_,
                                                 *boxes1.box, Surface2(), *limits2_, *boxes2.box,
                                                 searchBox_, GetFactoryResolution()) == 0)
    status_ = KyrSubdBooleanFalse;
}

KyrSubdInterFaceFace* KyrSubdInterFaceFace::Clone() {
  // The clone receives the geometry only. Its status is still unset and computed_ is false, and no
  // engine objects are made for it, unlike in CopyResultsFrom.
  auto* clone =
      new KyrSubdInterFaceFace(factory_, configuration_, face1_, face2_, shell1_, shell2_);
  clone->CopyResults(this);
  return clone;
}

void KyrSubdInterFaceFace::CopyResultsFrom(KyrSubdInterFaceFace* other) {
  if (other == this) return;
  // The faces of the other driver need only exist, not be live, since nothing but their supports
  // is read.
  if (!other || !KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) ||
      !other->face1_ || !other->face2_)
    KyrSubdBlockThrowInternalError();
  // Compared by pointer and in order: a driver holding the same two surfaces the other way round
  // raises, because signs and indices are stored per side.
  if (Surface1() != other->Surface1() || Surface2() != other->Surface2())
    KyrSubdBlockThrowInternalError();
  CopyResults(other);
  CreateIntersectionObjects();
  computed_ = true;
}

void KyrSubdInterFaceFace::CopyResults(KyrSubdInterFaceFace* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  hasSolutions_ = other->hasSolutions_;
  reportedCurveCount_ = other->reportedCurveCount_;
  pointCount_ = other->pointCount_;
  if (pointCount_ > 0) points_.Append(other->points_);
  curveCount_ = other->curveCount_;
  if (curveCount_ > 0) {
    if (startIndices_) KyrSubdBlockThrowInternalError();
    edgeCurves_.Append(other->edgeCurves_);
    for (int i = 1; i <= other->signs_.Size(); ++i) signs_.Append(other->signs_[i]);
    for (int i = 1; i <= other->crossings_.Size(); ++i) crossings_.Append(other->crossings_[i]);
    AllocateIndices(curveCount_);
    // Copies starts and ends in one go, relying on both drivers using the single-block layout of
    // AllocateIndices.
    std::memcpy(startIndices_, other->startIndices_, sizeof(int32_t) * 2 * curveCount_);
  }
  CopyZones(other);
}

void KyrSubdInterFaceFace::CopyZones(KyrSubdInterFaceFace* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  const int count = other->zoneCount_;
  if (count <= 0) {
    zoneCount_ = count;
    return;
  }
  if (zoneOrientations1_ || boundaryCounts_ || boundaryOrientations_)
    KyrSubdBlockThrowInternalError();
  AllocateZones(count);
  // Set right after the allocation, so that ReleaseTables visits every zone should a later step
  // throw.
  zoneCount_ = count;
  std::memcpy(zoneOrientations1_, other->zoneOrientations1_, sizeof(int16_t) * 2 * count);
  std::memcpy(boundaryCounts_, other->boundaryCounts_, sizeof(int32_t) * count);
  for (int z = 0; z < count; ++z) {
    const int n = boundaryCounts_[z];
    // The zone keeps its null tables from AllocateZones.
    if (n <= 0 || !other->boundaryOrientations_[z]) continue;
    boundaryOrientations_[z] = new int16_t[n];
    std::memcpy(boundaryOrientations_[z], other->boundaryOrientations_[z], sizeof(int16_t) * n);
    boundaryStartIndices_[z] = new int32_t[2 * static_cast<std::size_t>(n)];
    boundaryEndIndices_[z] = boundaryStartIndices_[z] + n;
    std::memcpy(boundaryStartIndices_[z], other->boundaryStartIndices_[z], sizeof(int32_t) * n);
    std::memcpy(boundaryEndIndices_[z], other->boundaryEndIndices_[z], sizeof(int32_t) * n);
  }
  boundaryCurves_.Append(other->boundaryCurves_);
}

// Every field has an empty label; the geometric objects come from the list, in order.
int KyrSubdInterFaceFace::ReadResults(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& geometry,
                                      int first) {
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_))
    KyrSubdBlockThrowInternalError();
  // The 1-based cursor shared by both lambdas. Each take consumes one entry, even a null one, so
  // reads must follow the stored order exactly.
  int next = first;
  auto take = [&]() -> KyrOrxObject* {
    if (next < 1 || next > geometry.Size()) KyrSubdBlockThrowInternalError();
    KyrIOrxObject* entry = geometry[next++];
    return entry ? entry->GetBoundImplementation() : nullptr;
  };
  auto takeCurve = [&]() {
    auto* curve = dynamic_cast<KyrEdgeCurve*>(take());
    if (!curve) KyrSubdBlockThrowInternalError();
    return curve;
  };
  short has = 0;
  stream.ReadShort(has, "");
  hasSolutions_ = has;
  if (has != 0) {
    int32_t points = 0;
    stream.ReadLong(points, "");
    pointCount_ = points;
    // Two entries per point solution: 3 solutions consume 6. An entry that is null or not a point
    // is kept as null, which preserves the pairing, whereas takeCurve raises.
    for (int i = 0; i < 2 * points; ++i) points_.Append(dynamic_cast<KyrPoint*>(take()));
    int32_t curves = 0;
    stream.ReadLong(curves, "");
    curveCount_ = curves;
    if (curves > 0) AllocateIndices(curves);
    for (int k = 0; k < curves; ++k) {
      edgeCurves_.Append(takeCurve());
      short codes[4] = {0, 0, 0, 0};
      // Two signs, then two crossings. Curve k (0-based) thus has its values at 2k+1 and 2k+2 of
      // each 1-based list.
      for (short& code : codes) stream.ReadShort(code, "");
      signs_.Append(codes[0]);
      signs_.Append(codes[1]);
      crossings_.Append(codes[2]);
      crossings_.Append(codes[3]);
      stream.ReadLong(startIndices_[k], "");
      stream.ReadLong(endIndices_[k], "");
    }
    int32_t zones = 0;
    stream.ReadLong(zones, "");
    if (zones > 0) AllocateZones(zones);
    zoneCount_ = zones;
    for (int z = 0; z < zones; ++z) {
      stream.ReadShort(zoneOrientations1_[z], "");
      stream.ReadShort(zoneOrientations2_[z], "");
      int32_t count = 0;
      stream.ReadLong(count, "");
      boundaryCounts_[z] = count;
      if (count <= 0) continue;
      boundaryOrientations_[z] = new int16_t[count];
      boundaryStartIndices_[z] = new int32_t[2 * static_cast<std::size_t>(count)];
      boundaryEndIndices_[z] = boundaryStartIndices_[z] + count;
      for (int j = 0; j < count; ++j) {
        // Boundary curves of all zones form one flat list in zone order. If the first zone has 2
        // boundaries, the second boundary of the next zone is entry 4.
        boundaryCurves_.Append(takeCurve());
        stream.ReadShort(boundaryOrientations_[z][j], "");
        stream.ReadLong(boundaryStartIndices_[z][j], "");
        stream.ReadLong(boundaryEndIndices_[z][j], "");
      }
    }
  }
  CreateIntersectionObjects();
  // A later Compute then returns early instead of intersecting the pair again.
  computed_ = true;
  // With first 1, one point solution, two curves and one zone of three boundaries, the answer is 1
  // + 2 + 2 + 3 = 8.
  return next;
}

void KyrSubdInterFaceFace::GetSearchBox(KyrMathBox& box) const {
  if (record_) {
    if (record_->GetUnionBox()) box = *record_->GetUnionBox();
    return;
  }
  box = searchBox_;
}

KyrSurLimits* KyrSubdInterFaceFace::GetLimits1() const {
  return record_ ? record_->GetUnionLimits1() : limits1_;
}
KyrSurLimits* KyrSubdInterFaceFace::GetLimits2() const {
  return record_ ? record_->GetUnionLimits2() : limits2_;
}

namespace {

// 1 plane, 2 cylinder, 4 any other kind, 0 without canonical form.
int KindCode(KyrSurface* surface) {
  // The kind is read from the canonical form, not from the surface itself. A null surface also
  // gives 0.
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  if (!canonical) return 0;
  if (canonical->IsATypeOf(0x6090004)) return 1;
  if (canonical->IsATypeOf(0x6051005)) return 2;
  return 4;
}

}  // namespace

int32_t KyrSubdInterFaceFace::GetSurfaceTypeCode() {
  if (surfaceTypeCode_ != -1) return surfaceTypeCode_;
  if (!face1_ || !face2_ || !Surface1()) return surfaceTypeCode_;
  const int code1 = KindCode(Surface1());
  const int code2 = KindCode(Surface2());
  // Codes 1, 2 and 4 give each unordered pair its own sum: plane and cylinder 3, two cylinders 4,
  // plane and another kind 5. If either code is 0 the field stays -1, so the next call tries
  // again.
  if (code1 && code2) surfaceTypeCode_ = code1 + code2;
  return surfaceTypeCode_;
}

void KyrSubdInterFaceFace::RegisterResultGeometry(KyrSubdSmartManager* manager) {
  if (!manager) KyrSubdBlockThrowInternalError();
  // The lists are 1-based. Boundary curves of zones are registered in the same way as ordinary
  // solution curves.
  for (int i = 1; i <= points_.Size(); ++i) manager->RegisterPoint(points_[i]);
  for (int i = 1; i <= edgeCurves_.Size(); ++i) manager->RegisterEdgeCurve(edgeCurves_[i]);
  for (int i = 1; i <= boundaryCurves_.Size(); ++i) manager->RegisterEdgeCurve(boundaryCurves_[i]);
}
