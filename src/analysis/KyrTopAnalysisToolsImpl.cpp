// Analysis tools of the faces of a body: offsetable, parallel first derivatives, poles and
// twist points, each decided from the platform's geometric operators on the face's surface.

#include "KyrTopAnalysisToolsImpl.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrConfusionPtOnSurPtOnSur.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrMaxOffset.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopObjInternalError.h"
#include "KyrTwistAnalysis.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

namespace {
// Decides whether an exact face can be offset, has parallel or vanishing first derivatives, has a
// pole or is twisted, by running geometric operators on its surface. The derivative and pole tests
// look at the face's vertices, located in surface parameters, while the twist and offset tests get
// their points from an operator or a grid and check them against the face. The whole-body forms
// loop over the faces of the body and collect those that answer yes. Yes is 0 here, so an answer
// must be compared with these codes and not read as a truth value.
constexpr long kYes = 0;
constexpr long kNo = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
// Compared with a squared length: a derivative counts as vanishing when it is shorter than 0.02,
// the square root of this value.
constexpr double kDegenerateSquare = 0.0004;
constexpr double kParallelAngle = 0.00087266463;

bool IsExactFace(KyrFace* face) { return face && KyrOrxTopologyImpl::IsOrxExact(face); }

// The position of the surface point `param` against `face` within `tolerance` (-1 inside, 1
// outside, 2 on the boundary) by the point-against-face positioning operator. An operator that
// cannot be made or whose run fails counts as outside, the negative answer of the callers.
short PositionOnFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
                     const KyrSurParam& param, double tolerance) {
  std::unique_ptr<KyrPositionPtFaceOperator> op(
      KyrCreatePositionPtFaceOperator(factory, configuration, param, face));
  if (!op) return 1;
  op->SetTolerance(tolerance);
  if (op->Run() != 0) return 1;
  return op->GetPosition();
}

// Flushes a platform error raised by `work` and answers false for it; owed members pass.
template <class Work>
bool Flushed(Work&& work) {
  return KyrTopGuardedWork(false, std::forward<Work>(work));
}

// Every vertex of the face: those of its loops and those lying inside it.
std::vector<KyrVertex*> VerticesOf(KyrFace* face) {
  std::vector<KyrVertex*> vertices;
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
  // An empty list makes the vertex tests answer kNo, since they find no point to examine.
  if (!cell) return vertices;
  KyrListPtrKyrCell cells;
  cell->GetAllCells(cells, 0);
  // The list counts from 1. The cast filters the cells, so whatever is not a vertex is passed
  // over.
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* vertex = dynamic_cast<KyrVertex*>(cells[i])) vertices.push_back(vertex);
  return vertices;
}

bool IsDegenerate(const KyrMathVector& v) { return v.SquareNorm() < kDegenerateSquare; }

bool AreParallel(const KyrMathVector& a, const KyrMathVector& b) {
  return KyrMathIsParallel(a, b, kParallelAngle);
}

// The run option of a maximal-offset analysis for a signed offset.
int RunOption(const KyrTolerance& tolerance, double signedOffset) {
  // The threshold lies slightly below zero, so a zero offset falls on the positive side. With a
  // length tolerance of 0.001, offsets 0 and -0.0005 give 2, and -0.002 gives 1.
  return signedOffset > -tolerance.GetEpsgForLengthTest() ? 2 : 1;
}
}  // namespace

// A body that is not exact is stored as null. The whole-body forms then answer kFail, while the
// forms that take a face still work, as they do not use the body.
KyrTopAnalysisToolsImpl::KyrTopAnalysisToolsImpl(KyrSoftwareConfiguration* configuration,
                                                 KyrGeoFactory* factory, KyrBody* body)
    : configuration_(configuration),
      factory_(factory),
      body_(body && KyrOrxTopologyImpl::IsOrxExact(body) ? body : nullptr) {}

