// The traversal engine of KyrVqTopology: the drivers of downward and upward scans, the steps
// that every class's DOWNWARD and UPWARD performs, the growth of the visited arrays and the
// dimension comparison that filters scans.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFatal.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrVqBody.h"
#include "KyrVqLinkType.h"
#include "KyrVqScanData.h"
#include "KyrVqScanner.h"
#include "KyrVqTopology.h"
#include "KyrVqUpSearchEach.h"
#include "KyrechAttribute.h"

KyrVqTopology* KyrVqTopology::_pKyrVqDownStaticArray[KyrVqTopology::kStaticArraySize] = {};
void* KyrVqTopology::_pKyrVqDownStaticLOCK = nullptr;
KyrVqBody* KyrVqTopology::_pCurrentActivationBody = nullptr;

namespace {

using Topology = KyrVqTopology;

// Buckets of the hidden-occurrence table made by action 231.
constexpr int kHiddenOccurrenceBuckets = 64;
// Dimension field of an upward scan given no target (no filter bit).
constexpr uint32_t kUpNoTargetDimension = 4;

#if KYR_CHECK_LEVEL >= 1
// The model is used from one thread at a time and the engine's marks and scratch array are
// process-wide: in checking builds, a scan started while another thread's scan runs ends the
// process instead of corrupting both.
class ScanThreadGuard {
 public:
  ScanThreadGuard() {
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id expected{};
    if (!owner_.compare_exchange_strong(expected, me) && expected != me)
      KyrOrxFatalError("KyrVqTopology: two threads scan the model at once");
    ++depth_;
  }
  ~ScanThreadGuard() {
    if (--depth_ == 0) owner_.store(std::thread::id{});
  }
  ScanThreadGuard(const ScanThreadGuard&) = delete;
  ScanThreadGuard& operator=(const ScanThreadGuard&) = delete;

 private:
  static inline std::atomic<std::thread::id> owner_{};
  static inline int depth_ = 0;  // only the owning thread changes it
};
#else
struct ScanThreadGuard {};
#endif

bool IsActivation(Topology::KyrVqAction action) {
  return action == Topology::ActionActivate || action == Topology::ActionActivateWithLinks;
}

// The filter bits of a record: high dimension in bits 0-7, dimension in bits 8-15, bit 16.
template <class Record>
uint32_t FilterFlags(short highDimension, short dimension) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(highDimension)) & 0xFFu) |
         ((static_cast<uint32_t>(static_cast<uint16_t>(dimension)) & 0xFFu)
          << Record::kDimensionFilterShift) |
         Record::kFilterGiven;
}

// Gives back a visited array that is not the record's inline buffer: the shared static array is
// unlocked, a heap array freed.
template <class Record>
void ReleaseVisited(Record& record) {
  if (record.visited != record.ownBuffer) {
    if (record.visited == Topology::_pKyrVqDownStaticArray) {
      if (Topology::_pKyrVqDownStaticLOCK == &record) Topology::_pKyrVqDownStaticLOCK = nullptr;
    } else {
      delete[] record.visited;
    }
  }
  record.visited = record.ownBuffer;
  record.capacity = Record::kInlineCapacity;
}

void DestroyHiddenOccurrences(KyrVqDOWN_DATA& record) {
  delete record.hiddenOccurrences;
  record.hiddenOccurrences = nullptr;
}

// Gives back all that a record holds beyond its inline buffer: the visited array, and for a
// downward scan the hidden-occurrence table.
void ReleaseScanArrays(KyrVqDOWN_DATA& record) {
  ReleaseVisited(record);
  DestroyHiddenOccurrences(record);
}

void ReleaseScanArrays(KyrVqUP_DATA& record) { ReleaseVisited(record); }

// The side a scan walks to: the comparison with the filter that lets it enter the next topology,
// the step into that topology and the scanner's path on that side.
template <class Record>
struct ScanSide;

template <>
struct ScanSide<KyrVqDOWN_DATA> {
  static constexpr Topology::KyrVqDimensionComparison kEnter = Topology::DimensionMayContain;
  static int Walk(Topology& topology, KyrVqDOWN_DATA& record) { return topology.DOWNWARD(record); }
  static void InsertPath(KyrVqScanner& scanner, int level, Topology* next, KyrVqLinkType link) {
    scanner.InsertLowerPath(level, next, link);
  }
  static int EnablePath(KyrVqScanner& scanner, int depth) {
    return scanner.enableGetLowerPath(depth);
  }
};

