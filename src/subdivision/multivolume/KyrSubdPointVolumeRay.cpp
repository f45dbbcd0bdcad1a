// Position of a point against a closed set of engine faces by the parity of ray crossings, and
// the search of a point inside such a volume near its faces.

#include "KyrSubdPointVolumeRay.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntCurveReducer.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"

namespace {

// Every ray object ever constructed in this process; plain, not guarded (the engine runs on one
// thread at a time).
int gNbRays = 0;

constexpr const char* kThroughBoundaryName = "PointVol_RayThroughBoundary";

// The five fixed directions of the classification and their squared lengths; odd numbers of
// directions keep the vote from tying.
constexpr double kDirections[5][3] = {
    {0.348132454, 0.57893487, 0.4453654},   {-0.329271377, -0.08965348, 0.2843774},
    {0.391901324, -0.27121487, -0.3942496}, {0.348132454, -0.31009742, 0.2253654},
    {-0.328121377, 0.29265348, 0.2845521},
};
constexpr double kSquaredNorms[5] = {0.654712128747139, 0.1973278918183465, 0.3825769005622298,
                                     0.2681461789358785, 0.2742795950148965};

// The level from which the face boxes are cached, read once: the forced level of
// "PositionPtVol_BoxCache" when there is one, else its constant.
int BoxCacheThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("PositionPtVol_BoxCache");
    return forced != -2 ? forced : KyrOrxVersionLevel_PositionPtVol_BoxCache;
  });
}

KyrMathPoint PointOf(const double* p) { return KyrMathPoint(p[0], p[1], p[2]); }

// The ray segments are the parameter interval [0, 1] of their line; the curve/face reducer
// answers for the whole line, so a solution outside the interval (beyond the tolerance) is no
// crossing of the segment.
bool OnSegment(double t, double parameterTolerance) {
  return t >= -parameterTolerance && t <= 1.0 + parameterTolerance;
}

double ParameterTolerance(const KyrMathPoint& start, const KyrMathPoint& end, double tolerance) {
  const double length = (end - start).Norm();
  return length > 0 ? tolerance / length : 0.0;
}

