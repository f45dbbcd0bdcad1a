/*
 * Decides whether points given by surface parameters lie inside, outside or on the boundary of a
 * face, and finds the edge that passes through such a point. Construction copies the points, takes
 * the parameter box and turns the face's loops into a linked list of records holding p-curves and
 * directed limits. Run sends a point through the box test, then through one loop operator per
 * record, and DecideByLoops combines their answers into a code. The sequential path reuses the
 * operators cached in the records, while each worker thread owns a set and shares just the point
 * counter, the codes and the run count under the mutex. Points and tolerance are to be set before
 * Run, and the codes read after it.
 */
#include "KyrPositionPtFaceOperatorCx3.h"

#include <cstring>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtPCrv.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxThreadManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPositionPtLoop.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeEnds.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

// ---------------------------------------------------------------------------------------------
// KyrTopFastLoop

KyrTopFastLoop::KyrTopFastLoop(KyrVqLoop* loop) : loop_(loop) {
  // A record without loop keeps capacity 0 and null arrays, so AddEdge leaves it empty and the
  // destructor has nothing to free.
  if (!loop) {
    KyrOrxnull();
    return;
  }
  location_ = loop->GetLocation();
  capacity_ = loop->GetNbEdges();
  if (capacity_ < 0) capacity_ = 0;
  // At least one element is allocated, so the arrays are non-null even for a loop without edges.
  // The limits hold two blocks: with capacity 3, edge 1 has its start at index 1 and its end at
  // index 4.
  curves_ = new KyrPCurve*[capacity_ > 0 ? capacity_ : 1];
  limits_ = new KyrCrvParam[capacity_ > 0 ? 2 * capacity_ : 1];
}

KyrTopFastLoop::~KyrTopFastLoop() {
  // The cached operator was made with pointers into both arrays, so it is released before them.
  if (cached_) cached_->Remove();
  delete[] curves_;
  delete[] limits_;
}

void KyrTopFastLoop::AddEdge(KyrPCurve* curve, const KyrCrvParam& start, const KyrCrvParam& end) {
  // Without this guard the blocks would overlap: with capacity 3, a fourth start would land at
  // index 3, where the end of edge 0 is kept.
  if (edgeCount_ >= capacity_) return;
  curves_[edgeCount_] = curve;
  limits_[edgeCount_] = start;
  limits_[capacity_ + edgeCount_] = end;
  ++edgeCount_;
}

KyrPositionPtLoop* KyrTopFastLoop::CreatePositionPtLoop(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        const KyrSurParam& point,
                                                        double tolerance) const {
  // The ends are passed from capacity_ and not from edgeCount_, because edges of unset orientation
  // are counted in the capacity but not recorded, which leaves a gap between the two blocks.
  KyrPositionPtLoop* op =
      KyrCreatePositionPtLoop(factory, configuration, point, edgeCount_, curves_, limits_,
                              limits_ + capacity_, tolerance, 1);
  if (!op) KyrSubdBlockThrowInternalError();
  // Without a configuration the level is set to the threshold itself, so the optimisation is
  // switched on.
  const int level = configuration
                        ? configuration->GetOrxLevel("KyrTopFastLoop::CreatePositionPtLoop")
                        : KyrOrxVersionLevel_PCurve_SaveExtremBoxOnUserLimits;
  if (level >= KyrOrxVersionLevel_PCurve_SaveExtremBoxOnUserLimits)
    op->SetMultiRunOptimization(true);
  return op;
}

KyrPositionPtLoop* KyrTopFastLoop::GetCachedOperator(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     const KyrSurParam& point, double tolerance) {
  // The factory, configuration and tolerance count at the first call alone; later calls change
  // nothing but the point. Other values take effect once the record has been rebuilt.
  if (!cached_)
    cached_ = CreatePositionPtLoop(factory, configuration, point, tolerance);
  else
    cached_->SetSurParam(point);
  return cached_;
}

// ---------------------------------------------------------------------------------------------
// KyrPositionPtFaceOperatorCx3

KyrPositionPtFaceOperatorCx3::KyrPositionPtFaceOperatorCx3(KyrGeoFactory* factory,
                                                           const KyrTopData* /*data*/, int count,
                                                           const KyrSurParam* points, KyrFace* face)
    : factory_(factory), face_(face) {
  // The points are stored before the checks below, so even an unusable operator owns arrays, which
  // the destructor frees.
  SetPoints(count, points);
  if (factory_) tolerance_ = factory_->GetResolution();
  KyrVqFace* vqFace = face_ ? KyrOrxTopologyImpl::GetImplementVqFace(face_) : nullptr;
  if (!factory_ || !vqFace || !vqFace->GetSubdFace() || !vqFace->GetSurface()) {
    unusable_ = 1;
    return;
  }
  // The face's parameter box: that of its outer loop; a face without loop takes the limits of
  // its surface.
  if (const KyrSurLimits* limits = vqFace->Get2DBoundingBox()) {
    box_ = *limits;
    hasBox_ = true;
  } else if (KyrSurface* surface = vqFace->GetSurface()) {
    // Empty surface limits leave hasBox_ false, and PositionOnePoint then answers 1 without
    // consulting the loops.
    surface->GetLimits(box_);
    hasBox_ = !box_.IsEmpty();
  }
  BuildLoops();
}

