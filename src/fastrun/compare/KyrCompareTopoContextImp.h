#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrCompareDiagnostic.h"
#include "KyrCompareTopoContext.h"

class KyrAdaptiveHashTable;
class KyrCompareContext;
class KyrCompareGeometryOpe;
class KyrGeoFactory;
class KyrOrxStream;
class KyrGeometry;
class KyrMacroPoint;
class KyrSubdBoundingEdge;
class KyrVqCell;
class KyrVqEdgeDomain;
class KyrVqLocatedDomains;
class KyrVqTopology;

/// The implementation of the comparison context (see KyrCompareTopoContext).
///
/// Caches: the pairs of model topologies found the same and found different, in the order
/// found; a pair is looked up as given (a, b), not reversed. Changing a setting that affects the
/// verdicts (geometries, order, bigger geometries, lying-ons, useless points, point filter)
/// empties both caches. In diagnosis mode a Different pair is not cached, so that comparing it
/// again runs its rule again and explains it.
///
/// Flags: the not-implemented flag, raised by a rule that meets a case it does not handle, turns
/// the top-level outcome into NotImplemented; the failure flag, raised whenever data is missing,
/// turns it into Error. Both are cleared at the start of each top-level comparison.
///
/// Diagnostics (diagnosis mode): the running diagnostic receives the pairs that are not the same
/// and the first difference kind set by the rules; the differences of edges go to a list of
/// diagnostics (RecordDifference), grouped by the vertices they share. Rules trying candidate
/// pairs suspend the running diagnostic's writing (SuspendWriting / ResumeWriting).
///
/// Version levels (the configuration's level for the empty name against each constant, read once
/// per process; a forced level of the same name wins where one is named):
/// - below KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits the geometry operator also
///   compares the limits of the geometries;
/// - "CompareTopology_FixCompareCache": below it the caches start empty without room; at or above
///   with room for 131 pairs (sizing only, the verdicts are the same);
/// - "CompareTopology_CompareInfini" (read at the first comparison): at or above it two
///   topologies whose infinite flags differ are Different.
///
/// Misuse that valid data cannot produce (a missing cache, geometry operator or context) raises
/// the engine's internal error 0x2000d.
class KyrCompareTopoContextImp : public KyrCompareTopoContext {
 public:
  /// A context for `factory` (not owned) and `configuration` (a reference is taken); both must
  /// be given (Create checks them).
  KyrCompareTopoContextImp(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  KyrCompareTopoContextImp(const KyrCompareTopoContextImp&) = delete;
  KyrCompareTopoContextImp& operator=(const KyrCompareTopoContextImp&) = delete;

  // The exported operations (KyrCompareTopoContextImp.cpp; see KyrCompareTopoContext).
  HashTableAssocList* CreateSameObjectsAssocList(bool withTopologies, bool withGeometries) override;
  KyrOrxOutput& DumpDiagnostics(KyrOrxOutput& out) override;
  /// Compare_Kernel, through a comparison operator (KyrCompareTopology) while operators are
  /// recorded for replay; Outcome_Error when that operator cannot be made.
  KyrCompareTopologyOutcome Compare(KyrIOrxObject* first, KyrIOrxObject* second) override;
  KyrCompareTopologyOutcome Compare_Kernel(KyrIOrxObject* first, KyrIOrxObject* second) override;
  void SetCompareGeometries(bool on) override;
  void SetCheckOrder(bool on) override;
  void SetAllowReplacementByBiggerGeometry(bool on) override;
  void SetCompareLyingOns(bool on) override;
  void SetIgnoreUselessPoints(bool on) override;
  /// Filters by the points of `topology`, as the smartification's scan collects them; null does
  /// nothing.
  void SetPointFilter(KyrTopology* topology) override;
  /// Filters by the points of `topologies`, collected by the smartification's scan into a table
  /// the context owns.
  void SetPointFilter(const KyrListPtrKyrTopology& topologies) override;
  void SetPointFilter(KyrAdaptiveHashTable* points) override;
  void SetDiagnosisMode(bool on) override;
  KyrCompareTopoContextImp* CastToImp() override { return this; }

  // The context's record, inside the comparison operator's input (KyrCompareTopology_Record.cpp).
  /// The record's version of the context.
  static constexpr short kRecordVersion = 4;
  /// Writes the version, the same and different caches (a count, then the tags of each pair),
  /// the four flags and the tags of the point filter (0 when none). A missing factory or cache
  /// raises the engine's internal error 0x2000d.
  void WriteRecord(KyrOrxStream& stream) const;
  /// Reads what WriteRecord wrote (versions 1 to 4; from 2 the order and geometry flags, from 3
  /// the useless points, the point filter and the bigger-geometry flag, from 4 the lying-on
  /// flag): a pair or a filter tag whose object is no longer in the factory is left out. A
  /// version outside 1 to 4, a missing factory or cache, or a point filter already set raises
  /// 0x2000d; a count larger than the bytes left is a stream error.
  void ReadRecord(KyrOrxStream& stream);

  // Comparisons used by the model's rules (KyrCompareTopoContextImp.cpp).
  /// Two model topologies through the caches: Error for a null one; the cached verdict of the
  /// pair when there is one; Same for one topology twice; otherwise `first`'s rule against
  /// `second`. Same pairs enter the same cache, Different pairs the different cache (not in
  /// diagnosis mode, where every pair that is not Same is pushed on the running diagnostic).
  KyrCompareTopologyOutcome CompareTopologies(KyrVqTopology* first, KyrVqTopology* second);
  /// Two geometries through the geometry operator: Error (failure flag raised) for a null one,
  /// Same for one geometry twice, Unknown while geometries are not compared, then the operator's
  /// result: 1 Same, 2 and 4 Different, 3 Same when bigger geometries are allowed else
  /// Different, 5 NotImplemented, 6 Error, any other Unknown.
  KyrCompareTopologyOutcome CompareGeometries(KyrGeometry* first, KyrGeometry* second);
  /// The cached verdict of the pair: Different, Same, or Unknown when the pair is in neither
  /// cache; Error (failure flag raised) when a cache is missing.
  KyrCompareTopologyOutcome GetCachedOutcome(KyrVqTopology* first, KyrVqTopology* second) const;
  /// A new empty table of pointers owned by the context (deleted with it).
  KyrAdaptiveHashTable* CreateOwnedHashTable();

  // Shared procedures of the rules (KyrCompareTopoContextImp_Domains.cpp).
  /// The matching of two lists of sub-objects (bodies, lumps, volumes, shells): the counts
  /// must agree (else kind 2 and Different); two empty lists are Different, with kind
  /// `emptyType` unless it is kCompareNotSet. Each element of `firsts` in order takes the first
  /// unused element of `seconds` found the same; an element without partner is compared again
  /// with the element at its own position, writing on, so the difference is recorded (Different
  /// when that element is used already), and that verdict ends the matching unless it is Same.
  KyrCompareTopologyOutcome CompareByMatching(const std::vector<KyrVqTopology*>& firsts,
                                              const std::vector<KyrVqTopology*>& seconds,
                                              KyrCompareDiagnosticOutcome emptyType);
  /// The faces of two shells: the matching, or with check order a first order-free pass
  /// (falling back to the matching when some face has no partner) followed by a comparison
  /// position by position (the first pair that is not Same gives its verdict, pushed with kind
  /// 6).
  KyrCompareTopologyOutcome CompareFacesOfShells(const std::vector<KyrVqTopology*>& firsts,
                                                 const std::vector<KyrVqTopology*>& seconds);
  /// The located domains of two faces: Error (kind 3, failure) for a missing list, Different
  /// for other counts (kind 2); one domain each, Same when the locations agree and the domains
  /// are the same; with check order position by position; otherwise each domain of the first
  /// list looks for an unused domain of the second at its location found the same (the very
  /// same domain at the same location matches at once); an unmatched one gives Different and is
  /// pushed with kind 4.
  KyrCompareTopologyOutcome CompareLocatedDomains(KyrVqLocatedDomains* first,
                                                  KyrVqLocatedDomains* second);
  /// Two edge domains (loops or wires) as cycles of bounding edges: without check order the
  /// second cycle may start anywhere; with it both start at their first bounding edges. A
  /// missing bounding edge raises the failure flag (kind 3) and gives Error.
  KyrCompareTopologyOutcome CompareEdgeDomains(KyrVqEdgeDomain* first, KyrVqEdgeDomain* second);
  /// Two bounding edges: their orientations in their domains (kind 1), the geometries of their
  /// supports (kind 0), then their model edges.
  KyrCompareTopologyOutcome CompareBoundingEdges(KyrSubdBoundingEdge* first,
                                                 KyrSubdBoundingEdge* second);
  /// Whether every lying-on occurrence of `first` has a partner among those of `second` (same
  /// container, same support geometry); true when `first` has none, false when only `second`
  /// has none.
  bool CompareLyingOns(KyrVqCell* first, KyrVqCell* second);

  // Diagnostics (KyrCompareTopoContextImp_Diagnostics.cpp).
  /// Records a difference of two edges (public interfaces): the current diagnostic, or the first
  /// of the list that holds either object, receives `type` and the pair (kind 7); with none, a
  /// new diagnostic of `type` holding the pair is appended and made current. Nothing while
  /// writing is suspended (a candidate pair that does not match is no difference).
  void RecordDifference(KyrIOrxObject* first, KyrIOrxObject* second,
                        KyrCompareDiagnosticOutcome type);
  /// The first diagnostic of the list holding `first` or `second`, null when none.
  KyrCompareDiagnostic* FindDiagnostic(KyrIOrxObject* first, KyrIOrxObject* second) const;
  /// The diagnostic that edge differences go to, null when none.
  KyrCompareDiagnostic* GetCurrentDiagnostic() const { return current_; }
  /// Makes `diagnostic` (one of the list, or null) current.
  void SetCurrentDiagnostic(KyrCompareDiagnostic* diagnostic) { current_ = diagnostic; }
  /// The diagnostics of edge differences, in order of creation.
  const std::vector<KyrCompareDiagnostic*>& GetDiagnostics() const { return diagnostics_; }
  /// The running diagnostic.
  KyrCompareDiagnostic& GetRunningDiagnostic() { return running_; }
  /// In diagnosis mode, pushes the public interfaces of `first` and `second` (either may be
  /// null) on the running diagnostic with `type`.
  void Push(KyrVqTopology* first, KyrVqTopology* second, KyrCompareDiagnosticOutcome type);
  /// In diagnosis mode, sets the difference kind of the running diagnostic.
  void SetType(KyrCompareDiagnosticOutcome type);
  /// In diagnosis mode, switches writing off on the context and the running diagnostic and
  /// answers whether it was on; outside it answers false.
  bool SuspendWriting();
  /// Switches writing back on when `wasOn`.
  void ResumeWriting(bool wasOn);

  // Settings and flags.
  bool IsDiagnosisMode() const { return diagnosisMode_; }
  bool GetCheckOrder() const { return checkOrder_; }
  bool GetCompareGeometries() const { return compareGeometries_; }
  bool GetCompareLyingOns() const { return compareLyingOns_; }
  bool GetIgnoreUselessPoints() const { return ignoreUselessPoints_; }
  bool GetAllowReplacementByBiggerGeometry() const { return allowBigger_; }
  /// The point filter, null when none.
  KyrAdaptiveHashTable* GetPointFilter() const { return pointFilter_; }
  /// Raises the failure flag (data missing during a comparison).
  void RaiseFailure() { failure_ = true; }
  /// Raises the not-implemented flag.
  void RaiseNotImplemented() { notImplemented_ = true; }
  bool HasFailed() const { return failure_; }
  bool HasMetNotImplemented() const { return notImplemented_; }
  /// Enters the pair of macro points found the same point by point.
  void AddMacroPointPair(KyrMacroPoint* first, KyrMacroPoint* second);
  /// The configuration's level for the empty name.
  int16_t GetConfigurationLevel() const { return configurationLevel_; }
  /// The geometry comparison context (owned).
  KyrCompareContext* GetGeometryContext() const { return geometryContext_.get(); }
  /// The geometry operator (owned).
  KyrCompareGeometryOpe* GetGeometryOperator() const { return geometryOperator_; }
  /// The factory.
  KyrGeoFactory* GetFactory() const { return factory_; }

 protected:
  ~KyrCompareTopoContextImp() override;

 private:
  /// A set of ordered pairs of pointers that keeps the order in which pairs were entered.
  class PairTable {
   public:
    explicit PairTable(int size) { pairs_.reserve(static_cast<std::size_t>(size)); }
    bool Contains(const void* first, const void* second) const {
      return set_.count(Key(first, second)) != 0;
    }
    void Add(const void* first, const void* second) {
      if (set_.insert(Key(first, second)).second) pairs_.emplace_back(first, second);
    }
    void Clear() {
      set_.clear();
      pairs_.clear();
    }
    const std::vector<std::pair<const void*, const void*>>& Pairs() const { return pairs_; }

   private:
    struct Hash {
      std::size_t operator()(const std::pair<const void*, const void*>& key) const {
        return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
      }
    };
    static std::pair<const void*, const void*> Key(const void* a, const void* b) { return {a, b}; }
    std::unordered_set<std::pair<const void*, const void*>, Hash> set_;
    std::vector<std::pair<const void*, const void*>> pairs_;
  };

  /// Empties both caches when `value` differs from `setting`, then stores it.
  void ChangeSetting(bool& setting, bool value);
  void ClearCaches();

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  std::unique_ptr<KyrCompareContext> geometryContext_;
  KyrCompareGeometryOpe* geometryOperator_ = nullptr;
  std::unique_ptr<PairTable> sameCache_;
  std::unique_ptr<PairTable> differentCache_;
  bool compareGeometries_ = true;
  bool checkOrder_ = false;
  bool ignoreUselessPoints_ = false;
  bool allowBigger_ = false;
  bool compareLyingOns_ = false;
  bool notImplemented_ = false;
  bool failure_ = false;
  std::unique_ptr<PairTable> macroPointPairs_;
  int16_t configurationLevel_ = -1;
  KyrCompareDiagnostic* current_ = nullptr;
  bool writingEnabled_ = true;
  bool diagnosisMode_ = false;
  std::vector<KyrCompareDiagnostic*> diagnostics_;
  KyrCompareDiagnostic running_;
  KyrAdaptiveHashTable* pointFilter_ = nullptr;
  std::vector<std::unique_ptr<KyrAdaptiveHashTable>> ownedTables_;
};