template <>
struct ScanSide<KyrVqUP_DATA> {
  static constexpr Topology::KyrVqDimensionComparison kEnter = Topology::DimensionBelow;
  static int Walk(Topology& topology, KyrVqUP_DATA& record) { return topology.UPWARD(record); }
  static void InsertPath(KyrVqScanner& scanner, int level, Topology* next, KyrVqLinkType link) {
    scanner.InsertUpperPath(level, next, link);
  }
  static int EnablePath(KyrVqScanner& scanner, int depth) {
    return scanner.enableGetUpperPath(depth);
  }
};

// The marks cleared at the end of a scan: its visit mark, and for the sharing and the activation
// with links the temporary-used mark too.
template <class Record>
uint32_t MarksToClear(const Record& record, uint32_t visitMark) {
  uint32_t bits = visitMark;
  if (record.action == Topology::ActionSharing ||
      record.action == Topology::ActionActivateWithLinks)
    bits |= Topology::kTemporaryUsed;
  return bits;
}

// Runs the scan from each root in order and answers the sum of the roots' answers. A missing root
// is reported as null and ends the walk, with nullRoot set. Platform errors and any other
// exception alike: clearMarks runs and the record's arrays are given back before the exception
// goes on, so that no mark outlives the scan.
template <class Record, class ClearMarks>
int WalkRoots(int count, Topology* const* roots, Record& record, bool& nullRoot,
              ClearMarks clearMarks) {
  int total = 0;
  nullRoot = false;
  try {
    for (int i = 0; i < count; ++i) {
      record.laterRoot = i == 0 ? 0 : 1;
      record.depth = 0;
      Topology* root = roots ? roots[i] : nullptr;
      if (!root) {
        KyrOrxnull();
        nullRoot = true;
        break;
      }
      total += ScanSide<Record>::Walk(*root, record);
    }
  } catch (...) {
    clearMarks();
    ReleaseScanArrays(record);
    throw;
  }
  return total;
}

// The walk of a search that keeps each root's answer (record.eachFound): every root is walked as
// a first root, so that a topology met again is not walked again (beginUp) and the marks left by
// the roots that did not meet the target stand for walks that found nothing. A root that met it
// (or a null) may have left its walk unfinished: its marks are taken back (takeBack, from its
// first visit on) before the next root. A null root is reported and answers false. Answers the
// number of roots that met the target.
template <class ClearMarks, class TakeBack>
int WalkEachRoot(int count, Topology* const* roots, KyrVqUP_DATA& record, ClearMarks clearMarks,
                 TakeBack takeBack) {
  int total = 0;
  try {
    for (int i = 0; i < count; ++i) {
      record.laterRoot = 0;
      record.depth = 0;
      Topology* root = roots ? roots[i] : nullptr;
      if (!root) {
        KyrOrxnull();
        continue;
      }
      const int from = record.visitedCount;
      if (ScanSide<KyrVqUP_DATA>::Walk(*root, record) == 0) continue;
      record.eachFound[i] = 1;
      ++total;
      takeBack(from);
    }
  } catch (...) {
    clearMarks();
    ReleaseScanArrays(record);
    throw;
  }
  return total;
}

// The first step into a topology the scan has marked already (answers as beginDown): it counts as
// a link unless it is the first root; a search walks into it again, other scans stop there. A
// marked topology with an empty record is inconsistent: null report, and -1 with result -1.
template <class Record>
int BeginRevisit(Record& record, const Topology* self, int& result) {
  if (record.visitedCount == 0) {
    KyrOrxnull();
    result = -1;
    return -1;
  }
  if (record.visited[0] != self) ++record.linkCount;
  if (record.scan == Topology::ScanSearchAgain || record.scan == Topology::ScanSearch) return 0;
  --record.depth;
  return 1;
}

// Whether a step walks on into the next topology. Without a filter, every scan but the one-level
// one does. With a filter, the scan enters only a topology on its side of the requested kind; a
// search also extends the scanner's path to such a topology, and on one of the requested kind
// (the target, when there is one) sets answer: the scanner's path answer for a search of paths,
// else the depth, and 1 without a scanner.
template <class Record>
bool EntersNext(Record& record, Topology* next, KyrVqLinkType link, int& answer) {
  using Side = ScanSide<Record>;
  if (!(record.flags & Record::kFilterGiven)) return record.scan != Topology::ScanOneLevel;
  const Topology::KyrVqDimensionComparison comparison =
      next->IsOfDimension(static_cast<unsigned short>(record.FilterHighDimension()),
                          static_cast<unsigned short>(record.FilterDimension()));
  if (record.scan == Topology::ScanSearch) {
    KyrVqScanner* scanner = record.scanner;
    if (comparison == Side::kEnter) {
      if (scanner) Side::InsertPath(*scanner, record.depth - 1, next, link);
    } else if (comparison == Topology::DimensionSame && (!record.target || next == record.target)) {
      if (scanner) {
        Side::InsertPath(*scanner, record.depth - 1, next, link);
        answer = record.action == Topology::ActionSearchPaths
                     ? Side::EnablePath(*scanner, record.depth)
                     : record.depth;
      } else {
        answer = 1;
      }
    }
  }
  return comparison == Side::kEnter;
}

