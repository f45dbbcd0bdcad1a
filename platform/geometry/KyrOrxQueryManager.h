#pragma once

#include <cstdint>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrSurLimits.h"

class KyrIOrxUnknown;

/// A query walked over the objects of a factory: the model objects hand it down their links
/// (PropagateQuery), asking the manager at each step whether to go on, and tell it what they
/// find. The manager keeps what the walk reached, in the order reached.
///
/// Kinds of query: 0 asks for the useful dependencies (which objects use which), 1 for the
/// useful limits (the part of each curve and surface that the topology uses).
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
/// notifies them.
class KyrOrxQueryManager {
 public:
  /// Kinds of query.
  enum TypeOfQuery { kUsefulDependencies = 0, kUsefulLimits = 1 };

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
  virtual ~KyrOrxQueryManager();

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
  int GetLyingOnMode() const { return lyingOnMode_; }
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
  int kind_;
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
