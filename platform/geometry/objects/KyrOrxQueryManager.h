#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrSurLimits.h"

class KyrIOrxUnknown;
class KyrOrxExtrapolated;
class KyrOrxGeometryOfFatAble;
class KyrSoftwareConfiguration;

/// A query walked over the objects of a factory: the model objects hand it down their links
/// (PropagateQuery), asking the manager at each step whether to go on, and tell it what they
/// find. The manager keeps what the walk reached, in the order reached.
///
/// Kinds of query: 0 asks for the useful dependencies (which objects use which), 1 for the
/// useful limits (the part of each curve and surface that the topology uses), 2 for the
/// un-extrapolation and 3 for the negative offsets (both walk as a limits query would not: they
/// only record what they reach).
///
/// A query made on start objects is run (Run): each start object is admitted and hands the
/// query down its links. Topologies do it through the propagation that the topology library
/// installs (SetTopologyPropagation); other objects are only reached. A dependencies query then
/// sorts the vertices and edges it reached into fat and excluded objects (see Run). Complete
/// ends the query after its run.
///
/// Admission: this base admits a step to an object the first time only, so that shared objects
/// are walked once; an object reached with limits is admitted each time its limits are given
/// (the limits are recorded each time). Subclasses refine the tests by overriding the Accept
/// members.
///
/// Flags (all off by default, set by the maker of the query): surface limits (a loop hands its
/// surface the limits of its box on that surface), widening (those limits grow by a margin), curve
/// limits done (the curves on surface already know their limits: the loops do not give them),
/// boxes (the faces compute their bounding boxes on the way).
/// The lying-on mode: 1 records the dependencies of lying-on objects, any other value only
/// notifies them; a forced lying-on analysis makes the walk see mode 1.
class KyrOrxQueryManager {
 public:
  /// Kinds of query.
  enum TypeOfQuery {
    kUsefulDependencies = 0,
    kUsefulLimits = 1,
    kUnExtrapolate = 2,
    kNegativeOffsets = 3
  };
  /// How a topology hands a query down its links: answers false for an object that is not a
  /// topology of the installing library (the query then only reaches it).
  using TopologyPropagation = bool (*)(KyrIOrxUnknown* object, KyrOrxQueryManager& manager);

  /// One recorded dependency: `from` uses `to`, with a kind and a flag (or a code for a pair).
  struct Dependency {
    KyrIOrxUnknown* from;
    KyrIOrxUnknown* to;
    int kind;
    int flag;
  };
  /// One limits record: the object and its limits (only one of the two kinds is set).
  struct LimitsRecord {
    KyrIOrxUnknown* object;
    bool onSurface;
    KyrSurLimits surface;
    KyrCrvLimits curve;
  };

  /// A query of `kind`.
  explicit KyrOrxQueryManager(TypeOfQuery kind);
  /// A query of `kind` over `objects` (null entries are skipped by the run), under
  /// `configuration` (may be null; a reference is held while the query lives).
  KyrOrxQueryManager(TypeOfQuery kind, KyrSoftwareConfiguration* configuration,
                     const KyrListPtrKyrIOrxUnknown& objects);
  /// Deletes the fat and excluded objects; releases the configuration.
  virtual ~KyrOrxQueryManager();
  KyrOrxQueryManager(const KyrOrxQueryManager&) = delete;
  KyrOrxQueryManager& operator=(const KyrOrxQueryManager&) = delete;

  /// Installs the topology propagation (null removes it); answers the former one.
  static TopologyPropagation SetTopologyPropagation(TopologyPropagation propagation);

  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  const std::vector<KyrIOrxUnknown*>& GetStartObjects() const { return start_; }
  /// The extrapolation record handed to the query (not owned; null when none was).
  void SetExtrapolationRecord(KyrOrxExtrapolated* record) { record_ = record; }
  KyrOrxExtrapolated* GetExtrapolationRecord() const { return record_; }

  /// Runs the query: forgets what an earlier run recorded, then admits each start object in
  /// order (AcceptPropagation from null) and, when admitted, propagates the query from it. A
  /// dependencies query then analyses the reached vertices and edges:
  /// - a vertex whose point is a macro point, and an edge whose edge curve has members, has
  ///   supports (the macro point's points; the edge curve's members, a member that is itself an
  ///   edge curve standing as null: a multi-level edge curve); its needed supports are those that
  ///   a dependency recorded from the cell points at, and an edge's reference curve (it places
  ///   the edge in space);
  /// - it is fat when a support is null or not needed;
  /// - a fat cell is excluded instead when it was notified as lying on (reason "Pose sur"), or
  ///   when no dependency of it on a support was recorded: an edge used by no face (reason
  ///   "Edge dans Wire"), a vertex that no edge ends on (reason "Vertex isole").
  virtual void Run();
  /// Ends the query after its run (the operation that its users call once the results are
  /// read): marks it complete.
  virtual void Complete();
  bool IsRun() const { return run_; }
  bool IsComplete() const { return complete_; }
  /// The results of a dependencies query, owned by the query (empty for the other kinds).
  const KyrListPtrOf<KyrOrxGeometryOfFatAble>& GetFatObjects() const { return fat_; }
  const KyrListPtrOf<KyrOrxGeometryOfFatAble>& GetExcludedObjects() const { return excluded_; }

