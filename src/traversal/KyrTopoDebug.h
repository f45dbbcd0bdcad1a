#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxCheckupService;
class KyrOrxOutput;
class KyrTopology;
class KyrVqConnectedCells;
class KyrVqTopology;
class KyrVqVertexIter;

/// The hook through which a separate debugging library watches the topology services: the
/// services call its operations at chosen points with what they computed. There is at most one
/// debug object in the process; it is made by the debugging entry that the debugging library
/// registers in the in-process function registry under (kDebugLibrary, kDebugEntry), and stored
/// by that entry in `_Debug`. Without debugging available or without that entry there is none,
/// and the hooks are not called. The object, once stored, is never deleted by this library.
///
/// Process-wide state without a lock: the first search must happen before several threads use
/// the library.
class KyrTopoDebug {
 public:
  /// Lists of connected-cells iterators handed to the grouping hooks.
  using ConnectedCellsList = KyrListPtrOf<KyrVqConnectedCells>;

  /// The library under which the debugging entry is registered.
  static constexpr const char* kDebugLibrary = "KyrOrxDebugTopo";
  /// The name of the debugging entry: a function without argument that stores the debug object
  /// in `_Debug`.
  static constexpr const char* kDebugEntry = "KyrOrxDynamic_DebugTopo";

  /// The debug object of the process, null unless the debugging entry stored one.
  static KyrTopoDebug* _Debug;
  /// 0 until the first search for a debug object, then 1.
  static short _Once;
  /// When set, the hooks of the Debug-named family are not called.
  static unsigned char _TemporaryInactivated;
  /// The temporary inactivation of the hooks (`_TemporaryInactivated`).
  static unsigned char IsTemporaryInactive() { return _TemporaryInactivated; }
  /// Stores `value` as the temporary inactivation of the hooks and answers it.
  static unsigned char SetTemporaryInactive(unsigned char value) {
    _TemporaryInactivated = value;
    return value;
  }

  /// The public body in whose context the upward links of `topology` were last computed; null
  /// for a null topology, one without model object, or one whose links were never computed.
  static KyrBody* GetLastBodyContextForDebugOnly(KyrTopology* topology);
  /// The completion level of `body`, -1 for a null body, one without model body, or a body never
  /// completed.
  static short GetCompletedLevel(KyrBody* body);

