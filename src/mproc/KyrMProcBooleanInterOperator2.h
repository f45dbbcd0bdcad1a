#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMProcAppliManager.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArraySurfaceP.h"

class KyrMProcBooleanInterManager2;
class KyrMProcBooleanInterSlaveOperator2;
class KyrMathBox;
class KyrOrxStream;
class KyrSurLimits;

/// One batch of face/face intersection records of KyrMProcBooleanInterManager2.
///
/// In the caller's process (the master) it runs a local batch itself (Run), or writes the
/// batch's input into the framework's task buffer (StreamInput: the two surfaces of every pair
/// as a geometry block, then the pair count and per pair the two parameter rectangles and the
/// search box) and reads the worker's answer back into the records (UnstreamOutput: per pair a
/// geometry block and a result record, read by KyrSubdInterFaceFace::ReadResults).
///
/// In a worker process (built on the worker operator) it reads that input, intersects each pair
/// with the surface/surface operator and writes, per pair, the geometry block of the pair's
/// outputs (two points per isolated point, one edge curve per curve, one edge curve per zone
/// edge) and its result record into the same buffer (ComputeFromBuffer, IntersectPairs). The
/// worker's geometry blocks name the surfaces the input carried, so that the master finds its
/// own surfaces under the curves.
///
/// The output objects made in the worker are its factory's; the operator keeps them (kept
/// outputs) until ReleaseOutputs removes them.
class KyrMProcBooleanInterOperator2 : public KyrMProcAppliOperatorOrx {
 public:
  /// Master side: the records of `records` (copied into the operator's own array).
  KyrMProcBooleanInterOperator2(bool local, KyrMProcBooleanInterManager2* manager, void* data,
                                KyrSubdArrayInterFaceFaceP& records);
  /// Worker side.
  explicit KyrMProcBooleanInterOperator2(KyrMProcBooleanInterSlaveOperator2* slave);
  ~KyrMProcBooleanInterOperator2() override;

  /// Computes each record in this process, pinning each new first surface (0).
  long Run() override;
  long StreamInput(unsigned char*& buffer, unsigned int& capacity, unsigned int& length) override;
  long UnstreamOutput(const unsigned char* buffer, unsigned int length) override;

  /// Worker: reads the task buffer, intersects its pairs and writes the results into it.
  /// `pinned` (may be null) holds the surfaces pinned by earlier tasks.
  long ComputeFromBuffer(unsigned char*& buffer, unsigned int& capacity, unsigned int& length,
                         KyrSubdArraySurfaceP* pinned);
  /// Worker: intersects every pair, writing into `out` and copying into the buffer after each.
  long IntersectPairs(KyrOrxStream& out, unsigned char*& buffer, unsigned int& capacity,
                      unsigned int& length, KyrSubdArraySurfaceP* pinned);
  /// Writes the current pair's result record.
  void WritePairResult(KyrOrxStream& out);
  /// Worker: the pair count, then per pair the two rectangles and the box.
  void ReadPairInputs(KyrOrxStream& in);
  /// Master: the surfaces of every record's two faces (live faces, else the internal error).
  void CollectSurfaces();
  /// Master: the rectangles and the box of every record.
  void CollectLimits();
  /// Allocates the rectangle and box arrays for the pair count (once).
  void AllocateLimits();
  /// Clears the current pair's values and frees its curve and zone arrays.
  void ResetPairResult();
  /// Empties the surface lists, frees the limit and box arrays and removes every kept output
  /// from the worker's factory (`flag` 1 from the destructor).
  void ReleaseOutputs(int flag);

  bool IsLocal() const { return local_; }
  int32_t GetPairCount() const { return pairCount_; }
  int32_t GetComputedPairCount() const { return computedPairs_; }
  const KyrSubdArrayInterFaceFaceP& GetRecords() const { return records_; }

 private:
  KyrGeoFactory* Factory() const;
  void FreeCurveArrays();
  void FreeZoneArrays();
  // Copies what `out` holds so far into the buffer (the growing rule).
  static void CopyInto(KyrOrxStream& out, unsigned char*& buffer, unsigned int& capacity,
                       unsigned int& length);

  bool local_ = false;
  KyrMProcBooleanInterSlaveOperator2* slave_ = nullptr;
  KyrSubdArrayInterFaceFaceP records_;
  KyrListPtrKyrIOrxObject allSurfaces_;
  KyrListPtrKyrIOrxObject firstSurfaces_;
  KyrListPtrKyrIOrxObject secondSurfaces_;
  int32_t pairCount_ = 0;
  KyrSurLimits* firstLimits_ = nullptr;
  KyrSurLimits* secondLimits_ = nullptr;
  KyrMathBox* boxes_ = nullptr;
  int16_t hasResult_ = 0;
  KyrListPtrKyrIOrxObject keptOutputs_;
  KyrListPtrKyrIOrxObject pairOutputs_;
  int32_t pointCount_ = 0;
  int32_t curveCount_ = 0;
  int16_t* curveValues_ = nullptr;
  int32_t* curveStarts_ = nullptr;
  int32_t* curveEnds_ = nullptr;
  int32_t zoneCount_ = 0;
  int16_t* zoneValues_ = nullptr;
  int32_t* zoneEdgeCounts_ = nullptr;
  int16_t** zoneEdgeValues_ = nullptr;
  int32_t** zoneEdgeStarts_ = nullptr;
  int32_t** zoneEdgeEnds_ = nullptr;
  int32_t computedPairs_ = 0;
};

/// The worker operator of the multi-process surface intersection: one per worker process. It
/// keeps the surfaces pinned by earlier tasks (unpinned before each task unless the framework's
/// stream optimisation is active, and all of them at its destruction).
class KyrMProcBooleanInterSlaveOperator2 : public KyrMProcSlaveOperatorOrx {
 public:
  KyrMProcBooleanInterSlaveOperator2();
  ~KyrMProcBooleanInterSlaveOperator2() override;

  /// Runs one task on the buffer (in and out).
  long RunTask(unsigned char*& buffer, unsigned int& capacity, unsigned int& length);

  const KyrSubdArraySurfaceP& GetPinnedSurfaces() const { return pinned_; }

 private:
  void UnpinAll();

  KyrSubdArraySurfaceP pinned_;
};

/// The worker's entry of the multi-process surface intersection, "IntersectSurfacesMP2" of the
/// library "KyrTopologicalObjects": runs the task on the process's worker operator (made on the
/// first call). Without worker operator: a null report and 0.
extern "C" int IntersectSurfacesMP2(unsigned char** buffer, unsigned int* capacity,
                                    unsigned int* length);