  /// The kind of query (0 or 1).
  int GetRequestKind() const { return kind_; }

  bool HasSurfaceLimitsFlag() const { return surfaceLimits_; }
  void SetSurfaceLimitsFlag(bool on) { surfaceLimits_ = on; }
  bool HasWideningFlag() const { return widening_; }
  void SetWideningFlag(bool on) { widening_ = on; }
  bool HasCurveLimitsFlag() const { return curveLimits_; }
  void SetCurveLimitsFlag(bool on) { curveLimits_ = on; }
  /// Boxes: a limits query that also asks the faces to compute their bounding boxes.
  bool HasBoxesFlag() const { return boxes_; }
  void SetBoxesFlag(bool on) { boxes_ = on; }
  int GetLyingOnMode() const { return forceLyingOn_ ? 1 : lyingOnMode_; }
  void SetLyingOnMode(int mode) { lyingOnMode_ = mode; }
  /// Asks the walk to analyse the lying-on links even outside lying-on mode 1.
  void ForceLyingOnAnalysis(bool on) { forceLyingOn_ = on; }
  bool IsLyingOnAnalysisForced() const { return forceLyingOn_; }

  /// Whether the walk goes on from `from` to `to`: true the first time `to` is met (it is then
  /// recorded as reached), false afterwards and for a null `to`.
  virtual bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to);
  /// Whether `object` is walked with the surface `limits`: records the limits and answers true
  /// for a non-null object.
  virtual bool AcceptLimits(KyrIOrxUnknown* object, const KyrSurLimits& limits);
  /// The same with curve limits.
  virtual bool AcceptLimits(KyrIOrxUnknown* object, const KyrCrvLimits& limits);
  /// Records that `from` uses `to` (kind and flag as the caller gives them).
  virtual void AddDependency(KyrIOrxUnknown* from, KyrIOrxUnknown* to, int kind, int flag);
  /// Records the pair (`first`, `second`) under `code` (an edge and its curve on a surface: 1).
  void AddPair(KyrIOrxUnknown* first, KyrIOrxUnknown* second, int code) {
    AddDependency(first, second, code, 0);
  }
  /// Tells the query that `object` carries lying-on links.
  virtual void NotifyLyingOn(KyrIOrxUnknown* object);

  /// What the walk recorded.
  const std::vector<KyrIOrxUnknown*>& GetReached() const { return reached_; }
  const std::vector<Dependency>& GetDependencies() const { return dependencies_; }
  const std::vector<LimitsRecord>& GetLimits() const { return limits_; }
  const std::vector<KyrIOrxUnknown*>& GetLyingOnNotifications() const { return lyingOn_; }
  /// Whether `object` was reached.
  bool WasReached(const KyrIOrxUnknown* object) const;

 private:
  void AnalyseFatCells();
  void ClearResults();

  int kind_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrIOrxUnknown*> start_;
  KyrOrxExtrapolated* record_ = nullptr;
  bool run_ = false;
  bool complete_ = false;
  KyrListPtrOf<KyrOrxGeometryOfFatAble> fat_;
  KyrListPtrOf<KyrOrxGeometryOfFatAble> excluded_;
  bool surfaceLimits_ = false;
  bool widening_ = false;
  bool curveLimits_ = false;
  bool boxes_ = false;
  bool forceLyingOn_ = false;
  int lyingOnMode_ = 0;
  std::vector<KyrIOrxUnknown*> reached_;
  std::vector<Dependency> dependencies_;
  std::vector<LimitsRecord> limits_;
  std::vector<KyrIOrxUnknown*> lyingOn_;
};

/// Developer dumps of the platform's geometric objects.
namespace Kyrorxdev {
/// Writes `query` to `out`: its kind, the dump mode, whether it was run and completed, the
/// numbers of start objects, reached objects, dependencies, limits records, lying-on
/// notifications, fat and excluded objects, then one line per reached object (class name and
/// persistent tag). A null query writes one line saying so.
void DumpQueryManager(const KyrOrxQueryManager* query, int mode, std::ostream& out);
}  // namespace Kyrorxdev