  /// Whether a hook may be called now: the debug object exists (searched for on first need).
  static bool IsActive();
  /// Forwards to the debug object's DebugVertexIter when there is one and the hooks are not
  /// temporarily inactivated (src/traversal/KyrVqVertexIter.cpp).
  static void CallDebugVertexIter(KyrVqVertexIter* iterator);
  /// Forwards to the debug object's CheckActivation when there is one (the temporary
  /// inactivation does not stop it).
  static void CallCheckActivation(KyrVqTopology* topology);
  /// Forwards to the debug object's DebugBorderedFaces when there is one and the hooks are not
  /// temporarily inactivated.
  static void CallDebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                                     KyrRawCollint& counts, short mode, long status);
  /// Forwards to the debug object's DebugCreateDomains when there is one and the hooks are not
  /// temporarily inactivated.
  static void CallDebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                     KyrRawCollint& orientations, KyrListPtrKyrTopology& domains);
  /// 1 when a debug object is registered (searched for on first need), else 0.
  static short IsAvailable();

  // The static entries of the hooks, one per hook, for the services of other libraries: each
  // forwards its arguments to the debug object's hook of the same name when there is a debug
  // object. The Debug-named ones also wait while the hooks are temporarily inactivated; the
  // lying-on dumps, the local manifold check, the activation and upward-link checks and the
  // coverage mode do not. (A static member cannot share its name and arguments with the virtual
  // hook it forwards to: each entry is the hook's name after "Call".)
  static void CallDumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out, int& count1, int& count2,
                              int& count3);
  static void CallDumpHiddenSubdOccurences(KyrTopology* topology, KyrOrxOutput& out, int& count);
  static void CallGetCellWithLyingOns(KyrGeoFactory* factory, KyrListPtrKyrCell& cells);
  /// The hook gets copies of the two lists, received by value here.
  static void CallisLocallyManifold(KyrBody* body, int value, unsigned char first,
                                    unsigned char second, KyrListPtrKyrCell cells,
                                    KyrListPtrKyrCell others);
  static void CallCheckUpwardLinks(KyrVqTopology* topology, KyrOrxCheckupService* checkup);
  /// The hook's answer for the mode widened to 16 bits; 0 without a debug object.
  static unsigned char CallSetCoverageMode_KyrVq_UPWARD(unsigned char mode);
  static void CallDebugIsSharingTopology(KyrTopology* topology, KyrTopology* other, int answer,
                                         KyrListPtrKyrTopology& shared);
  static void CallDebugHasInfiniteGeometry(KyrBody* body, int answer);
  static void CallDebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                                     KyrListPtrKyrCell& reached);
  static void CallDebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells,
                                          KyrRawCollint& values, short mode,
                                          KyrListPtrKyrCell& neighbours,
                                          KyrRawCollint& neighbourValues);
  static void CallDebugCellNeighbours(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                                      long status);
  static void CallDebugSelectEdgesFromFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                            KyrListPtrKyrCell& edges);
  static void CallDebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells,
                                        KyrListPtrKyrCell& others, KyrListPtrKyrCell& vertices);
  static void CallDebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                         KyrListPtrKyrCell& others);
  static void CallDebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells,
                                   KyrListPtrKyrCell& others, KyrListPtrKyrCell& edges,
                                   KyrRawCollint& values, KyrRawCollint& otherValues);
  static void CallDebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                  ConnectedCellsList& groups);
  static void CallDebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                      ConnectedCellsList& groups);
  static void CallDebugCommonCells(ConnectedCellsList& groups, ConnectedCellsList& others);
  static void CallDebugSelectBoundary(KyrVqConnectedCells* cells, ConnectedCellsList& groups);
  static void CallDebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                           KyrRawCollint& orientations);

  /// The debug object's dynamic flag `name` when there is a debug object, else null.
  static const char* CallGetDynamicFlag(const char* name);
  /// Forwards to the debug object's Command when there is one.
  static void CallCommand(const char* command, KyrListPtrKyrBody* bodies);

  // The hooks, called by the services with what they computed.
  /// Lying-on links of `factory`, written to `out`, with three counters.
  virtual void DumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out, int& count1, int& count2,
                           int& count3) = 0;
  /// Hidden engine occurrences under `topology`, written to `out`, counted in `count`.
  virtual void DumpHiddenSubdOccurences(KyrTopology* topology, KyrOrxOutput& out, int& count) = 0;
  /// Cells of `factory` that carry lying-on links.
  virtual void GetCellWithLyingOns(KyrGeoFactory* factory, KyrListPtrKyrCell& cells) = 0;
  /// A local manifold check of `body` with its value, two switches and two lists of cells (copies
  /// of the caller's); nothing by default (KyrTopoDebug_isLocallyManifold.cpp).
  virtual void isLocallyManifold(KyrBody* body, int value, unsigned char first,
                                 unsigned char second, KyrListPtrKyrCell cells,
                                 KyrListPtrKyrCell others);
  /// The activation of `topology` as a body context.
  virtual void CheckActivation(KyrVqTopology* topology) = 0;
  /// The upward links of `topology`, checked through `checkup`.
  virtual void CheckUpwardLinks(KyrVqTopology* topology, KyrOrxCheckupService* checkup) = 0;
  /// Switches the coverage mode of the upward-link computation; answers the debug object's
  /// verdict.
  virtual unsigned char SetCoverageMode_KyrVq_UPWARD(short mode) = 0;
  /// A radial vertex iterator once set up.
  virtual void DebugVertexIter(KyrVqVertexIter* iterator) = 0;
  /// The answer of a sharing test between two topologies, with the shared ones.
  virtual void DebugIsSharingTopology(KyrTopology* topology, KyrTopology* other, int answer,
                                      KyrListPtrKyrTopology& shared) = 0;
  /// The answer of the infinite-geometry test of `body`.
  virtual void DebugHasInfiniteGeometry(KyrBody* body, int answer) = 0;
  /// A face propagation: the start faces and the faces reached.
  virtual void DebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                                  KyrListPtrKyrCell& reached) = 0;
  /// The neighbours found for cells of `body`.
  virtual void DebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells,
                                       KyrRawCollint& values, short mode,
                                       KyrListPtrKyrCell& neighbours,
                                       KyrRawCollint& neighbourValues) = 0;
  /// The faces bordered by `cell` in `body`, with their counts and the status of the query.
  virtual void DebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                                  KyrRawCollint& counts, short mode, long status) = 0;
  /// The neighbours of `cell` in `body`, with the status of the query.
  virtual void DebugCellNeighbours(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                                   long status) = 0;
  /// The edges selected from `faces`.
  virtual void DebugSelectEdgesFromFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                         KyrListPtrKyrCell& edges) = 0;
  /// The internal vertices found from two lists of cells.
  virtual void DebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells,
                                     KyrListPtrKyrCell& others, KyrListPtrKyrCell& vertices) = 0;
  /// The common-edges query before its work.
  virtual void DebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                      KyrListPtrKyrCell& others) = 0;
  /// The common-edges query with its answer.
  virtual void DebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                                KyrListPtrKyrCell& edges, KyrRawCollint& values,
                                KyrRawCollint& otherValues) = 0;
  /// A grouping of cells of `body` into connected sets.
  virtual void DebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                               ConnectedCellsList& groups) = 0;
  /// The same for many cells.
  virtual void DebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                   ConnectedCellsList& groups) = 0;
  /// The common cells of two lists of connected sets.
  virtual void DebugCommonCells(ConnectedCellsList& groups, ConnectedCellsList& others) = 0;
  /// The boundary selected from a connected set.
  virtual void DebugSelectBoundary(KyrVqConnectedCells* cells, ConnectedCellsList& groups) = 0;
  /// The creation of domains from oriented cells, before its work.
  virtual void DebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                        KyrRawCollint& orientations) = 0;
  /// The creation of domains from oriented cells, with the domains made.
  virtual void DebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                  KyrRawCollint& orientations, KyrListPtrKyrTopology& domains) = 0;
  /// The value of the tool's dynamic flag `name`, null when the flag is not set. None by
  /// default.
  virtual const char* GetDynamicFlag(const char* name);
  /// Runs the tool's command `command` on `bodies` (may be null). Nothing by default.
  virtual void Command(const char* command, KyrListPtrKyrBody* bodies);

 protected:
  KyrTopoDebug() = default;
  KyrTopoDebug(const KyrTopoDebug&) = default;
  KyrTopoDebug& operator=(const KyrTopoDebug&) = default;
  virtual ~KyrTopoDebug() = default;

  /// The debug object, searched for at the first call only: when the platform reports debugging
  /// available, the registered debugging entry is called once, without argument. Null when none.
  static KyrTopoDebug* GetDebugOnly();
};
