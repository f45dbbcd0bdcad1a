#pragma once

#include "KyrCrvParam.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxThread.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrPCurve;
class KyrPositionPtLoop;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrVqLoop;

/// The loop data of one loop of a face, taken once from the face: its p-curves on the face,
/// each with its limits in the loop's direction, and its location in the face.
class KyrTopFastLoop {
 public:
  /// The record of `loop` with room for its edges; its location is the loop's own
  /// (KyrVqDomain::GetLocation without context).
  explicit KyrTopFastLoop(KyrVqLoop* loop);
  KyrTopFastLoop(const KyrTopFastLoop&) = delete;
  KyrTopFastLoop& operator=(const KyrTopFastLoop&) = delete;
  /// Releases the cached loop operator and the arrays.
  ~KyrTopFastLoop();

  /// Records the p-curve `curve` run from `start` to `end`; an edge beyond the capacity is not
  /// recorded.
  void AddEdge(KyrPCurve* curve, const KyrCrvParam& start, const KyrCrvParam& end);
  /// A new loop positioning of `point` on the recorded p-curves, within `tolerance`; its
  /// multi-run optimisation is on from the level of "KyrTopFastLoop::CreatePositionPtLoop"
  /// (`configuration` may be null). The caller releases it with Remove.
  KyrPositionPtLoop* CreatePositionPtLoop(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrSurParam& point, double tolerance) const;
  /// The cached loop operator, made at the first call, moved to `point` at the later ones.
  KyrPositionPtLoop* GetCachedOperator(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrSurParam& point, double tolerance);

  KyrVqLoop* GetLoop() const { return loop_; }
  /// 1 outer loop, -1 hole, 2 (or anything else) neither.
  short GetLocation() const { return location_; }
  int GetEdgeCount() const { return edgeCount_; }
  KyrTopFastLoop* GetNext() const { return next_; }
  void SetNext(KyrTopFastLoop* next) { next_ = next; }

 private:
  KyrVqLoop* loop_;
  short location_ = 10;
  int edgeCount_ = 0;
  KyrPCurve** curves_ = nullptr;
  KyrCrvParam* limits_ = nullptr;  // starts in [0, capacity), ends in [capacity, 2 capacity)
  KyrTopFastLoop* next_ = nullptr;
  KyrPositionPtLoop* cached_ = nullptr;
  int capacity_ = 0;
};

/// The state and work of the positioning of surface points against one face: the points and
/// their 16-bit position codes (-1 inside, 1 outside, 2 on the boundary, 10 not computed, -10
/// an inconsistent boundary), the face's parameter box and loop records, and the positioning
/// itself, sequential or on one worker thread per processor (many points, asked for by the
/// debug variable "OrxMULTITHREAD").
///
/// An operator made without factory, without face, on a face of another model or without
/// geometric support is unusable: every query makes a null report and answers its default.
class KyrPositionPtFaceOperatorCx3 : public KyrExtTopOperator {
 public:
  /// The positioning of the `count` points `points` (copied) against `face` on `factory`; the
  /// tolerance is the factory's resolution. `data` is not kept (the operator holds it).
  KyrPositionPtFaceOperatorCx3(KyrGeoFactory* factory, const KyrTopData* data, int count,
                               const KyrSurParam* points, KyrFace* face);
  ~KyrPositionPtFaceOperatorCx3() override;

  /// One point; its code is 10 until the next Run.
  void SetPoint(const KyrSurParam& point);
  /// `count` points (copied; below 1: none); every code is 10 until the next Run.
  void SetPoints(int count, const KyrSurParam* points);
  /// The tolerance of the positioning, in model units. A cached loop operator keeps the
  /// tolerance it was made with.
  void SetTolerance(double tolerance);
  /// The single point's code; 10 when there is not exactly one point (or unusable).
  short GetPosition() const;
  /// The array of codes (owned by the operator); null when unusable.
  const short* GetPositions() const;
  /// Rebuilds the loop records from the face.
  void RefreshBoundary();
  /// The edge of `face` (an outer or inner loop's) on which `point` lies, within the factory's
  /// resolution, in `edge`; null when none. A face without factory raises KyrTopObjInternalError
  /// 0x20008.
  void FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face, KyrEdge*& edge);
  /// Positions every point: answers 0, or 1 for an unusable operator.
  int Run();
  /// The run step of the operator: Run.
  int RunOperator() override;

  /// Whether the operator is unusable.
  bool IsUnusable() const { return unusable_ != 0; }
  /// Marks the software configuration as made by the creation function: the inner operators
  /// then receive none.
  void SetConfigurationOwned(bool owned) { configurationOwned_ = owned ? 1 : 0; }
  /// Number of loop operator runs since construction (sequential and threaded), for the checks
  /// of the quick answers.
  long GetLoopRunCount() const { return loopRuns_; }
  /// Whether the last Run used worker threads.
  bool LastRunThreaded() const { return lastThreaded_; }

  /// The position of `point` against the loops whose operators are `operators` (one per loop
  /// record, in list order, already made), by the loops' locations; the parameter box test is
  /// the caller's.
  short DecideByLoops(KyrPositionPtLoop* const* operators, const KyrSurParam& point);

  // What the record of the operator reads (KyrTopPositionPtFaceOperator_Record.cpp).
  KyrFace* GetFace() const { return face_; }
  int GetPointCount() const { return count_; }
  const KyrSurParam* GetPoints() const { return points_; }
  double GetTolerance() const { return tolerance_; }
  /// Whether the tolerance is one the caller set: another than the factory's resolution.
  bool HasUserTolerance() const;

 private:
  friend class KyrPositionPtFaceThread;

  void FreePoints();
  void DeleteLoops();
  void BuildLoops();
  KyrSoftwareConfiguration* InnerConfiguration() const;
  bool InParameterBox(const KyrSurParam& point) const;
  short PositionOnePoint(const KyrSurParam& point);
  static bool ThreadsAsked();

  KyrGeoFactory* factory_;
  KyrFace* face_;
  double tolerance_ = 0.0;
  int unusable_ = 0;
  int count_ = 0;
  KyrSurParam* points_ = nullptr;
  short* results_ = nullptr;
  KyrSurLimits box_;
  bool hasBox_ = false;
  KyrTopFastLoop* loops_ = nullptr;
  KyrOrxMutex mutex_;
  int nextPoint_ = 0;
  unsigned char configurationOwned_ = 0;
  long loopRuns_ = 0;
  bool lastThreaded_ = false;
};

/// One worker of the threaded positioning: it takes the next point under the owner's mutex,
/// positions it with its own loop operators and stores its code under the mutex, until no point
/// is left.
class KyrPositionPtFaceThread : public KyrOrxThread {
 public:
  /// A worker of `owner` with one new loop operator per loop record.
  explicit KyrPositionPtFaceThread(KyrPositionPtFaceOperatorCx3* owner);
  ~KyrPositionPtFaceThread() override;
  void Run() override;

 private:
  KyrPositionPtFaceOperatorCx3* owner_;
  KyrPositionPtLoop** operators_ = nullptr;
  int operatorCount_ = 0;
};