// The three pointers are borrowed, so they are cleared and nothing is deleted.
KyrTopAnalysisToolsImpl::~KyrTopAnalysisToolsImpl() {
  configuration_ = nullptr;
  factory_ = nullptr;
  body_ = nullptr;
}

// False means there is no exact body to work on. A body without faces gives true and an empty
// list, which the callers turn into kNo instead of kFail.
bool KyrTopAnalysisToolsImpl::BodyFaces(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  if (!body_) return false;
  KyrListPtrKyrCell cells;
  body_->GetAllCells(cells, 2);
  KyrGMTessformUtilities::GetFaces(cells, faces);
  return true;
}

// Searches the point of the surface nearest to the vertex inside the face's parameter box and
// accepts it only when it lies closer than the factory's resolution. On false, param is left as it
// was. The face must not be null.
bool KyrTopAnalysisToolsImpl::LocateVertex(KyrFace* face, KyrSurface* surface, KyrVertex* vertex,
                                           KyrSurParam& param) const {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  if (!point || !limits) return false;
  return Flushed([&] {
    KyrDistanceMinPtSur* distance = KyrCreateDistanceMinLim(
        factory_, configuration_, point->GetMathPoint(), surface, *limits, 1, 1, 1);
    if (!distance) return false;
    distance->Run();
    const bool on = distance->GetNumberOfSolutions() > 0 &&
                    distance->GetDistance() < factory_->GetTolerance().GetResolution();
    // The solution has to be read before Remove ends the operator.
    if (on) param = distance->GetSurParam();
    distance->Remove();
    return on;
  });
}

// ---- Whole-body forms.

long KyrTopAnalysisToolsImpl::IsSurfacePeaked(KyrListPtrKyrFace& faces) {
  // Found faces are appended to the caller's list, which is not emptied first. Only kYes is
  // collected, so a face whose own test answers kFail is treated like one without a pole.
  KyrListPtrKyrFace all;
  if (!BodyFaces(all)) return kFail;
  bool some = false;
  for (int i = 1; i <= all.Size(); ++i)
    if (IsSurfacePeaked(all[i], nullptr) == kYes) {
      faces.Append(all[i]);
      some = true;
    }
  return some ? kYes : kNo;
}

long KyrTopAnalysisToolsImpl::IsSurfaceParallelTuTv(KyrListPtrKyrFace& faces) {
  KyrListPtrKyrFace all;
  if (!BodyFaces(all)) return kFail;
  bool some = false;
  for (int i = 1; i <= all.Size(); ++i)
    if (IsSurfaceParallelTuTv(all[i]) == kYes) {
      faces.Append(all[i]);
      some = true;
    }
  return some ? kYes : kNo;
}

long KyrTopAnalysisToolsImpl::IsSurfaceTwisted(KyrListPtrKyrFace& faces, short* mode) {
  KyrListPtrKyrFace all;
  if (!BodyFaces(all)) return kFail;
  bool some = false;
  for (int i = 1; i <= all.Size(); ++i) {
    KyrListValOf<int> positions;
    // Passing a positions list is what makes the face test accept twist points on the boundary
    // too. Mode 1 asks for that; the collected positions themselves are dropped.
    const long answer = mode && *mode == 1 ? IsSurfaceTwisted(all[i], nullptr, &positions)
                                           : IsSurfaceTwisted(all[i], nullptr, nullptr);
    if (answer == kYes) {
      faces.Append(all[i]);
      some = true;
    }
  }
  return some ? kYes : kNo;
}

// ---- First derivatives and poles.

int KyrTopAnalysisToolsImpl::IsPointAParallelTuTv(KyrGeoFactory* factory,
                                                  KyrSoftwareConfiguration* configuration,
                                                  KyrSurface* surface, const KyrSurParam& param) {
  // Missing arguments give 0, the same answer as a regular point.
  if (!factory || !configuration || !surface) return 0;
  KyrMathVector tu, tv;
  surface->EvalFirstDerivatives(param, tu, tv);
  // Vanishing derivatives are tested first because a vector near zero has no usable direction. A
  // tu of (0.01, 0, 0) has square norm 0.0001, below 0.0004, and gives 1 whatever tv is.
  return IsDegenerate(tu) || IsDegenerate(tv) || AreParallel(tu, tv) ? 1 : 0;
}