// The start of a driver's record given the requested kind: its filter, the link-type bit unless
// the option refuses link types, and the mark of a scan that activates nothing.
template <class Record>
void StartFilteredRecord(Record& record, short highDimension, short dimension, unsigned char option,
                         Topology::KyrVqAction action) {
  record.flags = FilterFlags<Record>(highDimension, dimension);
  if (option != 1) record.flags |= Record::kLinkTypesWanted;
  if (!IsActivation(action)) record.flags |= Record::kNotActivation;
}

// The fields every driver sets last: the scan, the action and the scanner.
template <class Record>
void SetScanFields(Record& record, Topology::KyrVqScan scan, Topology::KyrVqAction action,
                   KyrVqScanner* scanner) {
  record.scan = scan;
  record.action = action;
  record.scanner = scanner;
}

// The shared end of both engines once the roots are walked: the marks go (clearMarks) before
// the scanner is told (tell, skipped after a null root), so that it may start scans of its own;
// the array stays held until the scanner has read it, and is given back whatever happens.
// Answers `answer`, or 0 after a null root.
template <class Record, class ClearMarks, class Tell>
int FinishScan(Record& record, bool nullRoot, int answer, ClearMarks clearMarks, Tell tell) {
  clearMarks();
  record.flags &= ~Record::kFilterGiven;
  try {
    if (!nullRoot) tell();
  } catch (...) {
    ReleaseScanArrays(record);
    throw;
  }
  ReleaseScanArrays(record);
  return nullRoot ? 0 : answer;
}

// Moves the visited topologies of a record to the larger array `grown` of `capacity`, giving
// back the former one.
template <class Record>
void MoveVisited(Record& record, Topology** grown, int capacity) {
  std::copy(record.visited, record.visited + record.visitedCount, grown);
  ReleaseVisited(record);
  record.visited = grown;
  record.capacity = capacity;
}

// A step's walk on into `next`, when the step enters it and no answer is set yet: -1 when it
// does not walk on; else 0 when the walk beyond closed its level, 1 (the walk's answer in
// `result`) when it stopped without closing it.
template <class Record>
int WalkInto(Record& record, Topology* next, KyrVqLinkType link, int& answer, int& result) {
  if (!EntersNext(record, next, link, answer) || answer) return -1;
  const int beyond = ScanSide<Record>::Walk(*next, record);
  if (!beyond) return 0;
  --record.depth;
  result = beyond;
  return 1;
}

// The end of a step that did not walk on: the link counts, and a set answer ends the scan
// (1, the answer in `result`).
template <class Record>
int CountLink(Record& record, int answer, int& result) {
  ++record.linkCount;
  if (answer) {
    result = answer;
    return 1;
  }
  return 0;
}

// The shared start of both engines: a search needs a filter; visit-once and link-type bits
// follow the scan and the action.
template <class Record>
void PrepareFlags(Record& record, bool linkTypesRefused) {
  if (record.scan == Topology::ScanSearch && !(record.flags & Record::kFilterGiven))
    Topology::InvalidUpwardModelisation();
  if (record.scan == Topology::ScanOneLevel || record.scan == Topology::ScanActivation ||
      record.scan == Topology::ScanSearch)
    record.flags &= ~Record::kVisitOnce;
  else
    record.flags |= Record::kVisitOnce;
  if (linkTypesRefused) record.flags &= ~Record::kLinkTypesWanted;
}

}  // namespace

// Drivers --------------------------------------------------------------------------------------

int KyrVqTopology::DownMany(int count, KyrVqTopology* const* roots, KyrVqScan scan,
                            KyrVqAction action, KyrVqScanner* scanner, short highDimension,
                            short dimension, unsigned char option, const KyrTopData* data) {
  KyrVqDOWN_DATA record;
  StartFilteredRecord(record, highDimension, dimension, option, action);
  SetScanFields(record, scan, action, scanner);
  record.topData = data;
  return DownEngine(count, roots, record);
}

