/*
 * Finds whether a point is inside (-1), outside (1) or on the boundary (2) of a volume by casting
 * rays from it and counting their crossings with the faces; 10 means not yet known. The faces come
 * from a model volume or from one of two sets of client callbacks, and the iterator methods hide
 * the difference. A volume and a point are set first, then Run casts two rays and, if they leave
 * doubt, three more for a vote. The setters put the position back to 10, and the boundary and
 * clash getters read what the last analysis recorded.
 */
#include "KyrPositionPtClientVol.h"

#include <algorithm>
#include <cmath>

#include "KyrCrossingSignCrvSur.h"
#include "KyrCrvLimits.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDiscretizeBoxUVTolerance.h"
#include "KyrInclusionPtSur.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The five ray directions, in the order they are cast.
const double kDirections[5][3] = {{0.348132454, 0.57893487, 0.4453654},
                                  {-0.329271377, -0.08965348, 0.2843774},
                                  {0.391901324, -0.27121487, -0.3942496},
                                  {0.348132454, -0.31009742, 0.2253654},
                                  {-0.328121377, 0.29265348, 0.2845521}};

// The sum of the three sides is at least the box's diagonal, so a ray of this length from a point
// in the box reaches its border or goes beyond it. A box of 3 by 4 by 12 gives 19 against a
// diagonal of 13.
double BoxExtentSum(const KyrMathBox& box) {
  if (box.IsEmpty()) return 0.0;
  const KyrMathVector d = box.GetHigh() - box.GetLow();
  return d.GetX() + d.GetY() + d.GetZ();
}

