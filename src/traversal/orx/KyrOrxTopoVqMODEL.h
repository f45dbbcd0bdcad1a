#pragma once

#include <cstdint>

#include "KyrIOrxContainer.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopo.h"

class KyrBody;
class KyrBodiesMapping;
class KyrBodyDatumiser;
class KyrCanonicalGeometry;
class KyrCell;
class KyrEdge;
class KyrEdgeCurveTransientExtrapolManager;
class KyrDomain;
class KyrGeoFactory;
class KyrHashTabKyrOrxDbgPoseSur;
class KyrTopGeometricalMapping;
class KyrIOrxObject;
class KyrJournalMatcher;
class KyrJournalsMapping;
class KyrMathPoint;
class KyrPoint;
class KyrMultiBodiesMapping;
class KyrOrxContainer;
class KyrOrxGeometryOfFatAble;
class KyrOrxJournal;
class KyrOrxJournalList;
class KyrOrxLimOfParm;
class KyrArrayBoundingEdgeHashTable;
class KyrListDbgPoseSurHashTable;
class KyrEdgeCurve;
class KyrPointOnEdgeCurve;
class KyrEdge;
class KyrSoftwareConfiguration;
class KyrOrxObject;
class KyrOrxObjectConvert;
class KyrOrxObjectHashTable;
class KyrOrxHashTable;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSetOfCrvParams;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopology;
class KyrUnicodeString;
class KyrVertex;
class KyrVqShell;
using KyrGeoFactoryOrx = KyrGeoFactory;

/// The model's part of the topology entry object: the registered topology implementation is an
/// object of a class derived from this one, supplied by another library, which supplies the
/// nineteen operations left pure here. This class creates bodies in a factory (_CreateBody) and
/// holds the model services the platform asks of the topology; its static members are the
/// public entry points to the services of the registered implementation.
///
/// Static members: each takes the registered implementation (KyrOrxTopo::_KyrVq, looked up
/// first with KyrOrxTopo::FindOrxImplement while KyrOrxTopo::_alreadyInitialised is 0). Without
/// one, or when it is not of this class, it answers its neutral value (null; -1 for
/// InsertClosureVertex; SplitEdge does nothing); otherwise it answers the implementation's
/// operation of the same name called with the same arguments. The objects those operations
/// answer (mappings, matchers, queries, datumisers, converters, managers) are the
/// implementation's.
///
/// The root container of this platform is the factory's container (KyrOrxContainer); the event
/// type of the stream and memory passages is the platform's event code (an int).
class KyrOrxTopoVqMODEL : public KyrOrxTopo {
 public:
  /// The table of every edge of `objects` (else of the factory's topology) and its engine
  /// bounding edges; delete it with DeleteArrayBoundingEdgeHashTable.
  static KyrArrayBoundingEdgeHashTable* CreateArrayBoundingEdgeHashTable(
      KyrListPtrKyrIOrxObject* objects, KyrGeoFactoryOrx* factory);
  /// Enters the bounding edges of `object` when it is an edge domain.
  static void CheckForArrayBoundingEdgeHashTable(KyrOrxObject* object,
                                                 KyrArrayBoundingEdgeHashTable* table);
  /// Deletes the arrays of the table and the table; nothing for null.
  static void DeleteArrayBoundingEdgeHashTable(KyrArrayBoundingEdgeHashTable* table);
  /// Cell types the fat-cell detail lines select on.
  static constexpr unsigned int kVertexCellType = 0x8010005;
  static constexpr unsigned int kEdgeCellType = 0x8011005;
  ~KyrOrxTopoVqMODEL() override;

  // KyrOrxTopoVqMODEL_AtExit.cpp
  /// The model's exit clean-up, run once per process (later calls do nothing): ends the
  /// subdivision engine's process-wide objects (KyrSubdSession::CleanForFinalExit, whose engine
  /// internal error passes through), deletes the nick-naming service and the model's two debug
  /// traces "KyrVqCutting" and "CtrlPoseSur" when they exist. Always answers 0.
  static int VqMODELDebugAtExit();