// With a target: for the activations the target is the body whose context the scan builds; for
// the collection a body target is the body whose active topologies are not entered; otherwise
// the target is searched for and its kind filters the scan.
int KyrVqTopology::DownMany(int count, KyrVqTopology* const* roots, KyrVqScan scan,
                            KyrVqAction action, KyrVqScanner* scanner, KyrVqTopology* target,
                            unsigned char option, const KyrTopData* data) {
  KyrVqDOWN_DATA record;
  if (option != 1) record.flags |= KyrVqDOWN_DATA::kLinkTypesWanted;
  if (IsActivation(action)) {
    KyrVqBody* body = target ? target->CastToBody() : nullptr;
    if (!body) InvalidUpwardModelisation();
    record.activationBody = body;
  } else {
    record.flags |= KyrVqDOWN_DATA::kNotActivation;
    if (target && action != ActionCollect) {
      record.target = target;
      record.flags |=
          FilterFlags<KyrVqDOWN_DATA>(target->GetHighDimension(), target->GetDimension());
    } else if (target && action == ActionCollect) {
      record.activationBody = target->CastToBody();
    }
  }
  SetScanFields(record, scan, action, scanner);
  record.topData = data;
  return DownEngine(count, roots, record);
}

int KyrVqTopology::UpMany(int count, KyrVqTopology* const* roots, KyrVqScan scan,
                          KyrVqAction action, KyrVqScanner* scanner, short highDimension,
                          short dimension, unsigned char option) {
  KyrVqUP_DATA record;
  StartFilteredRecord(record, highDimension, dimension, option, action);
  SetScanFields(record, scan, action, scanner);
  return UpEngine(count, roots, record);
}

// Upward, a target always gives the filter (there is no activation body upward); without one
// the record gets the dimension field 4 and no filter.
int KyrVqTopology::UpMany(int count, KyrVqTopology* const* roots, KyrVqScan scan,
                          KyrVqAction action, KyrVqScanner* scanner, KyrVqTopology* target,
                          unsigned char option) {
  KyrVqUP_DATA record;
  if (target) {
    record.target = target;
    record.flags = FilterFlags<KyrVqUP_DATA>(target->GetHighDimension(), target->GetDimension());
    if (!IsActivation(action)) record.flags |= KyrVqUP_DATA::kNotActivation;
  } else {
    record.flags = kUpNoTargetDimension << KyrVqUP_DATA::kDimensionFilterShift;
  }
  if (option != 1) record.flags |= KyrVqUP_DATA::kLinkTypesWanted;
  SetScanFields(record, scan, action, scanner);
  return UpEngine(count, roots, record);
}

int KyrVqTopology::Down(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner,
                        short highDimension, short dimension, unsigned char option,
                        const KyrTopData* data) {
  KyrVqTopology* self = this;
  return DownMany(1, &self, scan, action, scanner, highDimension, dimension, option, data);
}

int KyrVqTopology::Down(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner,
                        KyrVqTopology* target, unsigned char option, const KyrTopData* data) {
  KyrVqTopology* self = this;
  return DownMany(1, &self, scan, action, scanner, target, option, data);
}

int KyrVqTopology::Up(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner,
                      short highDimension, short dimension, unsigned char option) {
  KyrVqTopology* self = this;
  return UpMany(1, &self, scan, action, scanner, highDimension, dimension, option);
}

int KyrVqTopology::Up(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner,
                      KyrVqTopology* target, unsigned char option) {
  KyrVqTopology* self = this;
  return UpMany(1, &self, scan, action, scanner, target, option);
}

// The record is the one UpMany makes for the search, and the engine walks every root as a first
// root (WalkEachRoot).
void KyrVqUpSearchEach(int count, KyrVqTopology* const* roots, KyrVqTopology* target, char* found) {
  if (count <= 0) return;
  if (!found) {
    KyrOrxnull();
    return;
  }
  for (int i = 0; i < count; ++i) found[i] = 0;
  if (!target) {
    KyrOrxnull();
    return;
  }
  KyrVqUP_DATA record;
  record.target = target;
  record.flags = FilterFlags<KyrVqUP_DATA>(target->GetHighDimension(), target->GetDimension());
  if (!IsActivation(Topology::ActionNone)) record.flags |= KyrVqUP_DATA::kNotActivation;
  SetScanFields(record, Topology::ScanSearch, Topology::ActionNone, nullptr);
  record.eachFound = found;
  Topology::UpEngine(count, roots, record);
}

