#pragma once

#include "KyrOrxPool.h"
#include "KyrVqLinkType.h"

class KyrSubdArrayOccurenceP;
class KyrechAttribute;
class KyrVqTopology;

/// An object that the traversal engine calls back during a scan, to collect or to decide. It
/// also keeps the paths recorded by searches: at most 8 levels each (the deepest chain of the
/// model, body, lump, shell, face, loop, edge, vertex, has 7).
///
/// The base answers NeedsAction with true and does nothing for AddNonManiFold; its other
/// callbacks throw KyrTopObjInternalError 0x20001: a scanner used with an action overrides what
/// that action calls.
class KyrVqScanner {
 public:
  static constexpr int kMaxPathLength = 8;

  KyrVqScanner();
  KyrVqScanner(const KyrVqScanner& other);
  KyrVqScanner& operator=(const KyrVqScanner& other);
  virtual ~KyrVqScanner();
  KYR_DECLARE_POOL();

  /// A new base scanner from the TEMP pool (null when the pool has no memory).
  static KyrVqScanner* Create();

  /// Name of the scanner class ("* * * KyrVqScanner * * *" for the base).
  virtual const char* IsA() const;
  /// Called for each downward link under action 227; a non-zero answer stops the scan.
  virtual int boundary(KyrVqTopology* upper, KyrVqTopology* lower, KyrVqLinkType link);
  /// The same for upward links.
  virtual int bounded(KyrVqTopology* lower, KyrVqTopology* upper, KyrVqLinkType link);
  /// Called once at the end of a collecting scan with the visited topologies, first root first.
  virtual void statistics(int count, KyrVqTopology** visited);
  /// Whether a topology met by a collecting scan is recorded (true here).
  virtual int NeedsAction(KyrVqTopology* topology);
  /// Called by a downward search with action 228 on a match at `depth`; the answer is the result.
  virtual int enableGetLowerPath(int depth);
  /// The same for upward searches.
  virtual int enableGetUpperPath(int depth);
  /// Called by the sharing scan for each topology below the first root and another one.
  virtual void sharedTopology(KyrVqTopology* topology);
  /// Called by the non-trivial connectivity scan (action 234) with a topology and the
  /// non-manifold record its test built; the scan releases its own reference afterwards, so a
  /// scanner that keeps the record takes a reference. Nothing here.
  virtual void AddNonManiFold(KyrVqTopology* topology, KyrechAttribute* attribute);
  /// Called at the end of a hidden-occurrence scan.
  virtual void GetHiddenOccurences(KyrSubdArrayOccurenceP& occurrences);

  // Paths.
  /// Stores a level of the lower path and sets its length to level + 1 (levels 0 to 7).
  void InsertLowerPath(int level, KyrVqTopology* topology, KyrVqLinkType link);
  void InsertUpperPath(int level, KyrVqTopology* topology, KyrVqLinkType link);
  /// Copies the recorded lower path when its length is `length` and answers it; else answers 0
  /// and copies nothing.
  int GetLowerPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links) const;
  int GetUpperPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links) const;
  /// The last topology of the path, null for an empty path.
  KyrVqTopology* GetLowerObject() const;
  KyrVqTopology* GetUpperObject() const;
  int GetLowerPathLength() const { return lowerLength_; }
  int GetUpperPathLength() const { return upperLength_; }
  void ResetLowerPath() { lowerLength_ = 0; }
  void ResetUpperPath() { upperLength_ = 0; }

 private:
  int upperLength_ = 0;
  KyrVqTopology* upperTopologies_[kMaxPathLength] = {};
  KyrVqLinkType upperLinks_[kMaxPathLength];
  int lowerLength_ = 0;
  KyrVqTopology* lowerTopologies_[kMaxPathLength] = {};
  KyrVqLinkType lowerLinks_[kMaxPathLength];
};

/// Turns a lower path of `length` levels into the order of an upper path: the links are
/// reversed, the first length - 1 topologies are reversed and the last entry is set to null.
void KyrVqInvertPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links);
