#pragma once

// The projection of wire edges onto faces in worker processes: one task container per
// edge-on-face pair still to be projected, handed out by the task manager; the container carries
// the pair's curve, surface and input record to a worker, which projects and sends the results
// back; the manager turns the finished pairs into solutions in list order.
//
// Task output (worker to master), every value with the empty label:
//   Long result count n; per result: a geometry block of its object (the curve, or the point),
//   its own record (KyrProjectionResult::WriteToStream), its limits on the pair's curve (two
//   Doubles) and, for a curve, its mapping (scale and offset, two Doubles) and its orientation
//   (Short); then the list's invalid flag (Short); then Boolean 1 and the identifier (Long) of
//   the error the pair holds, or Boolean 0.

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMProcTaskManagerOrx.h"

class KyrError;
class KyrSubdArrayProjectEdgeOnFaceP;
class KyrSubdBoundingEdge;
class KyrSubdProjectEdgeOnFace;

/// The task of one edge-on-face pair. Every operation runs under a guard: a modeler error is
/// kept in the container (replacing one kept before) and gives the failure status; other errors
/// pass on.
class KyrMProcRelationOrxProjectionContainer : public KyrMProcTaskContainerOrx {
 public:
  /// Master side: the pair `item` (not owned) at 1-based position `index` of the manager's list.
  /// Worker side: index -1 and no item (UnstreamInput makes one and owns it).
  KyrMProcRelationOrxProjectionContainer(KyrSubdProjectEdgeOnFace* item, int32_t index);
  /// Deletes an owned item and a kept error.
  ~KyrMProcRelationOrxProjectionContainer() override;

  /// Projects the pair (0, also when a modeler error was kept); 0x80004005 without pair.
  long Run() override;
  long StreamInput(KyrOrxStream& stream) override;
  long UnstreamInput(KyrOrxStream& stream) override;
  long StreamOutput(KyrOrxStream& stream) override;
  long UnstreamOutput(KyrOrxStream& stream) override;

  /// Hands over the kept error (the caller owns it) and forgets it.
  KyrError* TakeError();

  KyrSubdProjectEdgeOnFace* GetItem() const { return item_; }
  int32_t GetIndex() const { return index_; }
  bool OwnsItem() const { return ownsItem_; }

 private:
  template <class Work>
  long Guarded(Work&& work);

  int32_t index_;
  bool ownsItem_ = false;
  KyrSubdProjectEdgeOnFace* item_;
  KyrError* keptError_ = nullptr;
};

/// The task manager of the projections of a list of edge-on-face pairs.
///
/// Values handed to the pairs' result and solution steps: three doubles (-1 at construction; the
/// caller sets the first two and reads the first back), and the solution data: the last edge
/// seen, the list of its curve limits still to cover (freed at destruction), the stop flag (the
/// edge recorded as too far) and the covered flag. KyrSubdProjectEdgeOnFace::GetResult receives
/// (value 1, value 2, covered, limits, stop, last edge) and CreateSolutions (value 1, value 2,
/// value 3, covered, limits).
class KyrMProcRelationOrxProjectionManager : public KyrMProcTaskManagerOrx {
 public:
  /// `items` stay the caller's; `postProcessPerTask` makes the solutions as the pairs finish.
  KyrMProcRelationOrxProjectionManager(KyrGeoFactory* factory, KyrSubdArrayProjectEdgeOnFaceP* items,
                                       bool postProcessPerTask);
  ~KyrMProcRelationOrxProjectionManager() override;

  KyrMProcTaskContainerOrx* NextTask() override;
  long EndTask(KyrMProcTaskContainerOrx* container) override;
  /// Makes the solutions of the finished pairs from the post-processed position on, in order,
  /// stopping at the first pair that has no result yet.
  void PostProcessInOrder();
  /// Hands over the error of the last failed container (the caller owns it) and forgets it.
  KyrError* TakeError();

  double GetValue(int i) const { return values_[i]; }
  void SetValue(int i, double value) { values_[i] = value; }
  bool WasTaskCreated() const { return taskCreated_; }
  int32_t GetNextIndex() const { return nextIndex_; }
  int32_t GetPostProcessedIndex() const { return postProcessedIndex_; }

 private:
  int Count() const;

  int32_t nextIndex_ = 0;
  int32_t postProcessedIndex_ = 0;
  KyrSubdArrayProjectEdgeOnFaceP* items_;
  bool postProcessPerTask_;
  double values_[3] = {-1.0, -1.0, -1.0};
  KyrSubdBoundingEdge* lastEdge_ = nullptr;
  KyrListPtrKyrCrvLimits* limits_ = nullptr;
  uint8_t stop_ = 0;
  uint8_t covered_ = 0;
  bool taskCreated_ = false;
  KyrError* keptError_ = nullptr;
};

/// The worker's container factory of the projection tasks: a new container without pair, or null
/// when it cannot be allocated.
extern "C" KyrMProcTaskContainerOrx* KyrMProcRelationOrxProjectionOperatorFactoryQel();