// Runs a downward scan from the roots in order and combines their answers. Whatever happens,
// the marks the scan gave are cleared and its arrays given back before the engine returns or
// lets an error go on.
int KyrVqTopology::DownEngine(int count, KyrVqTopology* const* roots, KyrVqDOWN_DATA& record) {
  [[maybe_unused]] ScanThreadGuard oneThread;
  const bool linkTypesRefused = record.scan == ScanFreeze || record.scan == ScanFreezeMark ||
                                record.scan == ScanUntouch || record.action == ActionCollect;
  PrepareFlags(record, linkTypesRefused);
  if (IsActivation(record.action) && !record.activationBody) InvalidUpwardModelisation();
  if (record.scanner)
    record.scanner->ResetLowerPath();
  else if (record.scan == ScanSearch)
    record.flags &= ~KyrVqDOWN_DATA::kLinkTypesWanted;
  const bool collectAtEnd = record.action == ActionCollect ||
                            (record.scanner && (record.action == ActionDeactivate ||
                                                record.action == ActionActivateWithLinks));
  const uint32_t marks = MarksToClear(record, kDownVisited);
  const auto clearMarks = [&] { ClearScanMarks(record.visited, record.visitedCount, marks); };

  bool nullRoot = false;
  const int total = WalkRoots(count, roots, record, nullRoot, clearMarks);

  int answer;
  if (record.scan == ScanSearch)
    answer = total;
  else if (record.action == ActionSharing)
    answer = total != 0 ? 1 : 0;
  else if (record.scan == ScanClosure)
    answer = record.visitedCount - 1;
  else
    answer = record.linkCount;

  return FinishScan(record, nullRoot, answer, clearMarks, [&] {
    if (!record.scanner) return;
    if (collectAtEnd) record.scanner->statistics(record.visitedCount, record.visited);
    if (record.action == ActionHiddenOccurrences) {
      KyrSubdArrayOccurenceP occurrences(kHiddenOccurrenceBuckets);
      const int found = record.hiddenOccurrences ? record.hiddenOccurrences->Size() : 0;
      for (int i = 0; i < found; ++i)
        occurrences.Add(static_cast<KyrSubdOccurence*>(record.hiddenOccurrences->Get(i)));
      record.scanner->GetHiddenOccurences(occurrences);
    }
  });
}

// The upward mirror of DownEngine.
int KyrVqTopology::UpEngine(int count, KyrVqTopology* const* roots, KyrVqUP_DATA& record) {
  [[maybe_unused]] ScanThreadGuard oneThread;
  const bool linkTypesRefused = record.scan == ScanResetBoxes || record.action == ActionTouch ||
                                record.action == ActionCollect;
  PrepareFlags(record, linkTypesRefused);
  if (record.scanner)
    record.scanner->ResetUpperPath();
  else if (record.scan == ScanSearch)
    record.flags &= ~KyrVqUP_DATA::kLinkTypesWanted;
  const uint32_t marks = MarksToClear(record, kUpVisited);
  const auto clearMarks = [&] { ClearScanMarks(record.visited, record.visitedCount, marks); };

  bool nullRoot = false;
  const auto takeBack = [&](int from) {
    ClearScanMarks(record.visited + from, record.visitedCount - from, marks);
    record.visitedCount = from;
  };
  const int total = record.eachFound ? WalkEachRoot(count, roots, record, clearMarks, takeBack)
                                     : WalkRoots(count, roots, record, nullRoot, clearMarks);

  int answer;
  if (record.scan == ScanSearch)
    answer = total;
  else if (record.scan == ScanClosure)
    answer = record.visitedCount - 1;
  else
    answer = record.linkCount;

  return FinishScan(record, nullRoot, answer, clearMarks, [&] {
    if (record.scanner && record.action == ActionCollect)
      record.scanner->statistics(record.visitedCount, record.visited);
  });
}

// Visited arrays ---------------------------------------------------------------------------------

void KyrVqTopology::resizeDown(KyrVqDOWN_DATA& record) {
  int capacity = record.capacity * 2;
  KyrVqTopology** grown;
  if (!_pKyrVqDownStaticLOCK && capacity <= kStaticArraySize) {
    grown = _pKyrVqDownStaticArray;
    _pKyrVqDownStaticLOCK = &record;
    capacity = kStaticArraySize;
  } else {
    grown = new KyrVqTopology*[capacity];
  }
  MoveVisited(record, grown, capacity);
}