long KyrTopAnalysisToolsImpl::IsSurfaceParallelTuTv(KyrFace* face) {
  if (!face || !factory_ || !configuration_ || !IsExactFace(face)) return kFail;
  KyrSurface* surface = face->GetSurface();
  if (!surface) return kNo;
  // Only vertices are examined, so a parallel point elsewhere on the face does not change the
  // answer. Vertices that cannot be located on the surface are skipped.
  for (KyrVertex* vertex : VerticesOf(face)) {
    KyrSurParam param;
    if (!LocateVertex(face, surface, vertex, param)) continue;
    if (IsPointAParallelTuTv(factory_, configuration_, surface, param)) return kYes;
  }
  return kNo;
}

// A vanishing derivative alone does not make a pole: the point must also coincide with the surface
// point at an end of the range in that same direction. The answer adds 1 for u and 2 for v, so 3
// means both and 0 means no pole.
int KyrTopAnalysisToolsImpl::IsPointAPole(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrSurface* surface, const KyrSurParam& param,
                                          double factor, const KyrSurLimits* limits) {
  if (!factory || !surface) return 0;
  KyrMathVector tu, tv;
  surface->EvalFirstDerivatives(param, tu, tv);
  const bool degenerate[2] = {IsDegenerate(tu), IsDegenerate(tv)};
  if (!degenerate[0] && !degenerate[1]) return 0;
  KyrSurLimits own;
  surface->GetLimits(own);
  // Limits passed by the caller replace the surface's own; the two are not intersected.
  const KyrSurLimits& range = limits ? *limits : own;
  double lowU, lowV, highU, highV;
  range.GetExtremities(lowU, lowV, highU, highV);
  // The factor widens the resolution: with a resolution of 0.001 and the factor 20 used by
  // IsSurfacePeaked, points up to about 0.02 apart are taken as one.
  const double tolerance = factory->GetTolerance().GetResolution() * factor;
  int answer = 0;
  for (int direction = 0; direction < 2; ++direction) {
    if (!degenerate[direction]) continue;
    bool collapses = false;
    for (int end = 0; end < 2 && !collapses; ++end) {
      // Only the coordinate under test moves. For a u range of 0 to 10 and a point (4, 7), the
      // point is compared with (0, 7) and, if that differs, with (10, 7).
      KyrSurParam moved = param;
      if (direction == 0)
        moved.SetParams(end == 0 ? lowU : highU, param.GetV());
      else
        moved.SetParams(param.GetU(), end == 0 ? lowV : highV);
      collapses = Flushed([&] {
        KyrConfusionPtOnSurPtOnSur* confusion =
            KyrCreateConfusion(factory, configuration, param, moved, surface, tolerance, 1);
        if (!confusion) return false;
        const bool same = confusion->GetConfusion();
        confusion->Remove();
        return same;
      });
    }
    if (collapses) answer += direction == 0 ? 1 : 2;
  }
  return answer;
}

long KyrTopAnalysisToolsImpl::IsSurfacePeaked(KyrFace* face, KyrVertex* vertex) {
  if (!face || !factory_ || !configuration_ || !IsExactFace(face)) return kFail;
  KyrSurface* surface = face->GetSurface();
  if (!surface) return kNo;
  // From this level on, a vertex that is no pole over the surface's own limits is tried again over
  // the face's box, whose ends may lie nearer. Lower levels keep the single test.
  const bool retry = configuration_->GetOrxLevel("KyrTopAnalysisToolsImpl::IsSurfacePeaked") >=
                     KyrOrxVersionLevel_ThickSurface_ThinFaceTolerance;
  // A given vertex restricts the test to itself; null means the vertices of the face.
  std::vector<KyrVertex*> vertices = vertex ? std::vector<KyrVertex*>{vertex} : VerticesOf(face);
  for (KyrVertex* candidate : vertices) {
    KyrSurParam param;
    if (!LocateVertex(face, surface, candidate, param)) continue;
    if (IsPointAPole(factory_, configuration_, surface, param, 20.0, nullptr) > 0) return kYes;
    if (retry) {
      const KyrSurLimits* limits = face->Get2DBoundingBox();
      if (IsPointAPole(factory_, configuration_, surface, param, 20.0, limits) > 0) return kYes;
    }
  }
  return kNo;
}

