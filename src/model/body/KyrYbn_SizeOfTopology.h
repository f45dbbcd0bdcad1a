#pragma once

/// The size reporter of the library's classes: a caller derives from it, answers
/// ReportClassSize (printing, summing or comparing the pairs) and calls GetSizes.
class KyrYbn_SizeOfTopology {
 public:
  KyrYbn_SizeOfTopology() = default;
  KyrYbn_SizeOfTopology(const KyrYbn_SizeOfTopology&) = default;
  KyrYbn_SizeOfTopology& operator=(const KyrYbn_SizeOfTopology&) = default;
  virtual ~KyrYbn_SizeOfTopology() = default;

  /// Receives one class name and the size in bytes of one object of that class.
  virtual void ReportClassSize(const char* className, int size) = 0;

  /// Calls ReportClassSize 98 times, in a fixed order: the model classes (from "KyrVqTopology"),
  /// the live-body manifold implementations and interfaces, the subdivision-engine classes, the
  /// iterators and the link value, then the scanners and connected cells (to
  /// "KyrVqConnectedCells"). The size is sizeof the class as this library lays it out; a class
  /// not written yet in this library, or a platform interface that it does not make, is
  /// reported with 0. Cannot fail; every call gives the same 98 pairs.
  void GetSizes();
};