void KyrVqTopology::resizeUp(KyrVqUP_DATA& record) {
  const int capacity = record.capacity * 2;
  MoveVisited(record, new KyrVqTopology*[capacity], capacity);
}

// The array grows before the mark is given, so that a failed growth leaves no mark behind.
void KyrVqTopology::RecordDownVisit(KyrVqDOWN_DATA& record, KyrVqTopology* topology) {
  if (record.visitedCount >= record.capacity) resizeDown(record);
  record.visited[record.visitedCount++] = topology;
  topology->kind_ |= kDownVisited;
}

void KyrVqTopology::RecordUpVisit(KyrVqUP_DATA& record, KyrVqTopology* topology) {
  if (record.visitedCount >= record.capacity) resizeUp(record);
  record.visited[record.visitedCount++] = topology;
  topology->kind_ |= kUpVisited;
}

void KyrVqTopology::ClearScanMarks(KyrVqTopology* const* visited, int count, uint32_t bits) {
  for (int i = 0; i < count; ++i)
    if (visited[i]) visited[i]->kind_ &= ~bits;
}

int KyrVqTopology::RecordHiddenOccurrence(KyrVqDOWN_DATA& record, void* occurrence) {
  if (record.action != ActionHiddenOccurrences || !occurrence) {
    KyrOrxnull();
    return 0;
  }
  if (!record.hiddenOccurrences)
    record.hiddenOccurrences = new KyrOrxHashTable(kHiddenOccurrenceBuckets);
  return record.hiddenOccurrences->Insert(occurrence);
}

// Downward steps ---------------------------------------------------------------------------------

int KyrVqTopology::beginDown(KyrVqDOWN_DATA& record, int& result) {
  result = 0;
  ++record.depth;
  if (kind_ & kDownVisited) {
    // A later root of the sharing scan already reached from an earlier root is itself what they
    // share (an edge and one of its own vertices), whichever of the two is given first.
    if (record.action == ActionSharing && record.laterRoot && record.depth == 1 &&
        IsTemporaryUsed()) {
      const int stop = BeginRevisit(record, this, result);
      if (record.scanner)
        record.scanner->sharedTopology(this);
      else
        result = 1;
      return stop;
    }
    return BeginRevisit(record, this, result);
  }

  const bool first = record.visitedCount == 0;
  if (!first) {
    // Walked through without being recorded: declined by the collecting scanner, or met by an
    // activation, which records nothing but its root.
    if (record.action == ActionCollect && (!record.scanner || !record.scanner->NeedsAction(this)))
      return 0;
    if (IsActivation(record.action)) return 0;
  }
  RecordDownVisit(record, this);
  if (!first) ++record.linkCount;

  bool stop = false;
  switch (record.action) {
    case ActionResetBoxes:
      ResetBoundingBox();
      break;
    case ActionSharing:
      if (!record.laterRoot) {
        SetTemporaryUsed();
      } else if (IsTemporaryUsed()) {
        if (record.scanner) record.scanner->sharedTopology(this);
        stop = true;
      }
      break;
    case ActionNonTrivialConnectivity: {
      KyrechAttribute* attribute = nullptr;
      _HasNonTrivialConnectivity(0, attribute);
      // The scanner takes its own reference on the record it keeps.
      if (attribute && record.scanner) record.scanner->AddNonManiFold(this, attribute);
      if (attribute) attribute->Release();
      break;
    }
    default:
      break;
  }

  switch (record.scan) {
    case ScanFreeze:
      if (HasStateBits(KyrOrxObject::kFrozen1) && !IsTouched()) {
        stop = true;
      } else {
        SetStateBits(KyrOrxObject::kFrozen1);
        SetTouched(false);
      }
      break;
    case ScanFreezeMark:
      if (HasStateBits(KyrOrxObject::kFrozen1))
        stop = true;
      else
        SetStateBits(KyrOrxObject::kFrozen1);
      break;
    case ScanUntouch:
      if (!IsTouched())
        stop = true;
      else
        SetTouched(false);
      break;
    default:
      break;
  }

  if (stop) {
    --record.depth;
    return 1;
  }
  return 0;
}