// ---- Twist points.

long KyrTopAnalysisToolsImpl::IsSurfaceTwisted(KyrFace* face, KyrListValOf<double>* params,
                                               KyrListValOf<int>* positions) {
  if (!face || !factory_ || !configuration_ || !IsExactFace(face)) return kFail;
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  if (!surface || !limits) return kNo;
  // The deleter ends the operator through Remove on each way out of the method, the early returns
  // included.
  std::unique_ptr<KyrTwistAnalysis, void (*)(KyrTwistAnalysis*)> twist(
      KyrCreateTwistAnalysis(factory_, configuration_, surface, *limits), [](KyrTwistAnalysis* op) {
        if (op) op->Remove();
      });
  // All twist points are requested because the first one found may lie outside the face while a
  // later one lies inside. The option must be set before the run.
  twist->SetSearchAllTwist(1);
  twist->Run();
  std::vector<double> uvs;
  if (twist->IsTwisted() != 1 || twist->GetTwistUVs(uvs) == 0) return kNo;
  const bool passConfiguration =
      configuration_->GetOrxLevel("KyrTopAnalysisToolsImpl::IsSurfaceTwisted") >=
      KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4;
  long answer = kNo;
  // The list holds u and v in turn, so six values are three points; the bound leaves out a lone
  // value at the end.
  for (size_t i = 0; i + 1 < uvs.size(); i += 2) {
    const KyrSurParam param(uvs[i], uvs[i + 1]);
    const short location = PositionOnFace(factory_, passConfiguration ? configuration_ : nullptr,
                                          face, param, factory_->GetTolerance().GetResolution());
    // A point inside the face always counts. One on the boundary counts only when the caller
    // passed a positions list, which then receives 2.
    if (location == -1) {
      answer = kYes;
      if (positions) positions->Append(-1);
    } else if (location == 2 && positions) {
      answer = kYes;
      positions->Append(2);
    }
    if (answer == kYes) {
      // Without a params list the first accepted point settles the answer, so positions then holds
      // a single entry.
      if (!params) break;
      params->Append(uvs[i]);
      params->Append(uvs[i + 1]);
    }
  }
  return answer;
}

// ---- Offsets.

int KyrTopAnalysisToolsImpl::GetOffsetablePatches(KyrGeoFactory* factory,
                                                  KyrSoftwareConfiguration* configuration,
                                                  KyrSurface* surface, const KyrSurLimits& limits,
                                                  double offset, KyrSurLimits** patches, int nu,
                                                  int nv) {
  // On this early return the patches pointer is not written, so the caller must have initialised
  // it. Otherwise it receives a new array of nu * nv entries that the caller frees with delete[].
  if (!factory || !configuration || !surface || nu <= 0 || nv <= 0) return 0;
  if (patches) *patches = new KyrSurLimits[static_cast<size_t>(nu) * nv];
  KyrSurLimits domain;
  surface->GetLimits(domain);
  // The requested limits may reach beyond the surface, so the grid is laid over the common part
  // only.
  domain.SetToIntersection(limits);
  const int option = RunOption(factory->GetTolerance(), offset);
  int count = 0;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      // The corners are given as fractions of the domain: with nu = 5, i = 1 spans 0.2 to 0.4 in
      // u.
      KyrSurLimits patch(
          domain.GetParamAt(static_cast<double>(i) / nu, static_cast<double>(j) / nv),
          domain.GetParamAt(static_cast<double>(i + 1) / nu, static_cast<double>(j + 1) / nv));
      const bool passes = Flushed([&] {
        KyrMaxOffset* check = KyrCreateMaxOffset(factory, configuration, surface, patch);
        check->SetLimits(patch);
        check->SetRunOption(option);
        check->Run();
        const bool ok = check->CheckOffset(offset);
        check->Remove();
        return ok;
      });
      // Slots are ordered by i, then j: with nv = 5, i = 2 and j = 3 land in slot 13. A failing
      // patch keeps its slot and is marked empty, so the index still tells the position.
      KyrSurLimits* slot = patches ? &(*patches)[static_cast<size_t>(i) * nv + j] : nullptr;
      if (passes) {
        ++count;
        if (slot) *slot = patch;
      } else if (slot) {
        slot->SetToEmpty();
      }
    }
  return count;
}

