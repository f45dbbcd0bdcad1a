// Orientation of a face in a closed set of faces by ray parity. The ray starts at a point found
// inside the face near one of its edges and runs, tilted from the oriented normal, across the
// whole box of the set; an odd number of crossings means that the face's normal points into the
// bounded volume.

#include "KyrSubdLBConfusionTreatment.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntCurveReducer.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"

namespace {

constexpr int kTangentSolution = 5;

KyrMathVector Normalised(const KyrMathVector& v) {
  const double length = std::sqrt(v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ());
  return length > 0 ? KyrMathVector(v.GetX() / length, v.GetY() / length, v.GetZ() / length) : v;
}

// The tilted direction of a ray: the normalised sum of the normal and `weight` times the
// normalised `tilt`.
KyrMathVector Direction(const KyrMathVector& normal, double weight, const KyrMathVector& tilt) {
  const KyrMathVector t = Normalised(tilt);
  return Normalised(KyrMathVector(normal.GetX() + weight * t.GetX(),
                                  normal.GetY() + weight * t.GetY(),
                                  normal.GetZ() + weight * t.GetZ()));
}

// The edge that follows `edge` in its loop: the stored link, unless it is missing or is a gap
// that the loop's walk steps over.
KyrSubdBoundingEdge* NextOf(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* next = edge->GetNextLink();
  if (!next) return edge->GetNextInEdgeDomainBis();
  KyrVqEdge* model = edge->GetVqEdge();
  if (next->GetSubdType() == KyrSubdOccurence::kVirtualEdgeType &&
      (!model || (model->HasStateBits(0x1) && !model->HasStateBits(0x2))))
    return edge->GetNextInEdgeDomainBis();
  return next;
}

}  // namespace

KyrSubdLBConfusionTreatment::KyrSubdLBConfusionTreatment(
    KyrGeoFactory* factory, const KyrMathBox& box, KyrSubdBoundingFace** faces, int count,
    KyrSubdBoundingFace* face, int sign, double tolerance, KyrSoftwareConfiguration* configuration)
    : factory_(factory),
      tolerance_(tolerance),
      faces_(faces),
      count_(count),
      face_(face),
      sign_(sign),
      box_(box),
      configuration_(configuration),
      level_(configuration ? static_cast<short>(configuration->GetOrxLevel(
                                 "Orx_Versionning_BooleanFastRun_LBConfusionTreatment"))
                           : 0) {}

KyrSubdLBConfusionTreatment::~KyrSubdLBConfusionTreatment() {
  factory_ = nullptr;
  faces_ = nullptr;
  face_ = nullptr;
  configuration_ = nullptr;
}

void KyrSubdLBConfusionTreatment::Run() {
  if (!KyrSubdOccurence::IsLive(face_) || !face_->GetSupportSurface())
    KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face_->GetDomains();
  if (!domains || domains->Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face_->GetSupportSurface();
  const double extent = (box_.GetHigh().GetX() - box_.GetLow().GetX()) +
                        (box_.GetHigh().GetY() - box_.GetLow().GetY()) +
                        (box_.GetHigh().GetZ() - box_.GetLow().GetZ());

  for (int d = 0; d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    if (!domain || domain->GetDimension() != 1 || domain->GetHighDimension() != 2) continue;
    KyrVqEdgeDomain* loop = domain->CastToEdgeDomain();
    if (!loop) continue;
    // A loop kept in its compact form is expanded first (nothing for an expanded one).
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* edge = first;
    do {
      for (int k = 1; k <= 2; ++k) {
        KyrSurParam param;
        if (face_->ComputePointInside(edge, k / 3.0, param) != 1) continue;
        const KyrMathPoint start = surface->EvalPoint(param);
        KyrMathVector normal;
        surface->EvalNormal(param, normal);
        const double reach = sign_ * extent;
        const KyrMathVector d1 = Direction(normal, 0.25, KyrMathVector(1, 2, 3));
        result_ = TestSegment(
            start, KyrMathPoint(start.GetX() + d1.GetX() * reach, start.GetY() + d1.GetY() * reach,
                                start.GetZ() + d1.GetZ() * reach));
        if (result_ != 0) return;
        const KyrMathVector d2 = Direction(normal, 0.33, KyrMathVector(3, 7, -2));
        result_ = TestSegment(
            start, KyrMathPoint(start.GetX() + d2.GetX() * reach, start.GetY() + d2.GetY() * reach,
                                start.GetZ() + d2.GetZ() * reach));
        return;
      }
      edge = NextOf(edge);
    } while (edge && edge != first);
  }
  result_ = 2;
}

int KyrSubdLBConfusionTreatment::TestSegment(const KyrMathPoint& start, const KyrMathPoint& end) {
  if (!factory_) KyrSubdBlockThrowInternalError();
  KyrLine* line = factory_->CreateLine(start, end);
  if (!line) KyrSubdBlockThrowInternalError();
  auto finish = [&](int answer) {
    factory_->Remove(line);
    return answer;
  };
  if (count_ <= 0 || !faces_) return finish(-1);
  const double squaredTolerance = tolerance_ * tolerance_;
  const double dxLength = end.GetX() - start.GetX(), dyLength = end.GetY() - start.GetY(),
               dzLength = end.GetZ() - start.GetZ();
  const double length = std::sqrt(dxLength * dxLength + dyLength * dyLength + dzLength * dzLength);
  const double parameterTolerance = length > 0 ? tolerance_ / length : 0.0;
  int crossings = 0;
  for (int f = 0; f < count_; ++f) {
    KyrSubdBoundingFace* face = faces_[f];
    int answer = 1;
    try {
      KyrSubdIntCurveReducer reducer(factory_, nullptr, line, face);
      reducer.Run();
      while (answer == 1 && reducer.Next()) {
        // The ray is the segment from the start (parameter 0) to the end (parameter 1): the
        // reducer answers for the whole line, and a solution behind the start is no crossing.
        const double t = reducer.GetCurrentCrvParam().GetParam();
        if (t < -parameterTolerance || t > 1 + parameterTolerance) continue;
        const KyrMathPoint x = line->EvalPoint(reducer.GetCurrentCrvParam());
        const double dx = x.GetX() - start.GetX(), dy = x.GetY() - start.GetY(),
                     dz = x.GetZ() - start.GetZ();
        if (dx * dx + dy * dy + dz * dz > squaredTolerance) {
          if (reducer.IsCurrentSolutionOnBoundary())
            answer = 0;
          else if (level_ >= KyrOrxVersionLevel_KyrSubdOrientationVol_TangentCase &&
                   reducer.GetCurrentSolutionType() == kTangentSolution)
            answer = 0;
          else
            ++crossings;
        } else if (face != face_) {
          answer = 2;
        }
      }
    } catch (...) {
      factory_->Remove(line);
      throw;
    }
    if (answer != 1) return finish(answer);
  }
  return finish(crossings % 2 == 1 ? 1 : -1);
}