KyrPositionPtFaceOperatorCx3::~KyrPositionPtFaceOperatorCx3() {
  DeleteLoops();
  FreePoints();
}

void KyrPositionPtFaceOperatorCx3::FreePoints() {
  delete[] points_;
  delete[] results_;
  // The pointers and the count are reset because SetPoints may return straight after this call; a
  // later call or the destructor then deletes null, and Run finds no point to index.
  points_ = nullptr;
  results_ = nullptr;
  count_ = 0;
}

void KyrPositionPtFaceOperatorCx3::SetPoint(const KyrSurParam& point) { SetPoints(1, &point); }

void KyrPositionPtFaceOperatorCx3::SetPoints(int count, const KyrSurParam* points) {
  // The old codes are freed here, so an array obtained earlier from GetPositions is no longer
  // valid after this call.
  FreePoints();
  if (count < 1 || !points) return;
  count_ = count;
  points_ = new KyrSurParam[count];
  results_ = new short[count];
  for (int i = 0; i < count; ++i) {
    points_[i] = points[i];
    results_[i] = 10;
  }
}

void KyrPositionPtFaceOperatorCx3::SetTolerance(double tolerance) { tolerance_ = tolerance; }

short KyrPositionPtFaceOperatorCx3::GetPosition() const {
  if (unusable_) {
    KyrOrxnull();
    return 10;
  }
  // The count is tested first because results_ is null when no points are set.
  return count_ == 1 ? results_[0] : 10;
}

const short* KyrPositionPtFaceOperatorCx3::GetPositions() const {
  if (unusable_) {
    KyrOrxnull();
    return nullptr;
  }
  return results_;
}

void KyrPositionPtFaceOperatorCx3::DeleteLoops() {
  // Deleting a record also releases its cached loop operator, so the next sequential run makes new
  // ones with the tolerance then in force.
  while (loops_) {
    KyrTopFastLoop* next = loops_->GetNext();
    delete loops_;
    loops_ = next;
  }
}

