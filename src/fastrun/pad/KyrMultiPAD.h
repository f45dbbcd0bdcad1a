#pragma once

#include "KyrRawColl.h"

class KyrPAD;
class KyrTopology;

/// Several persistent/appeared/disappeared analyses (KyrPAD pointers at positions 1 to n, one
/// per input of an operator, owned and deleted with the collection), answering the same
/// questions over all of them. Every query searches the analyses from the last to the first and
/// stops at the first hit; the index it reports is that analysis' position, 0 when none. Each
/// analysis is asked with its own automatic re-run switch.
///
/// In sharing mode a change in any analysis prevails: an object persistent for one input and
/// changed for another is both appeared and disappeared, never persistent.
///
/// The answers of the searches over the analyses are kept per object while no analysis changed
/// (KyrPAD::GetStateCount) and none can be taken deeper by a query (its automatic re-run is off
/// or it reached the vertices), so a repeated question is one look-up.
class KyrMultiPAD : public KyrRawCollPV {
 public:
  /// An empty collection, sharing mode off.
  KyrMultiPAD();
  /// Deletes every analysis held.
  ~KyrMultiPAD();
  KyrMultiPAD(const KyrMultiPAD&) = delete;
  KyrMultiPAD& operator=(const KyrMultiPAD&) = delete;

  /// Sets the sharing mode. Setting it on while the collection does not hold exactly two
  /// analyses is a null report, and it is still set.
  void SetSharingMode(unsigned char sharing);
  /// The sharing mode.
  unsigned char GetSharingMode() const { return sharingMode_; }
  /// The analysis at 1-based `position`, or null outside 1..Size().
  KyrPAD* GetPAD(int position) const;

  /// 1 when `object` appeared (see the sharing mode); `index` (may be null) receives the
  /// position of the analysis that answered, 0 when none.
  unsigned char IsAppeared(KyrTopology* object, int* index = nullptr);
  /// 1 when `object` disappeared (see the sharing mode); `index` as for IsAppeared().
  unsigned char IsDisappeared(KyrTopology* object, int* index = nullptr);
  /// 1 when `object` is persistent (in sharing mode: persistent somewhere and changed
  /// nowhere); `index` as for IsAppeared().
  unsigned char IsPersistent(KyrTopology* object, int* index = nullptr);
  /// Dispatch on class `comparison` (-1, 0, 1); another class is a null report and answers 0.
  unsigned char Is(int comparison, KyrTopology* object);
  /// 1 when `object` is persistent, appeared or disappeared.
  unsigned char IsAnything(KyrTopology* object);

  /// Appends to `out` every persistent element of kind `type` of the analysis at `padIndex`
  /// (followed through duplicates when `followDuplicates` is 1); in sharing mode only those
  /// neither appeared nor disappeared. Nothing when `padIndex` is outside 1..Size().
  void GetAllPersistents(KyrRawCollPV& out, int type, unsigned char followDuplicates, int padIndex);
  /// Appends to `out` every element of class `comparison` (-1 or 1; another is a null report)
  /// and kind `type` of the analysis at `padIndex`; in sharing mode also its persistent
  /// elements that are disappeared (class 1) or appeared (class -1) over the collection.
  void GetAllAppearedOrAllDisappeared(KyrRawCollPV& out, int type, unsigned char followDuplicates,
                                      int padIndex, int comparison);
  /// GetAllPersistents() for class 0, GetAllAppearedOrAllDisappeared() for any other.
  void GetAllCells(KyrRawCollPV& out, int type, unsigned char followDuplicates, int padIndex,
                   int comparison);

 private:
  unsigned char IsAppearedInAtLeastOnePAD(KyrTopology* object, int* index);
  unsigned char IsDisappearedInAtLeastOnePAD(KyrTopology* object, int* index);
  unsigned char IsPersistentInAtLeastOnePAD(KyrTopology* object, int* index);
  unsigned char IsInAtLeastOnePAD(int comparison, KyrTopology* object, int* index);
  unsigned char SearchAnalyses(int comparison, KyrTopology* object, int* index);

  // KyrMultiPAD.cpp: the answers kept for the state of the analyses it was filled in.
  struct Answers;
  class Searches;
  Answers* KeptAnswers();

  unsigned char sharingMode_ = 0;
  Answers* answers_ = nullptr;
};
