#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBaseUnknown;
class KyrBody;
class KyrEdge;
class KyrError;
class KyrExtTopOperator;
class KyrExtrapolTool;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxVirtualMetaClass;
class KyrRawCollint;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrWire;

/// The split of a surfacic body (a body of shells of faces) along wires that lie on it: each
/// splitting wire is laid down on the shell, open wires may be prolonged by an extrapolation tool
/// until they reach the border or another wire, the shell is cut along the laid-down and
/// prolonged edges and rebuilt as one shell per piece in a new body. On request the operator
/// also tells, for every result shell, on which side of each wire it lies.
///
/// The work is KyrTopSplitShellByWiresOrx's; callers make one with KyrCreateSplitShellByWires,
/// set its options, run it and take the result (GetResult) and the per-piece answers below.
class KyrTopSplitShellByWires : public KyrTopOperator {
 public:
  ~KyrTopSplitShellByWires() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrTopSplitShellByWires_MetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Null when every body of `bodies` is exactly one wire (or when the configuration's level is
  /// below the proper-error level, or there is no configuration); otherwise a new
  /// KyrTopOpInError "TopOpInInvalidSplittingWire_ERR_6630" ("KyrTopologicalOperators") that
  /// the caller owns.
  static KyrError* CheckSplittingBodies(KyrListPtrKyrBody& bodies,
                                        KyrSoftwareConfiguration* configuration);

  /// The run (the framework's, with the replay saving of the implementation).
  virtual int Run() = 0;

  /// The tool presented by `object` (a KyrExtrapolTool through its base interface; anything
  /// else, or null, sets no tool).
  virtual void SetExtrapolTool(KyrBaseUnknown* object) = 0;
  /// Keeps a copy of `tool` (the tool's own Clone), dropping the one held so far; null: none.
  virtual void SetExtrapolTool(KyrExtrapolTool* tool) = 0;
  /// Appends one body per result shell to `bodies`; with `edgeLists`, one new KyrListPtrKyrEdge
  /// (or null) per shell: the edges the shell creation recorded for it.
  virtual void GetResultBodies(KyrListPtrKyrBody& bodies, KyrListPtrOrxVoidP* edgeLists) = 0;
  /// The splitting bodies that bound `shell` with a non-zero orientation and those
  /// orientations; `onBorder` tells whether the shell's final integer is 1, `index` its index.
  virtual void GetWiresOrientations(KyrShell* shell, KyrListPtrKyrBody& wireBodies,
                                    KyrRawCollint& orientations, unsigned char& onBorder,
                                    int32_t& index) = 0;
  /// For each wire of `wires` (null: the free boundary of the input shell), the number of edges
  /// of `body` along it and a new array of them; the caller deletes the inner and outer arrays.
  virtual void GetEdgesAlongWires(KyrBody* body, KyrListPtrKyrWire& wires, int32_t*& counts,
                                  KyrEdge***& edgeArrays) = 0;
  /// The result shells on which `splittingBody` has the orientation `value`.
  virtual void GetShellsWithOrientation(KyrBody* splittingBody, int32_t value,
                                        KyrListPtrKyrShell& shells) = 0;
  /// The result bodies bounded by `wire`, each with the count and a new array of its edges along
  /// the wire.
  virtual void GetResultBodiesAlongWire(KyrWire* wire, KyrListPtrKyrBody& bodies,
                                        int32_t*& counts, KyrEdge***& edgeArrays) = 0;
  /// The result bodies bounded by every wire, and by (mode 1) or not by (mode 0) the free
  /// boundary of the input shell.
  virtual void GetResultBodiesBoundedByAllWires(KyrListPtrKyrBody& bodies,
                                                unsigned char mode) = 0;
  virtual void SetComputeOrientations(unsigned char compute) = 0;
  virtual void SetStopExtrapolationsAtFirstIntersection(unsigned char stop) = 0;
  virtual void SetComputeShellWireInclusion(unsigned char compute) = 0;
  /// The engine internal error unless the inclusion option is set.
  virtual void CheckShellWireInclusion() = 0;
  /// Fills the empty `journal` from the work journal, corrected for `result`.
  virtual void FillResultJournal(KyrBody* result, KyrOrxJournalList* journal) = 0;
  /// Does nothing.
  virtual void ReservedOperation() = 0;
  /// Writes the orientation table to `out` and answers `out`.
  virtual KyrOrxOutput& DumpOrientationTable(KyrOrxOutput& out) = 0;
  virtual void SetForceCodeSpecialLevel(int32_t level) = 0;
  /// Copies the work journal into `journal` (nothing before a run).
  virtual void AppendWorkJournalTo(KyrOrxJournalList* journal) = 0;
  virtual void SetCheckWiresAreCompletelySplitting(unsigned char check) = 0;
  virtual void SetRemergeMode(int16_t mode) = 0;

 protected:
  /// The public part on `factory` with `data`, freeze mode On; `extension` is the run's.
  KyrTopSplitShellByWires(KyrGeoFactory* factory, const KyrTopData* data,
                          KyrExtTopOperator* extension);
};

/// A new split of `surfacicBody` by the wire bodies of `splittingBodies` on `factory` with
/// `data`. A missing argument is the engine internal error 0x2000d; so is, below the
/// proper-error level, a splitting body that is not exactly one wire.
KyrTopSplitShellByWires* KyrCreateSplitShellByWires(KyrGeoFactory* factory, KyrTopData* data,
                                                    KyrListPtrKyrBody& splittingBodies,
                                                    KyrBody* surfacicBody);
/// The same with the factory, the data and the surfacic body of `tool`, which becomes the
/// operator's extrapolation tool (a copy of it).
KyrTopSplitShellByWires* KyrCreateSplitShellByWires(KyrExtrapolTool* tool,
                                                    KyrListPtrKyrBody& splittingBodies);