int KyrVqTopology::depthDown(KyrVqDOWN_DATA& record, KyrVqTopology* upper, KyrVqTopology* lower,
                             KyrVqLinkType link, int& result) {
  if (!upper || !lower) {
    KyrOrxnull();
    return 0;
  }
  if (lower->IsBeingRemoved()) {
    // A vertex that has left its factory but is still held (its last engine occurrence went
    // while its edge lives on) is not walked. When its container leaves the context they share,
    // it still loses its link to it: the container may die before it, and a link left behind
    // would name a freed object in the vertex's next upward walk.
    if (record.action == ActionDeactivate && lower->GetDimension() == 0 &&
        lower->GetHighDimension() == 0 && upper->upwardBody_ &&
        lower->upwardBody_ == upper->upwardBody_ && lower->upwardBody_ != _pCurrentActivationBody &&
        lower->GetNumberOfUpwardLinksCount() > 0) {
      lower->RemoveUpwardLink(upper, link);
      lower->DecrementUpwardCount();
      if (lower->GetNumberOfUpwardLinksCount() == 0)
        upper->upwardBody_->RemoveLastUpwardLink(lower);
    }
    return 0;
  }

  int answer = 0;
  bool recordOnly = false;
  switch (record.action) {
    case ActionDeactivate:
      // A topology of the body being activated at present keeps its links.
      if (lower->upwardBody_ && lower->upwardBody_ == _pCurrentActivationBody) {
        recordOnly = true;
      } else {
        lower->RemoveUpwardLink(upper, link);
        lower->DecrementUpwardCount();
        if (lower->GetNumberOfUpwardLinksCount() == 0 && upper->upwardBody_)
          upper->upwardBody_->RemoveLastUpwardLink(lower);
      }
      break;
    case ActionAskScanner:
      if (!record.scanner) {
        KyrOrxnull();
        break;
      }
      answer = record.scanner->boundary(upper, lower, link);
      if (answer) {
        result = answer;
        return 1;
      }
      break;
    case ActionCollect:
      if (record.activationBody && lower->HasUpwardLinksInContextOfBody(record.activationBody))
        recordOnly = true;
      break;
    case ActionSharing:
      if ((lower->kind_ & kDownVisited) && lower->IsTemporaryUsed() && record.laterRoot &&
          (record.flags & KyrVqDOWN_DATA::kVisitOnce)) {
        if (record.scanner)
          record.scanner->sharedTopology(lower);
        else
          answer = 1;
        recordOnly = true;
      }
      break;
    case ActionActivate:
    case ActionActivateWithLinks: {
      KyrVqBody* body = record.activationBody;
      if (record.action == ActionActivateWithLinks && lower->upwardBody_ &&
          lower->upwardBody_ != body) {
        int changed = 0;
        lower->UpwardLinksGenerateAndDelete(record, upper, link, changed);
        // Moved into the body with the very link followed: nothing to add, it is entered.
        if (changed) break;
      }
      if (!upper->IsActive()) {
        lower->AddUpwardLink(upper, link);
        lower->IncrementUpwardCount();
        if (lower->GetNumberOfUpwardLinksCount() == 1) body->InsertFirstUpwardLink(lower);
      }
      if (lower->HasUpwardLinksInContextOfBody(body))
        recordOnly = true;
      else if (lower->IsActive())
        InvalidUpwardModelisation();
      break;
    }
    default:
      break;
  }

  if (!recordOnly) {
    const int walked = WalkInto(record, lower, link, answer, result);
    if (walked >= 0) return walked;
  }

  if (!(lower->kind_ & kDownVisited) && !IsActivation(record.action))
    RecordDownVisit(record, lower);
  return CountLink(record, answer, result);
}

int KyrVqTopology::endDown(KyrVqDOWN_DATA& record) {
  if (record.action == ActionDeactivate) {
    SetUpwardLinksComputedForBody(nullptr);
  } else if (IsActivation(record.action)) {
    if (!HasUpwardLinksInContextOfBody(record.activationBody))
      SetUpwardLinksComputedForBody(record.activationBody);
  }
  --record.depth;
  return 0;
}

// Upward steps -----------------------------------------------------------------------------------

int KyrVqTopology::beginUp(KyrVqUP_DATA& record, int& result) {
  result = 0;
  ++record.depth;
  if (kind_ & kUpVisited) {
    const int revisit = BeginRevisit(record, this, result);
    // A plain search of the first root (no scanner to record paths, no action) that meets a
    // topology again has already walked everything above it without meeting the target: the
    // walk from a topology does not depend on the path to it, and a met target or a null ends
    // the whole walk. Walking it again would only enumerate more paths to the same answer.
    if (revisit == 0 && record.scan == ScanSearch && !record.scanner &&
        record.action == ActionNone && !record.laterRoot) {
      --record.depth;
      return 1;
    }
    return revisit;
  }

  const bool first = record.visitedCount == 0;
  RecordUpVisit(record, this);
  if (!first) ++record.linkCount;
  if (record.action == ActionTouch) SetTouched(true);
  if (record.scan == ScanResetBoxes && !NeedToResetCachedBox()) {
    --record.depth;
    return 1;
  }
  return 0;
}