  // Entry points to the registered implementation (KyrOrxTopoVqMODEL.cpp).
  static KyrBodiesMapping* KyrCreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                                  const KyrBody* second, int mode);
  static KyrBodiesMapping* CreateBodiesMapping(const KyrBody* first, const KyrBody* second,
                                               int mode);
  static KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first, const char* journalName,
                                                   const KyrBody* second,
                                                   const KyrOrxJournal* journal, int mode);
  static KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first,
                                                   const KyrOrxJournal* firstJournal,
                                                   const KyrBody* second,
                                                   const KyrOrxJournal* secondJournal,
                                                   KyrOrxOutput& out);
  static KyrJournalsMapping* CreateJournalsMappingMulti(
      const KyrListPtrKyrBody* firsts, const char* journalName, const KyrListPtrKyrBody* seconds,
      const KyrListPtrKyrOrxJournal* journals, const KyrMultiBodiesMapping* mapping, int mode);
  static KyrJournalsMapping* CreateJournalsMappingMulti(const KyrListPtrKyrBody* firsts,
                                                        const KyrListValKyrString* journalNames,
                                                        const KyrListPtrKyrBody* seconds,
                                                        const KyrListPtrKyrOrxJournal* journals,
                                                        const KyrMultiBodiesMapping* mapping,
                                                        int mode);
  static KyrJournalMatcher* CreateJournalMatcher(const char* text, int mode);
  static KyrTopGeometricalMapping* CreateMapping(const KyrTopData& data, KyrGeoFactory* factory,
                                                 unsigned int first, unsigned int second,
                                                 unsigned int third);
  static KyrTopGeometricalMapping* CreateMapping(const KyrTopData& data, KyrBody* body,
                                                 unsigned int first, unsigned int second,
                                                 unsigned int third);
  static KyrTopGeometricalMapping* CreateMapping(const KyrTopData& data,
                                                 const KyrListPtrKyrIOrxUnknown& objects,
                                                 unsigned int first, unsigned int second,
                                                 unsigned int third);
  static KyrOrxQueryManager* CreateQuery(KyrOrxQueryManager::TypeOfQuery type,
                                  KyrSoftwareConfiguration* configuration,
                                  const KyrListPtrKyrIOrxUnknown& objects);
  static KyrEdgeCurveTransientExtrapolManager* CreateEdgeCurveTransientExtrapolManager(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body);
  static KyrBodyDatumiser* CreateDatumiser(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                           const KyrTopData& data,
                                           const KyrListPtrKyrIOrxObject* objects);
  static KyrBodyDatumiser* CreateDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                           const KyrTopData& data,
                                           const KyrListPtrKyrIOrxObject* objects);
  static KyrBodyDatumiser* CreateFactoryDatumiser(KyrGeoFactory* factory, const KyrTopData& data);
  static KyrOrxObjectConvert* CreateOrxObjectConvert(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration);
  /// -1 without implementation.
  static int InsertClosureVertex(KyrGeoFactory* factory, KyrBody* first, KyrBody* second,
                                 KyrBody*& result, const KyrTopData& data);
  /// Nothing done without implementation.
  static void SplitEdge(KyrGeoFactory* factory, KyrBody* body, KyrEdge* edge,
                        const KyrSetOfCrvParams& params, KyrBody*& result, const KyrTopData& data,
                        unsigned char first, KyrVertex** vertices, KyrEdge** edges,
                        unsigned char second);
  static KyrCanonicalGeometry* CreateCanonicalGeometry(KyrTopData* data,
                                                       const KyrListPtrKyrCell& cells,
                                                       unsigned int mode);

  /// The body creation of _CreateBody, which needs no entry object: the library registers it
  /// as the platform factory's body maker (KyrGeoFactory::CreateBody).
  static KyrBody* CreateBodyInFactory(KyrGeoFactoryOrx* factory, int mode, const char* name,
                                      const char* callerText, int callerNumber);
  /// The trace name that _CreateBody gives a body with the activation traces on: `name` when it
  /// is not empty; else, when the monitored measure is on, not suspended and has nested
  /// measures, their names joined with "." within a buffer of kMeasureNamesSize bytes (a name
  /// that does not fit with its separator and the final zero is left out); else `callerText`
  /// when given, or "Body". Then ".#" and `count`. The answer is owned by the caller.
  static KyrUnicodeString* TraceNameOfBody(const char* name, const char* callerText, int count);
  /// Size of the buffer of joined measure names, final zero included.
  static constexpr int kMeasureNamesSize = 1024;

  // Small services (KyrOrxTopoVqMODEL_Services.cpp).
  /// An estimate of the position of `vertex` into `point`: a vertex of this library answers
  /// its KyrVqVertex::EstimateBaryCenter, another vertex the 3D point of its interface's point.
  /// A null vertex, or another vertex without point, is a null report.
  static void EstimateBaryCenter(KyrVertex* vertex, KyrMathPoint& point,
                                 KyrSoftwareConfiguration* configuration);

  // Reordered shells (KyrOrxTopoVqMODEL_ReorderedShell.cpp).
  /// The reordered mark of a shell: the top bit of the shell's object state word.
  static constexpr uint32_t kReorderedShellMark = 0x80000000u;
  /// Whether `shell` carries the reordered mark (its faces are in debug order); false for null.
  static bool IsReorderedShell(const KyrVqShell* shell);
  /// Clears the reordered mark of `shell`, then sets it when `undone` is 0. A null shell is a
  /// null report.
  static void MarkReorderedShell(KyrVqShell* shell, unsigned char undone);
  /// Whether one of the shells of `body` (its domains of dimension 2 located in space) carries
  /// the reordered mark; false for a body that is not an exact topology of this library.
  static unsigned char IsReorderedBody(KyrBody* body);
  /// The stream's model-level writer and reader (installed with the stream's bindings): the
  /// lying-on block (kind 0) and the sharpness block (kind 1) of the registered implementation
  /// when it is of this class, else the blocks of this class.
  static void StreamModelLevelBlock(int kind, KyrOrxContainer* root, KyrOrxObjectHashTable& cells,
                                    KyrOrxStream& stream);
  static void UnStreamModelLevelBlock(int kind, KyrOrxContainer* root, KyrOrxStream& stream,
                                      unsigned int nbCells);

 protected:
  // The factory's collection of lying-on records asks each cell for its links.
  friend KyrHashTabKyrOrxDbgPoseSur* KyrOrxDbgPoseSurGet(KyrGeoFactory* factory);
  // The completion of a frozen topology runs the lying-on check of its factory (_DbgPoseSur).
  friend class KyrVqTopology;
  KyrOrxTopoVqMODEL();
  KyrOrxTopoVqMODEL(const KyrOrxTopoVqMODEL& source);
  KyrOrxTopoVqMODEL& operator=(const KyrOrxTopoVqMODEL& source);

  // KyrOrxTopoVqMODEL_Services.cpp
  /// The implementation object of `domain` (a domain of this library) is no longer touched.
  void ResetTouched(KyrDomain* domain);
  /// The topology container of `factory` takes the cleaner replace mode `mode`; nothing (a
  /// null report) without factory or container.
  static void SetCleanerReplaceMode(KyrGeoFactory* factory, short mode);

  /// Makes a body in `factory` and answers its interface. Mode 1 keeps the new body active,
  /// any other mode inactivates it. With the activation traces on, the body is named
  /// (TraceNameOfBody with `name`, `callerText` and the number of bodies created) and the
  /// traces are told of the creation with `mode`, `callerText` and `callerNumber`. A null
  /// factory, or a body that cannot be allocated or presents no interface, is a null report and
  /// null.
  virtual KyrBody* _CreateBody(KyrGeoFactoryOrx* factory, int mode, const char* name,
                               const char* callerText, int callerNumber);

  // Model services the platform asks of the topology. _CheckActivation (the debug check of all
  // topology), _SetCleanerReplaceModeDefinition (edge domains only), _IsActive, _Activate,
  // _IsOutsideAnySubdSession, _GetCellNumbers and _GetLatestBodyWithMostCells answer; _Remove
  // and _CommonRemove remove a topology (a body removed with its dependencies takes along the
  // cells and domains that no other body of its container holds, each removed on its own so
  // that a journal without configuration is told of each face, edge and vertex as it goes; then
  // the body, its domains and cells let go of what they hold, so that nothing that stays names
  // them) and _RemoveRootContents empties a root container; the traces and _DumpSubdStats do
  // nothing; the others stream, check and dump the lying-on and sharpness data and the
  // simplified supports of fat edges, as their own comments below say.
  virtual void _CheckActivation();
  virtual void _Remove(KyrGeoFactoryOrx* factory, KyrBody* body, const KyrTopData* data);
  virtual void _CommonRemove(KyrGeoFactoryOrx* factory, KyrTopology* topology,
                             KyrIOrxContainer::KyrRemovingDependancies dependencies,
                             KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration);
  // KyrOrxTopoVqMODEL_Useless.cpp: the points of macro points and curves of edge curves no
  // topology uses (with `optimal`, the fat vertices and edges of the useful-dependencies
  // analysis instead); a report of both goes to the trace output. Answers whether either list
  // is filled; false with both empty on an impossible null.
  virtual unsigned char _GetUselessPoecPCurve(KyrGeoFactoryOrx* factory,
                                              KyrListPtrKyrIOrxObject& points,
                                              KyrListPtrKyrIOrxObject& curves,
                                              unsigned char optimal);
  virtual void _DumpFatDetailedDiagnosis(KyrOrxOutput& out, KyrListPtrOf<KyrOrxLimOfParm>& limits);
  virtual void _DumpFatDetailedDiagnosis(KyrOrxOutput& out,
                                         KyrListPtrOf<KyrOrxGeometryOfFatAble>& geometries,
                                         unsigned int mode);
  // KyrOrxTopoVqMODEL_Simplify.cpp: a lighter edge curve for a fat edge, made of its needed
  // support curves, with new end points. With `simulation` given, only whether the edge curve can
  // be simplified (the answer and *simulation), nothing kept. Otherwise true with the new objects
  // kept when the result is new, has new points and turns no needed curve around; false with
  // null outputs and nothing left in the factory. An impossible null answers true with null
  // outputs.
  virtual unsigned char _SimplifyEdgeCurve(KyrSoftwareConfiguration* configuration,
                                           KyrOrxGeometryOfFatAble* fatEdge,
                                           KyrEdgeCurve** newCurve, short* orientation,
                                           unsigned char* resultFlag,
                                           KyrPointOnEdgeCurve** newStart,
                                           KyrPointOnEdgeCurve** newEnd,
                                           unsigned char* pointsFlag,
                                           unsigned char* orientationChanged,
                                           unsigned char* simulation);
  // Moves the edge and the engine's bounding edges from the old edge curve and end points onto
  // the simplified ones.
  // The lying-on records of vertices keyed by support geometry (KyrOrxTopoVqMODEL_DbgPoseSur.cpp):
  // every object of `objects` (else of the factory's topology) of `objectType` checked into a new
  // table; a missing factory or container is an impossible null and gives the empty table.
  static KyrListDbgPoseSurHashTable* CreateListDbgPoseSurHashTable(
      KyrListPtrKyrIOrxObject* objects, KyrGeoFactoryOrx* factory, unsigned int objectType,
      unsigned int geometryType);
  /// Enters a record for each lying-on intersection vertex of `object` (of `objectType`) whose
  /// geometry is of `geometryType`, under that geometry.
  static void CheckForListDbgPoseSurHashTable(KyrOrxObject* object,
                                              KyrListDbgPoseSurHashTable* table,
                                              unsigned int objectType, unsigned int geometryType);
  /// Deletes the records, their lists and the table; nothing for null.
  static void DeleteListDbgPoseSurHashTable(KyrListDbgPoseSurHashTable* table);
  static void UpdateEdgeSimplifiedSupport(KyrOrxGeometryOfFatAble* fatEdge, KyrEdge* edge,
                                          KyrEdgeCurve* newCurve, short orientation,
                                          KyrPointOnEdgeCurve* newStart,
                                          KyrPointOnEdgeCurve* newEnd,
                                          KyrArrayBoundingEdgeHashTable* boundingEdges,
                                          KyrListDbgPoseSurHashTable* lyingOn);
  virtual void _SetCleanerReplaceModeDefinition(KyrOrxObject* object, short mode);
  virtual void _RemoveRootContents(KyrOrxContainer* root, unsigned char mode);
  /// Objects passed between `stream` and memory, from `object` to the end of the container's
  /// ring: each vertex of this model drops its useless points for `eventType`, unless the
  /// stream's reading state skips it.
  virtual void _BetweenStreamAndMemory(KyrOrxContainer* container, KyrOrxObject* object,
                                       KyrOrxStream& stream, int eventType);
  virtual void _CheckLyingOnAfterUnStream(KyrOrxContainer* root, KyrOrxObjectHashTable* objects,
                                          KyrOrxStream& stream);
  virtual void _StreamLyingOnData(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                  KyrOrxStream& stream);
  virtual void _UnStreamLyingOnData(KyrOrxContainer* root, KyrOrxObjectHashTable* objects,
                                    KyrOrxStream& stream, unsigned int nbCells,
                                    unsigned char transaction);
  virtual void _StreamSharpnessData(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                    KyrOrxStream& stream);
  virtual void _UnStreamSharpnessData(KyrOrxContainer* root, KyrOrxObjectHashTable* objects,
                                      KyrOrxHashTable** positions, KyrOrxStream& stream,
                                      unsigned int nbCells, unsigned char transaction);
  virtual int _IsActive(KyrTopology* topology, KyrBody* body);
  virtual short _IsOutsideAnySubdSession();
  /// The life-cycle control of lying-on links (KyrOrxTopoVqMODEL_DbgPoseSur.cpp). With a
  /// container, its control only; without, the control of every container that holds lying-on
  /// links (not being removed), after the trace "CtrlPoseSur" is made or switched on (mode 0),
  /// before it is deleted (another mode). The control of a container in mode 0 takes a new
  /// snapshot of its links and, when a frozen link of the former snapshot whose cells are still
  /// in a factory is missing from it, writes "<** LostPoseSur " and the link for each, then
  /// "<** Exit(66) due to very bad LyingOn links management" to the test-scenario output and
  /// ends the process with 66; another mode drops the container's snapshot.
  virtual void _DbgPoseSur(KyrOrxContainer* container, short mode);
  /// The snapshot of `container`: "Factory # ", its number, " Contains ", the number of links,
  /// " lyingOn Links." and a line end, then " [", the rank on four characters, "] " and each
  /// link, sorted by the tags of their cells. Nothing without container or snapshot.
  virtual void _DumpDbgPoseSur(KyrOrxOutput& out, KyrOrxContainer* container);
  virtual void _GetLyingOnLinks(KyrCell* cell, KyrListPtrKyrOrxDbgPoseSur& links);
  /// Writes the lying-on links of a vertex or an edge and checks each one's definition; answers
  /// their number. `links` (may be null) receives the records, deleted once written; `errors`
  /// and `cells` (may be null) count the bad definitions and the cells dumped.
  virtual unsigned int _DumpLyingOnLinks(KyrCell* cell, KyrOrxOutput& out,
                                         KyrListPtrKyrOrxDbgPoseSur* links, unsigned int* errors,
                                         unsigned int* cells);
  virtual void* _GetStaticSharpnessData(KyrCell* cell, int& count, int& edgeCurveCount,
                                        KyrOrxOutput* out);
  virtual void _DumpStaticSharpnessDataTopo(KyrCell* cell, const char* prefix, KyrOrxOutput& out);
  /// Does nothing.
  virtual void _KyrVqTopology_UpDown_Traces(int first, int second);
  /// Does nothing.
  virtual void _DumpUpDownStats(KyrOrxContainer* container, KyrOrxOutput& out);
  /// Whether the factory's topology container was loaded whole (its SucessullDualLoading);
  /// false after a null report without factory or container.
  virtual unsigned char _FullLoading(KyrGeoFactoryOrx* factory);
  /// The negative-offsets query (type 3) of the registered implementation for `objects`; null
  /// when no implementation is registered.
  virtual KyrOrxQueryManager* _CreateOrxQueryNegativeOffsets(KyrSoftwareConfiguration* configuration,
                                                      KyrListPtrKyrIOrxUnknown& objects);
  /// The useful-limits query for `objects` (KyrCreateOrxQueryUsefulLimits).
  virtual KyrOrxQueryManager* _CreateOrxQueryUsefulLimits(KyrSoftwareConfiguration* configuration,
                                                   KyrListPtrKyrIOrxUnknown& objects);
  /// A vertex of this model drops `point` (null: every useless point) from its macro point for
  /// the event `eventType` (KyrVqVertex::UnlinkUselessGeometry); other topology is ignored, a
  /// null one is a null report.
  virtual void _UnlinkUselessGeometry(KyrTopology* topology, int eventType, KyrPoint* point,
                                      unsigned char mode);
  // An edge domain of this model compacts its definition (true); anything else answers false.
  virtual int _CompactSubd(KyrOrxObject* object);
  // Every edge domain of the factory's topology is compacted, but those that are the context of
  // a lying-on link of a vertex or an edge, each listed once in the trace output. False.
  virtual int _CompactSubd(KyrGeoFactory* factory);
  virtual void _DumpSubdStats(KyrOrxOutput& out, int mode);
  virtual void _GetCellNumbers(KyrTopology* topology, int& nbVertices, int& nbEdges, int& nbFaces,
                               int& nbVolumes);
  virtual KyrBody* _GetLatestBodyWithMostCells(KyrGeoFactoryOrx* factory, unsigned int type,
                                               int& nbVertices, int& nbEdges, int& nbFaces,
                                               int& nbVolumes);
  virtual void _Activate(KyrBody* body);
  virtual int _IsLyingOn(KyrIOrxObject* first, KyrIOrxObject* second);

  // The operations of the registered implementation behind the static members, in the order
  // of those members.
  virtual KyrBodiesMapping* _KyrCreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                                    const KyrBody* second, int mode) = 0;
  virtual KyrBodiesMapping* _CreateBodiesMapping(const KyrBody* first, const KyrBody* second,
                                                 int mode) = 0;
  virtual KyrJournalsMapping* _CreateJournalsMapping(const KyrBody* first, const char* journalName,
                                                     const KyrBody* second,
                                                     const KyrOrxJournal* journal, int mode) = 0;
  virtual KyrJournalsMapping* _CreateJournalsMapping(const KyrBody* first,
                                                     const KyrOrxJournal* firstJournal,
                                                     const KyrBody* second,
                                                     const KyrOrxJournal* secondJournal,
                                                     KyrOrxOutput& out) = 0;
  virtual KyrJournalsMapping* _CreateJournalsMappingMulti(
      const KyrListPtrKyrBody* firsts, const char* journalName, const KyrListPtrKyrBody* seconds,
      const KyrListPtrKyrOrxJournal* journals, const KyrMultiBodiesMapping* mapping, int mode) = 0;
  virtual KyrJournalsMapping* _CreateJournalsMappingMulti(const KyrListPtrKyrBody* firsts,
                                                          const KyrListValKyrString* journalNames,
                                                          const KyrListPtrKyrBody* seconds,
                                                          const KyrListPtrKyrOrxJournal* journals,
                                                          const KyrMultiBodiesMapping* mapping,
                                                          int mode) = 0;
  virtual KyrJournalMatcher* _CreateJournalMatcher(const char* text, int mode) = 0;
  virtual KyrTopGeometricalMapping* _CreateMapping(const KyrTopData& data, KyrGeoFactory* factory,
                                                   unsigned int first, unsigned int second,
                                                   unsigned int third) = 0;
  virtual KyrTopGeometricalMapping* _CreateMapping(const KyrTopData& data, KyrBody* body,
                                                   unsigned int first, unsigned int second,
                                                   unsigned int third) = 0;
  virtual KyrTopGeometricalMapping* _CreateMapping(const KyrTopData& data,
                                                   const KyrListPtrKyrIOrxUnknown& objects,
                                                   unsigned int first, unsigned int second,
                                                   unsigned int third) = 0;
  virtual KyrOrxQueryManager* _CreateQuery(KyrOrxQueryManager::TypeOfQuery type,
                                    KyrSoftwareConfiguration* configuration,
                                    const KyrListPtrKyrIOrxUnknown& objects) = 0;
  virtual KyrEdgeCurveTransientExtrapolManager* _CreateEdgeCurveTransientExtrapolManager(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body) = 0;
  virtual KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory* factory,
                                             const KyrListPtrKyrBody& bodies,
                                             const KyrTopData& data,
                                             const KyrListPtrKyrIOrxObject* objects) = 0;
  virtual KyrBodyDatumiser* _CreateDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                             const KyrTopData& data,
                                             const KyrListPtrKyrIOrxObject* objects) = 0;
  virtual KyrBodyDatumiser* _CreateFactoryDatumiser(KyrGeoFactory* factory,
                                                    const KyrTopData& data) = 0;
  virtual KyrOrxObjectConvert* _CreateOrxObjectConvert(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration) = 0;
  virtual int _InsertClosureVertex(KyrGeoFactory* factory, KyrBody* first, KyrBody* second,
                                   KyrBody*& result, const KyrTopData& data) = 0;
  virtual void _SplitEdge(KyrGeoFactory* factory, KyrBody* body, KyrEdge* edge,
                          const KyrSetOfCrvParams& params, KyrBody*& result, const KyrTopData& data,
                          unsigned char first, KyrVertex** vertices, KyrEdge** edges,
                          unsigned char second) = 0;
  virtual KyrCanonicalGeometry* _CreateCanonicalGeometry(KyrTopData* data,
                                                         const KyrListPtrKyrCell& cells,
                                                         unsigned int mode) = 0;
};

