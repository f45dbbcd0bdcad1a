#pragma once

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxStream;

/// Services of the worker-process framework shared by its managers, operators and containers:
/// the number of processors the framework may use, the stream optimisation switch, the raw task
/// buffers and the geometry blocks that carry modeler objects between the caller's process and a
/// worker process.
///
/// Geometry block: one reference block of the object stream holding a list of objects (every
/// object they refer to is written with them). Objects that both sides already hold (the
/// `shared` list, the same objects in the same order on both sides, such as the surfaces a task
/// input carried to the worker) are found again on reading as the reader's own objects instead of
/// being made anew, so that what a worker builds on them refers to the caller's objects.
class KyrMProcUtilities {
 public:
  /// The number of processors the framework may use: the value set by SetNbAvailableProcessors,
  /// else the machine's hardware threads (at least 1).
  static int GetNbAvailableProcessors();
  /// Sets the number of available processors (0 or less: the machine's again).
  static void SetNbAvailableProcessors(int count);
  /// Whether surfaces stay pinned in a worker from task to task: off unless switched on.
  static bool IsStreamOptimizationActive();
  static void SetStreamOptimizationActive(bool active);

  /// Copies `bytes` into the raw buffer: when they exceed the capacity, the buffer is freed, the
  /// capacity grows by the number of bytes and a new buffer of that capacity is allocated
  /// (std::malloc; the framework frees buffers with std::free); then the length is the number of
  /// bytes. False, with the buffer freed and capacity and length 0, when it cannot be allocated.
  static bool CopyToBuffer(const std::vector<uint8_t>& bytes, unsigned char*& buffer,
                           unsigned int& capacity, unsigned int& length);

  /// Starts a stream that writes a task buffer (the current level, no option).
  static void BeginBuffer(KyrOrxStream& stream);
  /// Starts reading the `length` bytes at `buffer` as a task buffer (stream error when they are
  /// not one).
  static void BeginReadBuffer(KyrOrxStream& stream, const unsigned char* buffer,
                              unsigned int length);

  /// Writes `objects` (of `factory`) as a geometry block; `shared` may be null.
  static long WriteGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                            const KyrListPtrKyrIOrxObject& objects,
                            const KyrListPtrKyrIOrxObject* shared);
  /// Reads a geometry block into `factory` and appends its objects to `objects`; `shared` are the
  /// reader's objects at the positions of the writer's shared list (may be null). 0x80004005
  /// without factory; stream errors pass on.
  static long ReadGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                           KyrListPtrKyrIOrxObject& objects, const KyrListPtrKyrIOrxObject* shared);
};

/// The processors of the machine as the modeler's parallel services see them.
class KyrOrxParallelComputing {
 public:
  /// KyrMProcUtilities::GetNbAvailableProcessors.
  static int GetNbAvailableProcessors();
};