int KyrVqTopology::depthUp(KyrVqUP_DATA& record, KyrVqTopology* lower, KyrVqTopology* upper,
                           KyrVqLinkType link, int& result) {
  if (!lower || !upper) {
    KyrOrxnull();
    return 0;
  }
  if ((record.flags & KyrVqUP_DATA::kVisitOnce) && (upper->kind_ & kUpVisited)) return 0;
  if (upper->IsBeingRemoved()) return 0;

  int answer = 0;
  switch (record.action) {
    case ActionDeactivate:
      // An active upper topology leaves its context: its one-level deactivation takes the upward
      // links of its direct contents to it, this link among them, so the link is not removed
      // twice. An inactive one only loses the link that still points to it.
      if (upper->IsActive()) {
        upper->Inactivate(0);
      } else {
        lower->RemoveUpwardLink(upper, link);
        lower->DecrementUpwardCount();
        if (lower->GetNumberOfUpwardLinksCount() == 0 && lower->upwardBody_)
          lower->upwardBody_->RemoveLastUpwardLink(lower);
      }
      break;
    case ActionAskScanner:
      answer = record.scanner ? record.scanner->bounded(lower, upper, link) : 1;
      if (answer) {
        result = answer;
        return 1;
      }
      break;
    default:
      break;
  }

  const int walked = WalkInto(record, upper, link, answer, result);
  if (walked >= 0) return walked;

  if (record.action == ActionCollect && !(upper->kind_ & kUpVisited)) RecordUpVisit(record, upper);
  return CountLink(record, answer, result);
}

int KyrVqTopology::endUp(KyrVqUP_DATA& record) {
  --record.depth;
  return 0;
}

// Dimension comparison ---------------------------------------------------------------------------

namespace {

// Compares a topology of dimension d and high dimension h with the requested kind (fh, fd).
// The rule for fh = 5 (any high dimension) is skipped when comparing with another topology.
Topology::KyrVqDimensionComparison CompareDimensions(unsigned d, unsigned h, unsigned fh,
                                                     unsigned fd, bool withAnyHighDimension) {
  using C = Topology::KyrVqDimensionComparison;
  if (d == fd && h == fh) return C::DimensionSame;
  if (withAnyHighDimension && fh == 5) {
    if (h == 0) return C::DimensionSame;
    return h > fd ? C::DimensionMayContain : C::DimensionBelow;
  }
  if (d == 4) return C::DimensionMayContain;
  if (fd == 4) return C::DimensionBelow;
  if (fd == 5) {
    const unsigned e = h != 0 ? h : d;
    if (e > fh) return C::DimensionMayContain;
    return e == fh ? C::DimensionSame : C::DimensionBelow;
  }
  if (h != 0) {
    if (fh == 0) {
      if (d >= fd) return C::DimensionMayContain;
      return h > fd ? C::DimensionNotComparable : C::DimensionBelow;
    }
    if (h <= fd) return C::DimensionBelow;
    return d >= fh ? C::DimensionMayContain : C::DimensionNotComparable;
  }
  if (fh == 0) return d >= fd ? C::DimensionMayContain : C::DimensionBelow;
  if (d <= fd) return C::DimensionBelow;
  return d >= fh ? C::DimensionMayContain : C::DimensionNotComparable;
}

}  // namespace

KyrVqTopology::KyrVqDimensionComparison KyrVqTopology::IsOfDimension(
    unsigned short highDimension, unsigned short dimension) const {
  return CompareDimensions(static_cast<unsigned>(GetDimension()),
                           static_cast<unsigned>(GetHighDimension()), highDimension, dimension,
                           true);
}

KyrVqTopology::KyrVqDimensionComparison KyrVqTopology::IsOfDimension(
    const KyrVqTopology* other) const {
  if (!other) return DimensionNotComparable;
  return CompareDimensions(static_cast<unsigned>(GetDimension()),
                           static_cast<unsigned>(GetHighDimension()),
                           static_cast<unsigned>(other->GetHighDimension()),
                           static_cast<unsigned>(other->GetDimension()), false);
}