// The entry points also exported as free functions; each is the static member it names.
/// KyrOrxTopoVqMODEL::CreateJournalMatcher.
KyrJournalMatcher* CreateJournalMatcher(const char* text, int mode);
/// KyrOrxTopoVqMODEL::CreateEdgeCurveTransientExtrapolManager.
KyrEdgeCurveTransientExtrapolManager* KyrCreateEdgeCurveTransientExtrapolManager(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body);
/// KyrOrxTopoVqMODEL::CreateDatumiser, list and body forms.
KyrBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrIOrxObject* objects);
KyrBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrIOrxObject* objects);
/// KyrOrxTopoVqMODEL::CreateFactoryDatumiser.
KyrBodyDatumiser* KyrCreateFactoryDatumiser(KyrGeoFactory* factory, const KyrTopData& data);
/// KyrOrxTopoVqMODEL::CreateOrxObjectConvert.
KyrOrxObjectConvert* KyrCreateOrxObjectConvert(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration);
/// KyrOrxTopoVqMODEL::SplitEdge.
void KyrTopSplitEdge(KyrGeoFactory* factory, KyrBody* body, KyrEdge* edge,
                     const KyrSetOfCrvParams& params, KyrBody*& result, const KyrTopData& data,
                     unsigned char first, KyrVertex** vertices, KyrEdge** edges,
                     unsigned char second);
/// KyrOrxTopoVqMODEL::CreateCanonicalGeometry.
KyrCanonicalGeometry* KyrCreateCanonicalGeometry(KyrTopData* data, const KyrListPtrKyrCell& cells,
                                                 unsigned int mode);
