#pragma once

#include "KyrBaseUnknown.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrListTypes.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrCompareTopoContextImp;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopology;

/// The comparison context: decides whether two objects (two bodies, two cells, two domains, two
/// geometries) are the same, that is of equal content within the factory's resolution, not the
/// same object. The model classes compare their own data and ask the context for the objects
/// below them; the context caches the pairs it has decided, so one context serves a series of
/// comparisons and later comparisons of decided pairs are answered from its caches.
///
/// Objects are given as their public interfaces (topologies and geometries alike).
///
/// Reference counted (Create gives one reference); every operation is implemented by
/// KyrCompareTopoContextImp.
class KyrCompareTopoContext : public KyrBaseUnknown {
 public:
  /// A new context (one reference) comparing objects of `factory` under `configuration`. A
  /// missing factory or configuration is a null report and answers null.
  static KyrCompareTopoContext* Create(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration);

  /// A new table (the caller deletes it) of the pairs found the same, each entered both ways (a
  /// to b and b to a): with `withGeometries` the geometries found the same (and, when useless
  /// points are ignored, the macro points found the same point by point); with `withTopologies`
  /// the public interfaces of the topologies found the same. Raises the engine's internal error
  /// 0x2000d without geometry context.
  virtual HashTableAssocList* CreateSameObjectsAssocList(bool withTopologies,
                                                         bool withGeometries) = 0;
  /// Writes a line feed, then each diagnostic of the edge differences followed by a line feed;
  /// answers `out`. Outside diagnosis mode raises the engine's internal error 0x2000d.
  virtual KyrOrxOutput& DumpDiagnostics(KyrOrxOutput& out) = 0;
  /// Compares `first` and `second` (Compare_Kernel; see there).
  virtual KyrCompareTopologyOutcome Compare(KyrIOrxObject* first, KyrIOrxObject* second) = 0;
  /// The comparison itself: Same for one object twice, Error with a null object, Different for a
  /// topology against a geometry, the verdict of the model's rules for two topologies and of the
  /// geometry comparison for two geometries. Platform errors raised during the walk are caught
  /// and give Error; data missing during the walk gives Error; a rule that is not implemented
  /// gives NotImplemented.
  virtual KyrCompareTopologyOutcome Compare_Kernel(KyrIOrxObject* first, KyrIOrxObject* second) = 0;
  /// Whether distinct geometries are compared (on at creation); off, they answer Unknown.
  virtual void SetCompareGeometries(bool on) = 0;
  /// Whether domains and faces must correspond position by position (off at creation).
  virtual void SetCheckOrder(bool on) = 0;
  /// Whether a second geometry bigger than the first and holding it counts as the same (off).
  virtual void SetAllowReplacementByBiggerGeometry(bool on) = 0;
  /// Whether edges and vertices also compare their lying-on occurrences (off).
  virtual void SetCompareLyingOns(bool on) = 0;
  /// Whether the macro points of vertices are compared point by point, leaving out the points
  /// that take no part (off).
  virtual void SetIgnoreUselessPoints(bool on) = 0;
  /// The points that take part come from the geometries below `topology` (null: nothing).
  virtual void SetPointFilter(KyrTopology* topology) = 0;
  /// The points that take part come from the geometries below `topologies`.
  virtual void SetPointFilter(const KyrListPtrKyrTopology& topologies) = 0;
  /// The points that take part are those of `points` (not owned; null: no filter).
  virtual void SetPointFilter(KyrAdaptiveHashTable* points) = 0;
  /// Whether the differences are explained by diagnostics (off).
  virtual void SetDiagnosisMode(bool on) = 0;
  /// The implementation object itself.
  virtual KyrCompareTopoContextImp* CastToImp() = 0;

 protected:
  KyrCompareTopoContext() = default;
  ~KyrCompareTopoContext() override;
};