// Tries the whole parameter box of the face first, then looks for one offsetable patch of a 5 by 5
// grid that reaches the inside of the face. One such patch is enough, so kYes can mean that only a
// part of the face can be offset.
long KyrTopAnalysisToolsImpl::IsFaceLocallyOffsetable(KyrFace* face, double offset,
                                                      KyrMaxOffset* maxOffset) {
  if (!face || !IsExactFace(face)) return kFail;
  short orientation = 1;
  KyrSurface* surface = face->GetSurface(&orientation);
  const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
  if (!surface || !limits) return kNo;
  // The operators measure along the surface, so the face's orientation is folded in: an offset of
  // 2 with orientation -1 is checked as -2.
  const double signedOffset = offset * orientation;
  const int option = RunOption(factory_->GetTolerance(), signedOffset);
  const bool passes = Flushed([&] {
    KyrMaxOffset* check = maxOffset;
    if (!check) {
      KyrSurLimits own;
      surface->GetLimits(own);
      check = KyrCreateMaxOffset(factory_, configuration_, surface, own);
    }
    check->SetLimits(*limits);
    check->SetRunOption(option);
    check->Run();
    const bool ok = check->CheckOffset(signedOffset);
    // An operator passed in stays the caller's: it is run with new limits and a new option but not
    // removed.
    if (!maxOffset) check->Remove();
    return ok;
  });
  if (passes) return kYes;
  KyrSurLimits* patches = nullptr;
  const int nu = 5, nv = 5;
  GetOffsetablePatches(factory_, configuration_, surface, *limits, signedOffset, &patches, nu, nv);
  long answer = kNo;
  // Centre first, then the four corners, as fractions of a patch. The grid covers the box around
  // the face, so an offsetable patch may still lie outside its contour; only a point strictly
  // inside counts, not one on the boundary.
  static const double kPlaces[5][2] = {{0.5, 0.5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; patches && k < nu * nv && answer == kNo; ++k) {
    if (patches[k].IsEmpty()) continue;
    for (const auto& place : kPlaces) {
      const KyrSurParam param = patches[k].GetParamAt(place[0], place[1]);
      if (PositionOnFace(factory_, configuration_, face, param,
                         factory_->GetTolerance().GetResolution()) == -1) {
        answer = kYes;
        break;
      }
    }
  }
  delete[] patches;
  return answer;
}

// ---- Creation entry installed at start-up.

namespace {
KyrTopAnalysisTools* CreateTopAnalysisTools(KyrSoftwareConfiguration* configuration,
                                            KyrGeoFactory* factory, KyrBody* body) {
  // When memory runs out this answers null instead of throwing, so the caller has to test the
  // result.
  return new (std::nothrow) KyrTopAnalysisToolsImpl(configuration, factory, body);
}

// Constructing the static object registers the creation function, so no explicit call is needed.
struct InstallTopAnalysisTools {
  InstallTopAnalysisTools() { KyrTopAnalysisToolsHooks::SetCreation(&CreateTopAnalysisTools); }
} installTopAnalysisTools;
}  // namespace
