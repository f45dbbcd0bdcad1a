#pragma once

#include <cstdint>

#include "KyrMProcAppliManager.h"
#include "KyrRawColl.h"

class KyrSubdArrayInterFaceFaceP;
class KyrSubdInterFaceFace;

/// The application manager that runs the boolean's face/face intersection records in worker
/// processes. The caller puts the records worth a worker (CountPairKind true) in the
/// multi-process list and the others in the local list; the manager cuts the first into groups
/// of consecutive records that share their first face (so that a worker reads that surface once),
/// orders them by decreasing size, splits the groups on surfaces of the light kinds so that every
/// worker gets work, and cuts the local list into chunks that the caller's process runs between
/// the groups. Each batch becomes one KyrMProcBooleanInterOperator2.
///
/// Pair counter: one process-wide count of the records classified for the multi-process list
/// since the last ResetPairCounters (plain integer, reset by each shell intersection).
///
/// The lists stay the caller's; the manager only reads them. Null records raise the engine's
/// internal error (0x2000d).
class KyrMProcBooleanInterManager2 : public KyrMProcAppliManagerOrx {
 public:
  /// `multiProcess` must be present; `local` may be null.
  KyrMProcBooleanInterManager2(const char* functionName, const char* libraryName,
                               KyrGeoFactory* factory, KyrSubdArrayInterFaceFaceP* multiProcess,
                               KyrSubdArrayInterFaceFaceP* local);
  ~KyrMProcBooleanInterManager2() override;

  /// True (and the complex count grows) for the pair kind codes 4, 5, 6 and 8.
  static bool CountPairKind(KyrSubdInterFaceFace* record);
  static unsigned int GetNbComplexPairs();
  static void ResetPairCounters();

  /// Builds the batches when none exists yet; clears the last-batch-was-group flag.
  void PrepareBatches();
  bool IsSequentialOnly() const { return sequentialOnly_; }

  /// The next batch appended to `batch`, its record count answered; `local` tells whether it is
  /// for the caller's process. A peek changes no cursor and no flag.
  int GetNextBatch(KyrSubdArrayInterFaceFaceP& batch, bool& local, bool peek);

  // Framework callbacks.
  KyrMProcAppliOperatorOrx* NextOperator(void*& data) override;
  long EndOperator(KyrMProcAppliOperatorOrx* op) override;
  long IsNextOperatorSequential(const KyrListPtrOrxVoid& pending, void* data, bool& local,
                                int& value, bool& hasNext) override;
  KyrMProcAppliOperatorOrx* NextTask(unsigned char*& buffer, unsigned int& capacity,
                                     unsigned int& length, void*& data) override;
  long EndTask(KyrMProcAppliOperatorOrx* task, const unsigned char* buffer,
               unsigned int length) override;

  // Read access (tests).
  const KyrRawCollint& GetGroupStarts() const { return groupStarts_; }
  const KyrRawCollint& GetGroupSizes() const { return groupSizes_; }
  const KyrRawCollint& GetLocalChunkSizes() const { return localChunkSizes_; }
  int GetRunningCount() const { return runningCount_; }
  bool WasLastBatchAGroup() const { return lastWasGroup_; }

 private:
  void BuildBatches();
  int LocalCount() const;

  KyrSubdArrayInterFaceFaceP* multiProcess_;
  KyrSubdArrayInterFaceFaceP* local_;
  int32_t localCursor_ = 0;
  int32_t groupCursor_ = 0;
  int32_t localChunkCursor_ = 0;
  KyrRawCollint groupStarts_;
  KyrRawCollint groupSizes_;
  KyrRawCollint localChunkSizes_;
  int32_t runningCount_ = 0;
  bool lastWasGroup_ = false;
  bool sequentialOnly_ = false;
};