// One record per loop of the face, in the order of the face's domains; each edge is recorded
// in the loop's direction (its limits swapped when it runs against the loop). An edge whose
// orientation in the loop is unset takes no part.
void KyrPositionPtFaceOperatorCx3::BuildLoops() {
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  KyrSubdFaceSurface* surface = vqFace ? vqFace->GetSubdFace() : nullptr;
  KyrVqLocatedDomains* domains = surface ? surface->GetDomains() : nullptr;
  // Records are appended at the tail to keep the domain order. The operator arrays are matched to
  // this list by index.
  KyrTopFastLoop* last = nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;  // only domains of dimension 1 take part
    // The edges are expanded before the record is sized from the loop and before they are walked.
    loop->ExpandDefinition();
    auto* record = new KyrTopFastLoop(loop);
    if (last)
      last->SetNext(record);
    else
      loops_ = record;
    last = record;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    // The edges may form a ring, so the walk ends on null or on coming back to the first edge.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrPCurve* pcurve = edge->RetrievePCurve();
      if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrSubdEdgeEnds ends(edge, pcurve);
      const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
      // Limits follow the loop: an edge running from 0 to 5 on its p-curve is recorded as 0 to 5
      // when it agrees with the loop and as 5 to 0 when it runs against it.
      if (orientation == KyrSubdBooleanTrue)
        record->AddEdge(pcurve, ends.startParam, ends.endParam);
      else if (orientation == KyrSubdBooleanFalse)
        record->AddEdge(pcurve, ends.endParam, ends.startParam);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

void KyrPositionPtFaceOperatorCx3::RefreshBoundary() {
  if (unusable_) {
    KyrOrxnull();
    return;
  }
  DeleteLoops();
  BuildLoops();
}

KyrSoftwareConfiguration* KyrPositionPtFaceOperatorCx3::InnerConfiguration() const {
  // With null returned here, the loop operators are made as if no configuration existed, with the
  // multi-run optimisation on.
  if (configurationOwned_) return nullptr;
  KyrTopOperator* op = GetTopOperator();
  return op ? op->GetSoftwareConfiguration() : nullptr;
}

bool KyrPositionPtFaceOperatorCx3::InParameterBox(const KyrSurParam& point) const {
  return hasBox_ && box_.IsContaining(point, tolerance_);
}

// The answer of the loops for a point inside the parameter box: a point inside a hole or
// outside an outer loop is outside; on any loop, on the boundary; a loop that is neither outer
// nor a hole and answers undetermined makes the boundary inconsistent (-10). Otherwise inside.
short KyrPositionPtFaceOperatorCx3::DecideByLoops(KyrPositionPtLoop* const* operators,
                                                  const KyrSurParam& point) {
  // The index advances in step with the list, so the operators must have been made from these same
  // records in this same order.
  int index = 0;
  for (KyrTopFastLoop* loop = loops_; loop; loop = loop->GetNext(), ++index) {
    KyrPositionPtLoop* op = operators[index];
    // The point is set here even though the cached operators already have it, because those of the
    // worker threads were made with a default parameter.
    op->SetSurParam(point);
    op->Run();
    const int r = op->GetResult();
    const short location = loop->GetLocation();
    {
      // The counter is shared by the workers. The lock is taken after the operator's run, so that
      // the costly part stays parallel.
      KyrOrxMutexHold hold(mutex_);
      ++loopRuns_;
    }
    if (location == KyrLocationFull && r == 2) {
      KyrOrxnull();
      return -10;
    }
    // A loop answers 1 within its curve, -1 beyond it and 0 on it. For a face with an outer loop
    // and a hole, a point in the hole gets 1 from the outer loop, which settles nothing, then 1
    // from the hole, which gives outside. A point between them gets 1 and -1 and reaches the final
    // answer, inside.
    if (r == 1 && location == KyrLocationInner) return 1;
    if (r == -1 && location == KyrLocationOuter) return 1;
    if (r == 0) return 2;
  }
  // A face without loops comes straight here, so a point within its surface limits is inside.
  return -1;
}

short KyrPositionPtFaceOperatorCx3::PositionOnePoint(const KyrSurParam& point) {
  if (unusable_) {
    KyrOrxnull();
    return 10;
  }
  if (!hasBox_) {
    KyrOrxnull();
    return 1;
  }
  if (!InParameterBox(point)) return 1;
  std::vector<KyrPositionPtLoop*> operators;
  // These operators live in the records and are moved from point to point, which is why this path
  // must not run on several threads at once.
  for (KyrTopFastLoop* loop = loops_; loop; loop = loop->GetNext())
    operators.push_back(loop->GetCachedOperator(factory_, InnerConfiguration(), point, tolerance_));
  return DecideByLoops(operators.data(), point);
}

// Threads are asked for, only where debugging is available, by the debug variable
// "OrxMULTITHREAD" at -1 or above 1 (read once per process).
bool KyrPositionPtFaceOperatorCx3::ThreadsAsked() {
  static KyrReadOnce<bool> asked;
  return asked.Get([]() {
    if (!KyrOrxDebugAvailable()) return false;
    const int value = KyrMathDebug::_integerGetEnv("OrxMULTITHREAD");
    // The value merely switches threading on: 0 and 1 keep the sequential path, while 4 allows
    // threads but does not ask for four, as Run makes one worker per processor.
    return value == -1 || value > 1;
  });
}

int KyrPositionPtFaceOperatorCx3::Run() {
  // Reset before any return, so that an unusable or single-point run does not report the threads
  // of an earlier one.
  lastThreaded_ = false;
  if (unusable_) {
    KyrOrxnull();
    return 1;
  }
  if (count_ == 1) {
    results_[0] = PositionOnePoint(points_[0]);
    return 0;
  }
  static KyrReadOnce<int> processors;
  const int processorCount = processors.Get([]() { return KyrThreads::GetProcessorsNumber(); });
  // With 8 processors, 3 points are handled in sequence and 4 points start 8 workers, some of
  // which may find nothing left to take.
  if (ThreadsAsked() && processorCount != 1 && count_ >= 4 && hasBox_) {
    lastThreaded_ = true;
    // The counter still stands at the end of the list after a threaded run; without this reset the
    // workers of a second run would return at once.
    nextPoint_ = 0;
    std::vector<KyrPositionPtFaceThread*> workers;
    try {
      for (int i = 0; i < processorCount; ++i) workers.push_back(new KyrPositionPtFaceThread(this));
      // The workers are deleted and the codes are read right after this call, so it is relied on
      // to return when the workers have finished.
      KyrOrxThreadManager::MultiRun(reinterpret_cast<KyrOrxThread**>(workers.data()),
                                    static_cast<int>(workers.size()),
                                    static_cast<int>(workers.size()));
    } catch (...) {
      for (KyrPositionPtFaceThread* worker : workers) delete worker;
      throw;
    }
    for (KyrPositionPtFaceThread* worker : workers) delete worker;
    return 0;
  }
  for (int i = 0; i < count_; ++i) results_[i] = PositionOnePoint(points_[i]);
  return 0;
}

int KyrPositionPtFaceOperatorCx3::RunOperator() { return Run(); }

void KyrPositionPtFaceOperatorCx3::FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face,
                                                   KyrEdge*& edge) {
  // Cleared first, so that the early returns below answer null.
  edge = nullptr;
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) {
    KyrOrxnull();
    return;
  }
  KyrGeoFactory* factory = vqFace->GetFactory();
  if (!factory) throw KyrTopObjInternalError(0x20008);
  KyrSurface* surface = vqFace->GetSurface();
  KyrSubdFaceSurface* subd = vqFace->GetSubdFace();
  KyrVqLocatedDomains* domains = subd ? subd->GetDomains() : nullptr;
  if (!surface || !domains) return;
  // The point is evaluated on the surface because the inclusion test takes a model-space point,
  // with the resolution as its tolerance.
  const KyrMathPoint position = surface->EvalPoint(point);
  const double resolution = factory->GetResolution();
  // The search stops at the first edge found, so at a vertex shared by two edges the one met first
  // in loop order is the answer.
  for (int i = 0; i < domains->Size() && !edge; ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    const short location = loop->GetLocation();
    if (location != KyrLocationOuter && location != KyrLocationInner) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* bounding = first; bounding && !edge;) {
      KyrPCurve* pcurve = bounding->RetrievePCurve();
      if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrSubdEdgeEnds ends(bounding, pcurve);
      KyrInclusionPtPCrv* inclusion =
          KyrCreateInclusion(factory, InnerConfiguration(), position, pcurve, resolution, 1);
      if (!inclusion) KyrSubdBlockThrowInternalError();
      try {
        // The test is restricted to the part of the p-curve that the edge uses; a point on the
        // curve beyond the edge's ends must not count.
        inclusion->SetLimits(KyrCrvLimits(ends.startParam, ends.endParam));
        inclusion->Run();
        // If the interface object is not a KyrEdge the cast gives null, and the search goes on
        // with the next edge.
        if (inclusion->GetNumberOfPoints() > 0)
          edge = dynamic_cast<KyrEdge*>(bounding->GetClassItf());
      } catch (...) {
        inclusion->Remove();
        throw;
      }
      inclusion->Remove();
      bounding = loop->GetNextEdgeInDomain(bounding);
      if (bounding == first) break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// KyrPositionPtFaceThread

KyrPositionPtFaceThread::KyrPositionPtFaceThread(KyrPositionPtFaceOperatorCx3* owner)
    : owner_(owner) {
  for (KyrTopFastLoop* loop = owner->loops_; loop; loop = loop->GetNext()) ++operatorCount_;
  operators_ = new KyrPositionPtLoop*[operatorCount_ > 0 ? operatorCount_ : 1];
  int index = 0;
  try {
    for (KyrTopFastLoop* loop = owner->loops_; loop; loop = loop->GetNext(), ++index)
      operators_[index] = loop->CreatePositionPtLoop(owner->factory_, owner->InnerConfiguration(),
                                                     KyrSurParam(), owner->tolerance_);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the operators made so far are
    // released here: a failure at index 2 releases 0 and 1.
    for (int i = 0; i < index; ++i) operators_[i]->Remove();
    delete[] operators_;
    throw;
  }
}

KyrPositionPtFaceThread::~KyrPositionPtFaceThread() {
  for (int i = 0; i < operatorCount_; ++i) operators_[i]->Remove();
  delete[] operators_;
}

// The workers decide by the loops' locations, as the sequential path does, so that the threaded
// answer never depends on the order of the face's loops.
void KyrPositionPtFaceThread::Run() {
  for (;;) {
    int index = 0;
    KyrSurParam point;
    {
      // Reading and advancing the counter under one lock gives each index to a single worker. The
      // lock ends with this block, so the positioning itself runs unlocked.
      KyrOrxMutexHold hold(owner_->mutex_);
      if (owner_->nextPoint_ >= owner_->count_) return;
      index = owner_->nextPoint_++;
      point = owner_->points_[index];
    }
    // This code stands for a point outside the parameter box, as in the sequential path.
    short code = 1;
    if (owner_->InParameterBox(point)) code = owner_->DecideByLoops(operators_, point);
    // This second hold ends with the iteration, so the mutex is free again before the next point
    // is taken.
    KyrOrxMutexHold hold(owner_->mutex_);
    owner_->results_[index] = code;
  }
}