// Whether the segment from `a` to `b` meets `box` widened by `tolerance` (slab test).
bool SegmentMeetsBox(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathBox& box,
                     double tolerance) {
  if (box.IsEmpty()) return false;
  double t0 = 0.0, t1 = 1.0;
  const double from[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double to[3] = {b.GetX(), b.GetY(), b.GetZ()};
  const double lo[3] = {box.GetLow().GetX(), box.GetLow().GetY(), box.GetLow().GetZ()};
  const double hi[3] = {box.GetHigh().GetX(), box.GetHigh().GetY(), box.GetHigh().GetZ()};
  for (int k = 0; k < 3; ++k) {
    const double d = to[k] - from[k];
    const double l = lo[k] - tolerance, h = hi[k] + tolerance;
    // A segment parallel to this pair of planes would divide by zero; it either lies between them
    // all along or misses the box.
    if (d == 0.0) {
      if (from[k] < l || from[k] > h) return false;
      continue;
    }
    double ta = (l - from[k]) / d, tb = (h - from[k]) / d;
    if (ta > tb) std::swap(ta, tb);
    // t0..t1 is the part of the segment within all the slabs so far, and it misses the box once
    // that range is empty. Moving from 0 to 10 along an axis with a slab from 2 to 4 leaves
    // 0.2..0.4. The swap above handles a segment running backwards.
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

KyrSoftwareConfiguration& DefaultConfiguration() {
  static KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();  // kept
  return *configuration;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// KyrClientVolume2

KyrPositionPtClientVol::KyrClientVolume2::KyrClientVolume2(KyrClientVolume1* volume1)
    : clientVolume1(volume1) {
  // The number of faces is read once, here. A client that changes its faces later has to set the
  // volume again. A missing GetNbFaces callback gives a volume with no faces.
  if (volume1) {
    data = volume1->data;
    faceCount = volume1->GetNbFaces ? volume1->GetNbFaces(volume1->data) : 0;
  }
}

KyrPositionPtClientVol::KyrClientVolume2::KyrClientVolume2(KyrVolume* modelVolume)
    : volume(modelVolume) {}

KyrPositionPtClientVol::KyrClientVolume2::KyrClientVolume2(
    void* clientData, void (*getBox)(void*, KyrMathBox&),
    void (*getUVBox)(void*, const KyrSurLimits*&), void (*start)(void*), void (*end)(void*),
    short (*next)(void*), KyrSurface* (*surface)(void*, short&),
    void (*inside)(KyrSurParam*, int, double, void*, short*&), short (*side)(void*))
    : data(clientData),
      GetBox(getBox),
      GetUVBox(getUVBox),
      StartIterator(start),
      EndIterator(end),
      NextFace(next),
      GetCurrentSurface(surface),
      ArePointsInsideCurrentFace(inside),
      GetSide(side) {}

KyrPositionPtClientVol::KyrClientVolume2& KyrPositionPtClientVol::KyrClientVolume2::operator=(
    const KyrClientVolume2& other) {
  if (this == &other) return *this;
  // Frees this object's own faceOperator and results. The other object's two pointers are
  // deliberately not copied below, since each object deletes its own and sharing them would delete
  // them twice.
  CleanAllocatedData();
  data = other.data;
  clientVolume1 = other.clientVolume1;
  volume = other.volume;
  GetBox = other.GetBox;
  GetUVBox = other.GetUVBox;
  StartIterator = other.StartIterator;
  EndIterator = other.EndIterator;
  NextFace = other.NextFace;
  GetCurrentSurface = other.GetCurrentSurface;
  ArePointsInsideCurrentFace = other.ArePointsInsideCurrentFace;
  GetSide = other.GetSide;
  faceCount = other.faceCount;
  currentFace = other.currentFace;
  shellIndex = other.shellIndex;
  faceIndexInShell = other.faceIndexInShell;
  face = other.face;
  return *this;
}

void KyrPositionPtClientVol::KyrClientVolume2::InternalInit() {
  // NextFace increments before it reads, so the position before the first face is -1.
  currentFace = -1;
  shellIndex = 0;
  faceIndexInShell = -1;
  face = nullptr;
}

void KyrPositionPtClientVol::KyrClientVolume2::CleanAllocatedData() {
  // The pointers are cleared after the delete, so that calling this again does nothing.
  delete faceOperator;
  faceOperator = nullptr;
  delete[] results;
  results = nullptr;
}

// ---------------------------------------------------------------------------------------------
// KyrPositionPtClientVol

KyrPositionPtClientVol::KyrPositionPtClientVol(KyrSoftwareConfiguration* configuration,
                                               const KyrMathPoint& point)
    : configuration_(configuration), pointValue_(point) {
  // The reference taken here is given back by Clean.
  if (configuration_) configuration_->AddRef();
}

KyrPositionPtClientVol::~KyrPositionPtClientVol() {
  // Clean has to come first: it removes the ray lines through factory_, which CleanWorkVol sets to
  // null. The SetVolume methods keep the same order for the same reason.
  Clean();
  CleanWorkVol();
}

int KyrPositionPtClientVol::Level(const char* name) const {
  return (configuration_ ? *configuration_ : DefaultConfiguration()).GetOrxLevel(name);
}

void KyrPositionPtClientVol::CleanWorkVol() {
  // A KyrClientVolume2 handed in by the caller is only borrowed; the wrappers made by the other
  // two SetVolume methods are deleted here. The box, the face lists and the factory were taken
  // from the old volume, so they go too.
  if (work_ && workOwned_) delete work_;
  work_ = nullptr;
  workOwned_ = false;
  clientVolume1_ = nullptr;
  clientVolume2_ = nullptr;
  boxComputed_ = false;
  modelFaces_.clear();
  modelOrientations_.clear();
  modelSides_.clear();
  factory_ = nullptr;
}

void KyrPositionPtClientVol::Clean() {
  CleanRays();
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

void KyrPositionPtClientVol::CleanRays() {
  for (Ray& ray : rays_) {
    // The intersection was built on the line, so it is removed before the line.
    if (ray.intersection) ray.intersection->Remove();
    if (ray.line && factory_) factory_->Remove(ray.line);
  }
  rays_.clear();
}

void KyrPositionPtClientVol::SetVolume(KyrClientVolume1* volume) {
  CleanRays();
  CleanWorkVol();
  clientVolume1_ = volume;
  work_ = new KyrClientVolume2(volume);
  workOwned_ = true;
  position_ = 10;
}

void KyrPositionPtClientVol::SetVolume(KyrClientVolume2* volume) {
  CleanRays();
  CleanWorkVol();
  clientVolume2_ = volume;
  // The caller's object is used directly and must outlive its use here. The iteration moves its
  // current face, so two analyses can't walk it at the same time.
  work_ = volume;
  workOwned_ = false;
  position_ = 10;
}

// The faces of a model volume: those of its shells, shell by shell, each with its orientation
// seen from outside the volume.
void KyrPositionPtClientVol::SetVolume(KyrVolume* volume) {
  CleanRays();
  CleanWorkVol();
  work_ = new KyrClientVolume2(volume);
  workOwned_ = true;
  position_ = 10;
  KyrVqVolume* vqVolume = volume ? KyrOrxTopologyImpl::GetImplementVqVolume(volume) : nullptr;
  KyrVqLocatedDomains* domains = vqVolume ? vqVolume->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    auto* shell = dynamic_cast<KyrVqShell*>(domain);
    if (!shell) continue;
    // The faces are gathered into flat lists once, and all three lists share one index. Changes to
    // the volume after this call are not seen until it is set again. Cells count from 1.
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      short inShell = 1;
      auto* face = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(f, &inShell));
      if (!face) continue;
      modelFaces_.push_back(face);
      // The two orientations multiply: a face whose geometry is reversed (-1) and which is used
      // reversed in its shell (-1) ends up with 1.
      modelOrientations_.push_back(
          static_cast<short>(face->GetGeometryOrientation() * (inShell == -1 ? -1 : 1)));
      // The value 2 means that the face gives no usable side; SideValues accepts only 1 and -1.
      modelSides_.push_back(location == 1 || location == -1 ? -1 : 2);
    }
  }
}

KyrVolume* KyrPositionPtClientVol::GetVolume() const { return work_ ? work_->volume : nullptr; }

void KyrPositionPtClientVol::SetPoint(const KyrMathPoint& point) {
  pointValue_ = point;
  position_ = 10;
}

void KyrPositionPtClientVol::SetXYZTolerance(double tolerance) {
  xyzTolerance_ = tolerance;
  toleranceSet_ = 1;
  position_ = 10;
}

double KyrPositionPtClientVol::GetXYZTolerance() {
  // When no tolerance was set, the factory's resolution is taken on first use and kept. That first
  // use may walk the faces through GetFactory.
  if (!toleranceSet_) {
    xyzTolerance_ = GetFactory()->GetResolution();
    toleranceSet_ = 1;
  }
  return xyzTolerance_;
}

void KyrPositionPtClientVol::ForceComputationOnBorders(short on) {
  // Run then looks for the point on the faces with CheckOnBorder first, unless forced_ is set, and
  // the rays no longer examine hits at the point itself.
  onBorders_ = on;
  position_ = 10;
}

void KyrPositionPtClientVol::ForceInsideOrOutside(short on) {
  // Makes a boundary answer less likely: Run skips CheckOnBorder, a hit at the point needs to be
  // within 100 resolutions instead of the tolerance, and a hit found by the last three rays no
  // longer decides alone.
  forced_ = on;
  position_ = 10;
}

void KyrPositionPtClientVol::SetSignatureSensitiveMode(short on) {
  // Lets the side values of the first two rays contradict their parity and join the final vote.
  signature_ = on;
  position_ = 10;
}

void KyrPositionPtClientVol::SetVectorForSingleRayAnalysis(const double vector[3]) {
  // The length of the vector doesn't matter, but it must not be zero, because GenerateRays divides
  // by its norm. The mode stays on for later calls.
  for (int k = 0; k < 3; ++k) singleRayVector_[k] = vector[k];
  singleRay_ = 1;
  position_ = 10;
}

KyrGeoFactory* KyrPositionPtClientVol::GetFactory() {
  if (factory_) return factory_;
  KyrSurface* surface = nullptr;
  if (work_) {
    // The first call walks the iterator to get a surface, so it must not happen inside another
    // walk over the faces, whose place it would lose. Callers therefore ask for the factory before
    // StartIterator; later calls return the stored one.
    StartIterator();
    short orientation = 1;
    if (NextFace()) surface = GetCurrentSurface(orientation);
    EndIterator();
  }
  factory_ = surface ? surface->GetFactory() : nullptr;
  // A volume with no face, or whose first face has no surface, can't be analysed and ends here.
  if (!factory_) throw KyrTopObjInternalError(0x20008);
  return factory_;
}

void KyrPositionPtClientVol::Compute3DBox() {
  if (boxComputed_ || !work_) return;
  box_ = KyrMathBox();
  if (work_->volume) {
    for (KyrVqFace* face : modelFaces_)
      if (const KyrMathBox* box = face->Get3DBoundingBox()) box_.AddInside(*box);
  } else if (work_->clientVolume1 && work_->clientVolume1->GetBox) {
    work_->clientVolume1->GetBox(work_->data, box_);
  } else if (work_->GetBox) {
    work_->GetBox(work_->data, box_);
  }
  boxComputed_ = true;
}

void KyrPositionPtClientVol::StartIterator() {
  if (!work_) {
    KyrOrxnull();
    return;
  }
  work_->InternalInit();
  // Only the iterating kind of client has a start callback to tell; the other two kinds are walked
  // by index alone. Each walk should end with EndIterator, also when it stops early.
  if (!work_->volume && !work_->clientVolume1 && work_->StartIterator)
    work_->StartIterator(work_->data);
}

bool KyrPositionPtClientVol::NextFace() {
  if (!work_) return false;
  if (work_->volume) {
    ++work_->currentFace;
    if (work_->currentFace >= static_cast<int>(modelFaces_.size())) return false;
    work_->face = dynamic_cast<KyrFace*>(
        modelFaces_[static_cast<size_t>(work_->currentFace)]->GetInterface());
    return true;
  }
  if (work_->clientVolume1) {
    ++work_->currentFace;
    return work_->currentFace < work_->faceCount;
  }
  if (!work_->NextFace || !work_->NextFace(work_->data)) return false;
  ++work_->currentFace;
  return true;
}

void KyrPositionPtClientVol::EndIterator() {
  if (work_ && !work_->volume && !work_->clientVolume1 && work_->EndIterator)
    work_->EndIterator(work_->data);
}

KyrSurface* KyrPositionPtClientVol::GetCurrentSurface(short& orientation) {
  orientation = 1;
  if (!work_) return nullptr;
  if (work_->volume) {
    const size_t i = static_cast<size_t>(work_->currentFace);
    // Before the first NextFace the index is -1, which becomes a huge unsigned number and is
    // refused here like an index past the end.
    if (i >= modelFaces_.size()) return nullptr;
    orientation = modelOrientations_[i];
    return modelFaces_[i]->GetSurface();
  }
  if (work_->clientVolume1)
    return work_->clientVolume1->GetSurface
               ? work_->clientVolume1->GetSurface(work_->currentFace, work_->data, orientation)
               : nullptr;
  return work_->GetCurrentSurface ? work_->GetCurrentSurface(work_->data, orientation) : nullptr;
}

KyrFace* KyrPositionPtClientVol::GetCurrentFace() { return work_ ? work_->face : nullptr; }

const KyrSurLimits* KyrPositionPtClientVol::GetUVBox() {
  // The limits belong to the model or the client, not to the caller. A null result means that no
  // parameter box is known, and the surface is then searched without one.
  const KyrSurLimits* limits = nullptr;
  if (!work_) return nullptr;
  if (work_->volume) {
    const size_t i = static_cast<size_t>(work_->currentFace);
    return i < modelFaces_.size() ? modelFaces_[i]->Get2DBoundingBox() : nullptr;
  }
  if (work_->clientVolume1) {
    if (work_->clientVolume1->GetUVBox)
      work_->clientVolume1->GetUVBox(work_->data, work_->currentFace, limits);
    return limits;
  }
  if (work_->GetUVBox) work_->GetUVBox(work_->data, limits);
  return limits;
}

bool KyrPositionPtClientVol::AreSidesAvailable() const {
  return work_ && (work_->volume || (!work_->clientVolume1 && work_->GetSide));
}

short KyrPositionPtClientVol::GetVolumeSide() {
  if (!work_) return 2;
  if (work_->volume) {
    const size_t i = static_cast<size_t>(work_->currentFace);
    return i < modelSides_.size() ? modelSides_[i] : 2;
  }
  if (work_->clientVolume1) return 2;
  return work_->GetSide ? work_->GetSide(work_->data) : 2;
}

void KyrPositionPtClientVol::ArePointsInsideCurrentFace(KyrSurParam* points, int n,
                                                        double tolerance, short*& results) {
  results = nullptr;
  if (!work_ || n <= 0) return;
  if (work_->volume) {
    // The result array belongs to this operator, so it stays alive in work_ until the next call
    // deletes it. Read the results before asking about other points.
    delete work_->faceOperator;
    work_->faceOperator = nullptr;
    KyrFace* face = GetCurrentFace();
    KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    work_->faceOperator = KyrCreatePositionPtFaceOperator(vqFace ? vqFace->GetFactory() : nullptr,
                                                          configuration_, n, points, face);
    work_->faceOperator->SetTolerance(tolerance);
    work_->faceOperator->Run();
    results = const_cast<short*>(work_->faceOperator->GetPositions());
    return;
  }
  delete[] work_->results;
  work_->results = nullptr;
  if (work_->clientVolume1) {
    // Clients of the first kind answer one point at a time, so their answers are collected in an
    // array that the next call frees. Without a callback each point gets 10, which the parity
    // count doesn't treat as a crossing.
    work_->results = new short[n];
    for (int i = 0; i < n; ++i)
      work_->results[i] = work_->clientVolume1->IsInside
                              ? work_->clientVolume1->IsInside(points[i], work_->currentFace,
                                                               tolerance, work_->data)
                              : static_cast<short>(10);
    results = work_->results;
    return;
  }
  if (work_->ArePointsInsideCurrentFace)
    work_->ArePointsInsideCurrentFace(points, n, tolerance, work_->data, results);
}

void KyrPositionPtClientVol::GenerateRays(const double (*directions)[3], int count, double length) {
  CleanRays();
  // Asking for the factory here also stores it before the walk over the faces that follows.
  KyrGeoFactory* factory = GetFactory();
  rays_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const KyrMathVector d(directions[i][0], directions[i][1], directions[i][2]);
    Ray& ray = rays_[static_cast<size_t>(i)];
    // The direction is scaled to `length`, so parameter 0 on the line is the point, 1 is the end,
    // and parameter times length is a distance.
    ray.end = *point_ + d * (length / d.Norm());
    ray.line = factory->CreateLine(*point_, ray.end);
  }
}

// One ray on one face: its crossings with the face's surface within the face's parameter box,
// each recorded with its sign and side; those at the point itself are interferences.
bool KyrPositionPtClientVol::ComputeIntersections(Ray& ray, int face, short orientation,
                                                  KyrSurface* surface, const KyrSurLimits* uvBox) {
  if (!ray.line || !surface) return false;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double tolerance = GetXYZTolerance();
  const int level = Level("KyrPositionPtClientVol::OneRay::ComputeIntersections");
  if (ray.intersection) ray.intersection->Remove();
  ray.intersection = nullptr;
  KyrSoftwareConfiguration* passed =
      Level("") >= KyrOrxVersionLevel_VariousNLD_DeployConfig ? configuration_ : nullptr;
  ray.intersection = KyrCreateIntersection(factory, passed, ray.line, surface, 1);
  ray.surface = surface;
  // Only the stretch from the point to the ray's end counts. Without this limit the line would
  // also report hits behind the point and upset the parity.
  ray.intersection->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  if (uvBox && !uvBox->IsEmpty()) ray.intersection->SetLimits(*uvBox);
  ray.intersection->Run();
  // A curve as the result means that the ray runs within the surface, where crossings can't be
  // counted. RunSingleRayAnalysis gives up when it sees this mark.
  if (singleRay_ && ray.intersection->GetNumberOfCurves() > 0) ray.confusionFace = face;
  const int count = ray.intersection->GetNumberOfPoints();
  ray.onFace = 0;
  const double length = (ray.end - *point_).Norm();
  const double smallA = resolution;
  const double smallB = resolution * resolution;
  const bool scaled = level >= KyrOrxVersionLevel_Sweep_XScale;
  static KyrReadOnce<int> uvBoxSwitch;
  static KyrReadOnce<int> fineSwitch;
  const int uvBoxLevel =
      uvBoxSwitch.Get([]() { return KyrSubdBooleanThresholdLevel("TolPtVolForUVBox"); });
  const int fineLevel = fineSwitch.Get(
      []() { return KyrSubdBooleanThresholdLevel("InterFaceFace_DiscretizeBoxUV"); });
  ray.intersection->BeginningPoint();
  for (int i = 0; i < count && ray.intersection->NextPoint(); ++i) {
    Intersection record;
    record.faceIndex = face;
    record.surface = surface;
    record.param = ray.intersection->GetSurParam();
    const KyrCrvParam t = ray.intersection->GetCrvParam();
    record.rayParam = t.GetParam();
    // The sign is taken relative to the oriented face, so a reversed face flips it.
    record.sign =
        static_cast<short>(KyrCrossingSign(*ray.line, t, *surface, record.param) * orientation);
    record.side = singleRay_ || !AreSidesAvailable() ? 2 : GetVolumeSide();
    // With a ray of length 8, a hit at parameter 0.25 is 2 away and its square is 4. The tests
    // below compare squares with squares and need no root.
    record.squareDistance = (record.rayParam * length) * (record.rayParam * length);
    // The point's contact with the faces is handled by CheckOnBorder in this mode, so hits are
    // recorded without asking how near they are.
    if (onBorders_ && !singleRay_) {
      record.interference = -1;
      ray.records.push_back(record);
      ++ray.onFace;
      continue;
    }
    const double t2 = forced_ ? 100.0 * smallA : tolerance;
    // A hit at least this far away is an ordinary crossing. The nearer ones are candidates for the
    // point lying on the face and go through the tests below.
    if (t2 * t2 <= record.squareDistance) {
      record.interference = 0;
      ray.records.push_back(record);
      ++ray.onFace;
      continue;
    }
    record.interference = 1;
    // With a resolution of 0.001 the bound is 0.000001, a distance of 0.001. From the scaling
    // level on it is 0.000000001, a distance of about 0.00003, so fewer hits need the closer look.
    const double bPrime = scaled ? smallB * resolution : smallB;
    bool keep = bPrime <= record.squareDistance;
    if (!keep) {
      const KyrMathPoint onSurface = surface->EvalPoint(record.param);
      const double distance = (onSurface - *point_).Norm();
      double threshold = smallA;
      if (level >= KyrOrxVersionLevel_Thick_DiscoCallBack3DLevel1)
        threshold = scaled ? resolution * 1e-10 : 1e-10;
      if (level >= uvBoxLevel) {
        double uvTolerance = 0.0;
        GetDiscretizeBoxUVTolerance(factory, uvTolerance, level >= fineLevel ? 1 : 0);
        threshold = 4.5 * uvTolerance;
      }
      // A hit practically at the point is kept if the surface passes within the threshold of it.
      // Since a distance of zero ends here, the cosine below doesn't divide by zero.
      if (distance <= threshold) {
        keep = true;
      } else {
        const KyrMathVector towards = onSurface - *point_;
        const KyrMathVector direction = ray.end - *point_;
        const double cosine = towards.Dot(direction) / (towards.Norm() * direction.Norm());
        // Otherwise the surface point must lie ahead along the ray, within about 26 degrees of its
        // direction; a hit that is really beside or behind the point is dropped.
        keep = cosine >= 0.9;
      }
    }
    if (!keep) continue;
    ray.records.push_back(record);
    // The index counts from 1, and AnalyseIntersections subtracts 1 before using it.
    ray.interferenceIndex = static_cast<int>(ray.records.size());
    ++ray.onFace;
  }
  return ray.onFace > 0;
}

// Positions the new crossings of the ray against their face; a crossing at the point itself
// that lies on the face puts the point on the boundary.
void KyrPositionPtClientVol::AnalyseIntersections(Ray& ray, int begin) {
  // Only the records from `begin` on belong to the current face. Earlier ones lie on other faces
  // and were positioned while those were current.
  const int n = static_cast<int>(ray.records.size()) - begin;
  if (n <= 0) return;
  std::vector<KyrSurParam> params;
  for (int i = begin; i < begin + n; ++i)
    params.push_back(ray.records[static_cast<size_t>(i)].param);
  short* results = nullptr;
  ArePointsInsideCurrentFace(params.data(), n, GetXYZTolerance(), results);
  for (int i = 0; i < n; ++i)
    ray.records[static_cast<size_t>(begin + i)].facePosition = results ? results[i] : 10;
  // The index may still point to a record of an earlier face, hence the range check. A hit outside
  // the face's borders, though at the point, says nothing about the boundary.
  const int at = ray.interferenceIndex - 1;
  if (at >= begin && at < begin + n) {
    const short code = ray.records[static_cast<size_t>(at)].facePosition;
    if (code == -1 || code == 2) {
      ray.onPoint = 1;
      if (!singleRay_) boundaryParam_ = ray.records[static_cast<size_t>(at)].param;
    }
  }
}

// The parity of the crossings of the ray: 1 odd (inside), -1 even (outside), 0 on the point.
// Every record on a face (inside it or on its boundary) counts: a ray through an edge or a vertex
// counts once on each face there, which may turn its parity; the other rays outvote it.
int KyrPositionPtClientVol::CrossingParity(Ray& ray) {
  if (ray.onPoint && !singleRay_) return 0;
  std::vector<Intersection*> crossings;
  // The pointers lead into ray.records, so nothing may be added to it while they are in use.
  for (Intersection& record : ray.records)
    if (record.facePosition == -1 || record.facePosition == 2) crossings.push_back(&record);
  double smallest = -1.0;
  int interferences = 0;
  for (Intersection* record : crossings)
    if (record->interference == 1) {
      ++interferences;
      if (smallest < 0.0 || record->squareDistance < smallest) smallest = record->squareDistance;
    }
  const double smallA = GetFactory()->GetResolution();
  // Of several hits at the point only the nearest, and those almost as near, keep the mark. The
  // others still count for the parity, but SideValues, which runs after this, then treats them as
  // normal crossings.
  if (interferences >= 2)
    for (Intersection* record : crossings)
      if (record->interference == 1 && record->squareDistance > smallest + smallA)
        record->interference = 0;
  const int count = static_cast<int>(crossings.size());
  ray.crossings = count;
  // Three crossings give 1 and two give -1. These ray values have the opposite sign to the
  // position codes, and Run turns them round.
  return count % 2 == 1 ? 1 : -1;
}

void KyrPositionPtClientVol::SideValues(const Ray& ray, int& nearest, int& farthest) const {
  // The value -2 means no opinion. Otherwise 1 votes for inside, -1 for outside, and 0 says that
  // the crossing is at the point itself.
  nearest = farthest = -2;
  const Intersection* first = nullptr;
  const Intersection* last = nullptr;
  for (const Intersection& record : ray.records) {
    if (record.facePosition != -1 && record.facePosition != 2) continue;
    if (!first || record.rayParam < first->rayParam) first = &record;
    if (!last || record.rayParam > last->rayParam) last = &record;
  }
  auto value = [](const Intersection* record, bool isNearest) {
    if (!record) return -2;
    if (record->interference == 1) return 0;
    // A hit on a face's border or a face without a known side can't give a dependable direction,
    // so it doesn't vote. With side -1 and sign 1, s is -1, which gives 1 as the nearest value and
    // -1 as the farthest.
    if (record->facePosition != -1 || (record->side != 1 && record->side != -1)) return -2;
    const int s = record->side == -1 ? -record->sign : record->sign;
    if (s == 0) return -2;
    if (isNearest) return s < 0 ? 1 : -1;
    return s < 0 ? -1 : 1;
  };
  nearest = value(first, true);
  farthest = value(last, false);
}

void KyrPositionPtClientVol::ComputePositionsFromRays(const double (*directions)[3], int count,
                                                      double length, int* rayResults,
                                                      int* sideResults, bool withBoxTest) {
  // This replaces rays_, so a caller that still needs the earlier rays must take them out first.
  GenerateRays(directions, count, length);
  for (int i = 0; i < count; ++i) rayResults[i] = -2;
  StartIterator();
  int face = 0;
  bool stop = false;
  // Each face is visited once and meets the rays in turn, so its surface and boxes are fetched
  // only once. A ray keeps -2 until it is decided.
  while (!stop && NextFace()) {
    short orientation = 1;
    KyrSurface* surface = GetCurrentSurface(orientation);
    // The face's boxes are copied for its rays: the classification of the crossings in the face
    // may walk its loops for the first time (a face read from a stream), which resets the boxes
    // of the face and its neighbours and frees the ones the model answered.
    const KyrSurLimits* modelUVBox = GetUVBox();
    KyrSurLimits uvLimits;
    if (modelUVBox) uvLimits = *modelUVBox;
    const KyrSurLimits* uvBox = modelUVBox ? &uvLimits : nullptr;
    KyrMathBox faceBoxCopy;
    const KyrMathBox* faceBox = nullptr;
    if (withBoxTest && work_->volume)
      if (const KyrMathBox* modelBox =
              modelFaces_[static_cast<size_t>(work_->currentFace)]->Get3DBoundingBox()) {
        faceBoxCopy = *modelBox;
        faceBox = &faceBoxCopy;
      }
    for (int r = 0; r < count && !stop; ++r) {
      if (rayResults[r] != -2) continue;
      Ray& ray = rays_[static_cast<size_t>(r)];
      if (faceBox && !SegmentMeetsBox(*point_, ray.end, *faceBox, GetXYZTolerance())) continue;
      const int begin = static_cast<int>(ray.records.size());
      if (!ComputeIntersections(ray, face, orientation, surface, uvBox)) continue;
      AnalyseIntersections(ray, begin);
      if (ray.onPoint) {
        boundaryFaceIndex_ = face;
        boundaryFace_ = GetCurrentFace();
        boundarySurface_ = surface;
        // With model faces and no forcing, one ray that starts on a face settles the matter for
        // all of them, and the walk stops. Otherwise only this ray gets 0 and the others go on to
        // be counted.
        if (!forced_ && withBoxTest) {
          for (int k = 0; k < count; ++k) rayResults[k] = 0;
          stop = true;
        } else {
          rayResults[r] = 0;
        }
      }
    }
    ++face;
  }
  EndIterator();
  for (int r = 0; r < count; ++r) {
    Ray& ray = rays_[static_cast<size_t>(r)];
    // The parity is taken only after the last face, since a later face may still add crossings. It
    // also clears the surplus marks that SideValues reads next.
    if (rayResults[r] == -2) rayResults[r] = CrossingParity(ray);
    if (sideResults) {
      sideResults[2 * r] = sideResults[2 * r + 1] = -2;
      if (AreSidesAvailable()) SideValues(ray, sideResults[2 * r], sideResults[2 * r + 1]);
    }
  }
}

bool KyrPositionPtClientVol::CheckOnBorder() {
  // Fetched before StartIterator, because the first request runs a walk of its own.
  KyrGeoFactory* factory = GetFactory();
  StartIterator();
  int face = 0;
  bool found = false;
  while (!found && NextFace()) {
    short orientation = 1;
    KyrSurface* surface = GetCurrentSurface(orientation);
    const KyrSurLimits* uvBox = GetUVBox();
    if (surface) {
      KyrInclusionPtSur* inclusion =
          KyrCreateInclusion(factory, configuration_, *point_, surface, GetXYZTolerance(), 1, 1);
      try {
        if (uvBox) inclusion->SetLimits(*uvBox);
        inclusion->Run();
        inclusion->Beginning();
        while (!found && inclusion->Next()) {
          KyrSurParam param = inclusion->GetSurParam();
          short* results = nullptr;
          ArePointsInsideCurrentFace(&param, 1, GetXYZTolerance(), results);
          // Being on the surface isn't enough, as the surface extends beyond the face. The
          // projected point must also lie within the face or on its border.
          if (results && (results[0] == -1 || results[0] == 2)) {
            boundaryFaceIndex_ = face;
            boundaryFace_ = GetCurrentFace();
            boundarySurface_ = surface;
            boundaryParam_ = param;
            found = true;
          }
        }
      } catch (...) {
        // Frees the search and closes the client's walk before passing the error on, so that a
        // failure leaves no iteration open.
        inclusion->Remove();
        EndIterator();
        throw;
      }
      inclusion->Remove();
    }
    // Counted also for a face without a surface, which keeps the index equal to the face's place
    // in the walk.
    ++face;
  }
  EndIterator();
  return found;
}

void KyrPositionPtClientVol::Run() {
  const int level = Level("KyrPositionPtClientVol::Run");
  const bool flagA = level >= KyrOrxVersionLevel_ThickSurf_ReconvCloneSharpBorderVRep;
  const bool flagB = level >= KyrOrxVersionLevel_PositionPtClientVol_Enhancements_Level1;
  boundaryFaceIndex_ = -1;
  CleanRays();
  if (!work_ || !point_) {
    KyrOrxnull();
    return;
  }
  Compute3DBox();
  const double tolerance = GetXYZTolerance();
  // A point beyond the box, widened by the tolerance, is outside without casting a ray.
  if (!box_.IsContaining(*point_, tolerance)) {
    position_ = 1;
    return;
  }
  KyrMathBox enlarged = box_;
  // The point may lie slightly out of the box within the tolerance; adding it makes sure that the
  // ray length still carries past the whole volume.
  enlarged.AddInside(*point_);
  const double length = BoxExtentSum(enlarged);
  const bool withBoxTest = flagB && work_->volume;
  if (!forced_ && onBorders_ && CheckOnBorder()) {
    position_ = 2;
    return;
  }
  int results[5] = {-2, -2, -2, -2, -2};
  int sides[10];
  for (int& side : sides) side = -2;
  ComputePositionsFromRays(kDirections, 2, length, results, sides, withBoxTest);
  if (results[0] == 0 || results[1] == 0) {
    position_ = 2;
    return;
  }
  // Two equal parities decide at once, with 1 turned into -1 for inside. If they differ, position_
  // stays at 10 and the remaining rays are cast.
  if (results[0] == results[1]) position_ = results[0] == 1 ? -1 : 1;
  // The side values of the first two rays: nearest of rays 1 and 2, then their farthest.
  const int sideVotes[4] = {sides[0], sides[2], sides[1], sides[3]};
  if (signature_ && (position_ == -1 || position_ == 1 || forced_)) {
    bool inside = false, outside = false, withdrawn = false;
    for (const int vote : sideVotes) {
      if (vote == 1) inside = true;
      if (vote == -1) outside = true;
      // A single side vote against the parity is enough to withdraw the answer and call for the
      // full vote.
      if ((vote == -1 && position_ == -1) || (vote == 1 && position_ == 1)) {
        position_ = 10;
        withdrawn = true;
        break;
      }
    }
    if (!withdrawn && forced_) {
      // In forced mode side votes that all agree replace the parity's answer. When they disagree
      // or are missing, the newer level reopens the question.
      if (inside && !outside)
        position_ = -1;
      else if (outside && !inside)
        position_ = 1;
      else if (level >= KyrOrxVersionLevel_Thick_DiscoCallBack3DForceInsideOrOutside)
        position_ = 10;
    }
  }
  if (position_ != 10) return;
  // Three more rays and a vote of the five.
  std::vector<Ray> firstTwo;
  // The next call clears rays_, so the first two are set aside and put back in front of the three
  // new ones. GetClashInformation relies on rays_[0] being the first ray cast.
  firstTwo.swap(rays_);
  int more[3] = {-2, -2, -2};
  ComputePositionsFromRays(kDirections + 2, 3, length, more, nullptr, withBoxTest);
  for (Ray& ray : rays_) firstTwo.push_back(ray);
  rays_.swap(firstTwo);
  for (int i = 0; i < 3; ++i) results[2 + i] = more[i];
  if (!forced_)
    for (int i = 2; i < 5; ++i)
      if (results[i] == 0) {
        position_ = 2;
        return;
      }
  int rays = 0;
  // Rays 1, -1, 1, 1, -1 add up to 1, a majority for inside, so the position becomes -1.
  for (int i = 0; i < 5; ++i) rays += results[i];
  int sum = rays;
  if (signature_)
    for (const int vote : sideVotes)
      if (vote != -2) sum += vote;
  // A side vote can level the sum: rays worth 1 and one vote of -1 give 0. From the level of flagA
  // on the rays alone then decide, here for inside; before it, or when the rays are also level,
  // the point counts as on the boundary.
  if (sum == 0) {
    if (!flagA || rays == 0) {
      position_ = 2;
      return;
    }
    sum = rays;
  }
  position_ = sum > 0 ? -1 : 1;
}

short KyrPositionPtClientVol::RunSingleRayAnalysis() {
  // Needs a direction from SetVectorForSingleRayAnalysis and a point. It leaves position_ alone
  // and returns 1 if the ray runs within a surface, 0 if the crossings were counted.
  CleanRays();
  Compute3DBox();
  KyrMathBox enlarged = box_;
  if (point_) enlarged.AddInside(*point_);
  const double length = BoxExtentSum(enlarged);
  const double directions[1][3] = {{singleRayVector_[0], singleRayVector_[1], singleRayVector_[2]}};
  GenerateRays(directions, 1, length);
  Ray& ray = rays_[0];
  StartIterator();
  int face = 0;
  while (NextFace()) {
    short orientation = 1;
    KyrSurface* surface = GetCurrentSurface(orientation);
    const int begin = static_cast<int>(ray.records.size());
    const bool any = ComputeIntersections(ray, face, orientation, surface, GetUVBox());
    // Leaves before the count is stored, so singleRayCrossings_ is meaningful only after a result
    // of 0.
    if (ray.confusionFace == face) {
      EndIterator();
      return 1;
    }
    if (any) AnalyseIntersections(ray, begin);
    ++face;
  }
  EndIterator();
  // Called for the count it leaves in ray.crossings; the parity itself isn't needed here.
  CrossingParity(ray);
  singleRayCrossings_ = ray.crossings;
  return 0;
}

void KyrPositionPtClientVol::GetBoundaryInformation(int& faceIndex, KyrFace** face,
                                                    KyrSurface** surface, KyrSurParam* param) {
  // Unless the point is on the boundary only faceIndex is written, as -1, and the other outputs
  // keep what the caller put there. Null outputs are skipped.
  if (position_ != 2) {
    faceIndex = -1;
    return;
  }
  faceIndex = boundaryFaceIndex_;
  if (face) *face = boundaryFace_;
  if (surface) *surface = boundarySurface_;
  if (param) *param = boundaryParam_;
}

void KyrPositionPtClientVol::GetClashInformation(int i, int& faceIndex, short* onBoundary,
                                                 short* sign, KyrSurface** surface,
                                                 KyrSurParam* param, double* rayParam,
                                                 short* interference) {
  faceIndex = -1;
  if (rays_.empty()) return;
  int seen = 0;
  // Index i counts from 0 over the crossings that lie on their face, in the order the faces were
  // walked and not by distance. With face positions 10, -1 and 2, i = 1 picks the third record. If
  // i is too large, faceIndex stays -1.
  for (const Intersection& record : rays_[0].records) {
    if (record.facePosition != -1 && record.facePosition != 2) continue;
    if (seen++ != i) continue;
    faceIndex = record.faceIndex;
    if (onBoundary) *onBoundary = record.facePosition == 2 ? 1 : 0;
    if (sign) *sign = record.sign;
    if (surface) *surface = record.surface;
    if (param) *param = record.param;
    if (rayParam) *rayParam = record.rayParam;
    if (interference) *interference = record.interference;
    return;
  }
}

int KyrPositionPtClientVol::GetNbInterferences(int* interferences) {
  if (interferences) {
    *interferences = 0;
    // The marked hits come from the first ray alone, while the returned number is the crossing
    // count of the last single-ray analysis.
    if (!rays_.empty())
      for (const Intersection& record : rays_[0].records)
        if (record.interference != 0) ++*interferences;
  }
  return singleRayCrossings_;
}

// Writes nothing; returning the stream keeps chained output working.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrPositionPtClientVol&) { return out; }