double SquaredDistance(const KyrMathPoint& a, const KyrMathPoint& b) {
  const double dx = a.GetX() - b.GetX(), dy = a.GetY() - b.GetY(), dz = a.GetZ() - b.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

KyrSubdPointVolumeRay::KyrSubdPointVolumeRay(KyrGeoFactory* factory, const KyrMathBox& box,
                                             int count, KyrSubdFace** faces, const double* point,
                                             double tolerance)
    : factory_(factory), tolerance_(tolerance), count_(count), faces_(faces), box_(box), mode_(0) {
  ++gNbRays;
  if (point) SetPoint(point);
}

KyrSubdPointVolumeRay::KyrSubdPointVolumeRay(KyrGeoFactory* factory, KyrTopData* data,
                                             const KyrMathBox& box, int count, KyrSubdFace** faces,
                                             const double* point, double tolerance)
    : factory_(factory), tolerance_(tolerance), count_(count), faces_(faces), box_(box), mode_(0) {
  ++gNbRays;
  TakeTopData(data);
  if (point) SetPoint(point);
}

KyrSubdPointVolumeRay::KyrSubdPointVolumeRay(KyrGeoFactory* factory, KyrTopData* data,
                                             const KyrMathBox& box, int count, KyrSubdFace** faces,
                                             double tolerance)
    : factory_(factory), tolerance_(tolerance), count_(count), faces_(faces), box_(box), mode_(1) {
  ++gNbRays;
  TakeTopData(data);
}

KyrSubdPointVolumeRay::~KyrSubdPointVolumeRay() {
  if (ownsData_ == 1) delete data_;
  data_ = nullptr;
  factory_ = nullptr;
  faces_ = nullptr;
  touchedFace_ = nullptr;
}

// From the level of crossing boundaries on, the ray keeps data of its own on the caller's
// configuration and journal, so that what the caller does with its data later cannot reach it.
void KyrSubdPointVolumeRay::TakeTopData(KyrTopData* data) {
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (configuration && configuration->GetOrxLevel(kThroughBoundaryName) >=
                           KyrOrxVersionLevel_PointVol_RayThroughBoundary) {
    data_ = new KyrTopData(configuration, data->GetJournal());
    ownsData_ = 1;
  } else {
    data_ = data;
    ownsData_ = -1;
  }
}

// The configuration that fixes the levels: that of the topological data, else that of the
// current subdivision session; null when neither has one.
KyrSoftwareConfiguration* KyrSubdPointVolumeRay::Configuration() const {
  if (data_) return data_->GetSoftwareConfiguration();
  return KyrSubdSession::SafeGetConfig();
}

void KyrSubdPointVolumeRay::InitBoxCache() {
  if (hasBoxCache_) return;
  KyrSoftwareConfiguration* configuration = Configuration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (level < BoxCacheThreshold()) return;
  const int n = count_ > 0 ? count_ : 0;
  boxCache_.assign(n, KyrMathBox());
  boxTaken_.assign(n, false);
  hasBoxCache_ = true;
}

// The box is copied: the model face's box object is freed whenever the model resets its boxes
// (the first walk of a compact loop during the cast does so), and the face's extent does not
// change while the ray lives.
const KyrMathBox* KyrSubdPointVolumeRay::CachedBox(int index) {
  if (!boxTaken_[index]) {
    auto* model = dynamic_cast<KyrVqFace*>(faces_[index]->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
    const KyrMathBox* box = model->Get3DBoundingBox();
    if (!box) KyrSubdBlockThrowInternalError();
    boxCache_[index] = *box;
    boxTaken_[index] = true;
  }
  return &boxCache_[index];
}

// The sum of the three extents of the box: longer than its diagonal, so a ray from a point of
// the box always ends outside it.
double KyrSubdPointVolumeRay::RayLength() const {
  return (box_.GetHigh().GetX() - box_.GetLow().GetX()) +
         (box_.GetHigh().GetY() - box_.GetLow().GetY()) +
         (box_.GetHigh().GetZ() - box_.GetLow().GetZ());
}

void KyrSubdPointVolumeRay::SetPoint(const double* point) {
  if (!point) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < 3; ++i) point_[i] = point[i];
  result_ = -2;
}

int KyrSubdPointVolumeRay::GetNbRays() { return gNbRays; }

// Two rays settle the point when they agree (at most one of them doubtful); otherwise three more
// rays are cast and the five vote, the sure votes first.
void KyrSubdPointVolumeRay::ClassifyPoint() {
  if (mode_ != 0) KyrSubdBlockThrowInternalError();
  if (!hasBoxCache_) InitBoxCache();
  const double length = RayLength();
  auto cast = [&](int k) {
    const double scale = length / std::sqrt(kSquaredNorms[k]);
    const double end[3] = {point_[0] + scale * kDirections[k][0],
                           point_[1] + scale * kDirections[k][1],
                           point_[2] + scale * kDirections[k][2]};
    return CastOneRay(point_, end);
  };

  int votes[5];
  votes[0] = cast(0);
  result_ = votes[0];
  if (votes[0] == 0) return;
  votes[1] = cast(1);
  result_ = votes[1];
  if (votes[1] == 0) return;
  const int product = votes[0] * votes[1];
  if (product == 1 || product == 2) {
    result_ = (votes[1] == 2 || votes[1] == -2) ? votes[1] / 2 : votes[1];
    return;
  }

  bool onFace = false;
  for (int k = 2; k < 5; ++k) {
    votes[k] = cast(k);
    if (votes[k] == 0) onFace = true;
  }
  if (onFace) {
    result_ = 0;
    return;
  }
  int sure = 0, all = 0;
  for (int vote : votes) {
    if (vote == 1 || vote == -1) sure += vote;
    all += vote > 0 ? 1 : -1;
  }
  if (sure != 0)
    result_ = sure > 0 ? 1 : -1;
  else
    result_ = all > 0 ? 1 : -1;
}

int KyrSubdPointVolumeRay::CastOneRay(const double* point, const double* end) {
  if (!factory_ || !point || !end) KyrSubdBlockThrowInternalError();
  const KyrMathPoint start = PointOf(point);
  const KyrMathPoint stop = PointOf(end);
  KyrLine* line = factory_->CreateLine(start, stop);
  if (!line) KyrSubdBlockThrowInternalError();
  const double parameterTolerance = ParameterTolerance(start, stop, tolerance_);
  int crossings = 0;
  bool doubtful = false;
  try {
    for (int f = 0; f < count_; ++f) {
      KyrSubdFace* face = faces_ ? faces_[f] : nullptr;
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrSubdIntCurveReducer reducer(factory_, data_, line, face);
      reducer.SetTargetPoint(&start);
      reducer.SetSquaredTolerance(tolerance_ * tolerance_);
      if (hasBoxCache_) reducer.SetBox(CachedBox(f));
      reducer.Run();
      if (reducer.GetNearState() == 1) {
        touchedFace_ = face;
        factory_->Remove(line);
        return 0;
      }
      while (reducer.Next()) {
        if (!OnSegment(reducer.GetCurrentCrvParam().GetParam(), parameterTolerance)) continue;
        ++crossings;
        if (reducer.IsCurrentSolutionOnBoundary()) doubtful = true;
      }
      if (reducer.GetCurveSolutionCount() > 0) doubtful = true;
    }
  } catch (...) {
    factory_->Remove(line);
    throw;
  }
  factory_->Remove(line);

  KyrSoftwareConfiguration* configuration = Configuration();
  const int level = configuration ? configuration->GetOrxLevel(kThroughBoundaryName) : 0;
  const bool odd = crossings % 2 == 1;
  if (doubtful && level >= KyrOrxVersionLevel_PointVol_RayThroughBoundary) return odd ? 2 : -2;
  return odd ? 1 : -1;
}

// The nearest face hit beyond the tolerance along the segment, and the classification of the
// midpoint between the start and that hit by a ray object of its own.
int KyrSubdPointVolumeRay::FindPointInsideAlongSegment(const double* start, const double* end,
                                                       double* found) {
  if (!factory_ || !start || !end || !found) KyrSubdBlockThrowInternalError();
  const KyrMathPoint from = PointOf(start);
  const KyrMathPoint to = PointOf(end);
  KyrLine* line = factory_->CreateLine(from, to);
  if (!line) KyrSubdBlockThrowInternalError();
  const double parameterTolerance = ParameterTolerance(from, to, tolerance_);
  const double squaredTolerance = tolerance_ * tolerance_;
  int answer = 0;
  try {
    bool hit = false;
    double nearest = 0.0;
    for (int f = 0; f < count_; ++f) {
      KyrSubdFace* face = faces_ ? faces_[f] : nullptr;
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrSubdIntCurveReducer reducer(factory_, data_, line, face);
      reducer.Run();
      while (reducer.Next()) {
        const KyrCrvParam& param = reducer.GetCurrentCrvParam();
        if (!OnSegment(param.GetParam(), parameterTolerance)) continue;
        if (SquaredDistance(line->EvalPoint(param), from) <= squaredTolerance) continue;
        if (!hit || param.GetParam() < nearest) nearest = param.GetParam();
        hit = true;
      }
    }
    if (hit) {
      const KyrMathPoint middle = line->EvalPoint(KyrCrvParam(0.5 * nearest));
      const double probePoint[3] = {middle.GetX(), middle.GetY(), middle.GetZ()};
      KyrSubdPointVolumeRay probe(factory_, box_, count_, faces_, probePoint,
                                  0.5 * factory_->GetTolerance().GetResolution());
      probe.ClassifyPoint();
      if (probe.GetResult() == 1) {
        for (int i = 0; i < 3; ++i) found[i] = probePoint[i];
        answer = 1;
      } else {
        answer = -1;
      }
    }
  } catch (...) {
    factory_->Remove(line);
    throw;
  }
  factory_->Remove(line);
  return answer;
}

int KyrSubdPointVolumeRay::FindPointInsideNearFace(KyrSubdFace* face, double* found) {
  if (mode_ != 1 || !found) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face->GetDomains();
  if (!domains || domains->Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->GetSupportSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  const double resolution =
      (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetResolution();
  const double length = RayLength();

  int answer = 0;
  for (int d = 0; d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqEdgeDomain* loop = domain ? domain->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSurParam param;
      if (face->ComputePointInside(edge, 0.5, param) == 1) {
        KyrMathVector normal;
        surface->EvalNormal(param, normal);
        const double norm = normal.Norm();
        if (norm > resolution) {
          const KyrMathPoint at = surface->EvalPoint(param);
          const double start[3] = {at.GetX(), at.GetY(), at.GetZ()};
          for (int sign : {1, -1}) {
            const double scale = length / (sign * norm);
            const double end[3] = {start[0] + scale * normal.GetX(),
                                   start[1] + scale * normal.GetY(),
                                   start[2] + scale * normal.GetZ()};
            const int along = FindPointInsideAlongSegment(start, end, found);
            if (along == 1) return 1;
            if (along == -1)
              answer = -1;
            else if (along != 0)
              KyrSubdBlockThrowInternalError();
          }
        }
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return answer;
}

int KyrSubdPointVolumeRay::FindPointInsideNearFaces(double* found) {
  if (mode_ != 1 || !found) KyrSubdBlockThrowInternalError();
  if (count_ <= 0) return 2;
  for (int f = 0; f < count_; ++f)
    if (!faces_ || !KyrSubdOccurence::IsLive(faces_[f])) KyrSubdBlockThrowInternalError();
  int answer = 2;
  for (int f = 0; f < count_; ++f) {
    answer = FindPointInsideNearFace(faces_[f], found);
    if (answer == 1) return 1;
  }
  return answer;
}
