#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldPatternNavigator;
class KyrCell;
class KyrDeclarativeManifold;
class KyrDomain;
class KyrEdgeHashTable;
class KyrFaceHashTable;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrLiveBody;
class KyrManifold;
class KyrMathStream;
class KyrMathTransformation;
class KyrOrxContainer;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRawColldouble;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrVertexHashTable;
class KyrtfoPersistentContext;

/// Static body services of the face-editing layer: classification of a body by the dimensions
/// of its domains (the low dimension of each non-null domain: 3 lump, 2 shell, 1 wire, 0
/// vertices), counts and comparisons, gathering of cells and domains, and new bodies built from
/// parts of a source body. Null domains are skipped everywhere. Failures of internal data throw
/// the invalid-internal-data error. Never instantiated.
class KyrtfoBodyUtil {
 public:
  KyrtfoBodyUtil() = delete;

  // Classification.
  static bool IsVolumic(KyrBody* body);
  static bool IsVolumic(const KyrListPtrKyrDomain& domains);
  static bool IsSurfacic(KyrBody* body);
  static bool IsLineic(KyrBody* body);
  /// Lowest and highest domain dimensions differ (a body without domains is not mixed).
  static bool IsMixedDimension(KyrBody* body);
  /// Some body is mixed, or two bodies have different single dimensions.
  static bool IsMixedDimension(const KyrListPtrKyrBody& bodies);
  /// More than one domain, the lowest dimension 1 and some domain higher.
  static bool IsMixedDimensionWithLineic(KyrBody* body);
  /// Some lump of the body holds two or more volumes.
  static bool IsNonManifoldVolumic(KyrBody* body);
  /// The body has a non-null domain and every one is a lump or a closed shell.
  static bool IsClosed(KyrBody* body);
  /// The body has no domain (a null body throws the invalid-internal-data error).
  static bool IsEmpty(KyrBody* body);
  /// Whether the faces of `body` touch the faces of the bodies of `others`.
  static bool AreConnected(KyrBody* body, const KyrListPtrKyrBody& others);
  /// Same size and every element of the first found in the second.
  static bool AreSameLists(const KyrListPtrKyrDomain& first, const KyrListPtrKyrDomain& second);
  static bool AreSameLists(const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second);
  /// Whether the scales of the two factories' tolerances are equal within the relative epsilon.
  static bool SameFactoryScale(KyrGeoFactory* first, KyrGeoFactory* second);
  static bool SameFactoryScale(KyrBody* body, KyrGeoFactory* factory);

  // Measures.
  /// The dimension range of the body (-1, -1 without domains).
  static void GetBodyDimensions(KyrBody* body, int& lowest, int& highest);
  /// The range over the domains of all bodies of the list (-1, -1 for an empty list).
  static void GetBodyDimensions(const KyrListPtrKyrBody& bodies, int& lowest, int& highest);
  /// -1 for a null body, 3 for a body without domains, else the lowest domain dimension.
  static short GetBodyLowDimension(KyrBody* body);
  /// counts[d + 1] counts the domains of dimension d (four counters, reset unless `keep`).
  static void GetNbDomainsByDimension(KyrBody* body, KyrRawCollint& counts, bool keep = false);
  static void GetNbDomainsByDimension(const KyrListPtrKyrBody& bodies, KyrRawCollint& counts);
  /// The face count of the body (0 for a null body).
  static int GetNbFaces(KyrBody* body);

  // Gathering (nothing is cleared unless said; null bodies are skipped).
  static void GetAllCells(KyrBody* body, KyrCellHashTable& cells, short dimension);
  static void GetAllDomains(KyrBody* body, KyrListPtrKyrDomain& domains);
  static void GetDomainsFromDimension(KyrBody* body, int dimension, KyrListPtrKyrDomain& domains);
  /// Appends each domain of dimension d (1 to 3) to lists[d]; lists[0] is never filled.
  static void GetDomainsByDimensions(const KyrListPtrKyrBody& bodies, KyrListPtrKyrDomain lists[]);
  static void GetDomainsByDimensions(KyrBody* body, KyrListPtrKyrDomain lists[]);
  static void GetAllEdges(KyrBody* body, KyrEdgeHashTable& edges);
  static void GetAllEdges(KyrBody* body, KyrListPtrKyrEdge& edges);
  static void GetAllEdges(const KyrListPtrKyrBody& bodies, KyrEdgeHashTable& edges);
  static void GetAllFaces(KyrBody* body, KyrFaceHashTable& faces);
  static void GetAllFaces(const KyrListPtrKyrBody& bodies, KyrFaceHashTable& faces);
  /// Replaces `faces` with the faces of the body.
  static void GetAllFaces(KyrBody* body, KyrListPtrKyrFace& faces);
  /// Appends the faces of each body, body after body.
  static void GetAllFaces(const KyrListPtrKyrBody& bodies, KyrListPtrKyrFace& faces);
  static void GetAllVertices(KyrBody* body, KyrVertexHashTable& vertices);
  /// Replaces `faces` with the faces met again in the outer shells of the body's volumes (a
  /// face seen n times is listed n - 1 times).
  static void GetInterfacesFromNonManifoldBody(KyrBody* body, KyrListPtrKyrCell& faces);

  // Building bodies.
  /// A new inactive body in `factory` with one shell per connected group of the kept faces of
  /// each shell of `source` (the faces of `faces`, or those not in it with `complement`).
  static KyrBody* BasicFastExtract(KyrBody& source, KyrGeoFactory& factory,
                                   KyrFaceHashTable& faces, bool complement);
  /// A new body holding one shell of the faces among `cells`, oriented as in their shells of
  /// `source`; edges or vertices in `cells` throw the invalid-internal-data error.
  static KyrBody* CreateBodyByExtract(KyrBody* source, const KyrListPtrKyrCell& cells,
                                      KyrBodyFreezeMode freeze);
  /// A new body of the domains of `source` of `dimension`, the cells it loses reported deleted
  /// in `journal`; null when there is none.
  static KyrBody* CreateBodyExtractFromDimension(KyrBody* source, int dimension,
                                                 KyrOrxJournalList& journal);
  /// A new body of the domains of the persistent body's body whose dimension is not
  /// `dimension`.
  static KyrBody* CreateBodyExtractFromOtherDimensions(KyrPersistentBody* source, int dimension,
                                                       KyrtfoPersistentContext& context,
                                                       KyrOrxJournalList& journal);
  /// A new body (in `factory`, or in the factory of `source` when null) holding every domain of
  /// `source`; null for a null source or one without domains.
  static KyrBody* CreateDuplicatedBody(KyrBody* source, KyrGeoFactory* factory);
  /// One new body per domain of `source` into `result`; with fewer than two domains `result`
  /// holds `source` itself and the answer is 0. Answers the number of bodies made.
  static int ExplodeBodyPerDomain(KyrBody* source, KyrListPtrKyrBody& result);
  /// Appends to `result` one body per volume of `source`, each with a lump of that volume.
  /// Answers 0.
  static int GetMonoVolumeBodyList(KyrBody& source, KyrGeoFactory* factory,
                                   KyrListPtrKyrBody& result);
  /// The body datumised by the platform's datumiser under `transformation` (identity when
  /// null), its journal copied into `journal` when given; null when there is nothing to do or
  /// the datumiser fails.
  static KyrBody* CallBodyDatumiser(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                    KyrBody* body, KyrMathTransformation* transformation,
                                    KyrOrxJournalList* journal);

  // Tag-based records of model objects (KyrtfoBodyUtil_Streams.cpp). An object is written as its
  // persistent tag (0 for none) and read back by looking the tag up in the container; a tag that
  // does not resolve, or resolves to an object of another kind, reads back as null. Readers of
  // object lists append to the caller's list, null entries included.

  /// ULong tag of `body`.
  static void StreamBody(const KyrBody* body, KyrMathStream& stream);
  /// The body of the tag read, or null.
  static KyrBody* UnStreamBody(KyrMathStream& stream, KyrGeoFactory* container);
  /// Long count, then one ULong tag per cell.
  static void StreamCellList(const KyrListPtrKyrCell& cells, KyrOrxStream& stream);
  static void UnStreamCellList(KyrListPtrKyrCell& cells, KyrOrxStream& stream,
                               KyrGeoFactory* container);
  /// The object list of declarative manifolds, cell manifolds or cell-manifold groups.
  static void StreamDeclarativeManifoldList(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                            KyrOrxStream& stream);
  static void StreamCellManifoldList(const KyrListPtrKyrCellManifold& manifolds,
                                     KyrOrxStream& stream);
  static void StreamCellManifoldGroupList(const KyrListPtrKyrCellManifoldGroup& groups,
                                          KyrOrxStream& stream);
  static void UnStreamDeclarativeManifoldList(KyrListPtrKyrDeclarativeManifold& manifolds,
                                              KyrOrxStream& stream, KyrGeoFactory* container);
  static void UnStreamCellManifoldList(KyrListPtrKyrCellManifold& manifolds, KyrOrxStream& stream,
                                       KyrGeoFactory* container);
  static void UnStreamCellManifoldGroupList(KyrListPtrKyrCellManifoldGroup& groups,
                                            KyrOrxStream& stream, KyrGeoFactory* container);
  /// Boolean presence, then the tag of the live body's body; a live body without body raises
  /// the invalid-internal-data error (after the presence).
  static void StreamLiveBody(const KyrLiveBody* liveBody, KyrOrxStream& stream);
  /// The live body of the body read (null when absent, or when the object of the tag is not a
  /// body); a null container reads from the stream's own factories.
  static KyrLiveBody* UnStreamLiveBody(KyrOrxStream& stream, KyrOrxContainer* container);
  /// ULong tag of `cell` (or of a group), 0 for null.
  static void StreamCell(const KyrIOrxObject* cell, KyrOrxStream& stream);
  /// The declarative manifold, or the cell-manifold group, of the tag read; null for 0, a tag not
  /// found or an object of another kind; a null container reads from the stream's factories.
  static KyrDeclarativeManifold* UnStreamDeclarativeManifold(KyrOrxStream& stream,
                                                             KyrOrxContainer* container);
  static KyrCellManifoldGroup* UnStreamCellManifoldGroup(KyrOrxStream& stream,
                                                         KyrOrxContainer* container);
  /// Object lists of bodies and of manifolds (declarative manifolds or groups); the readers
  /// refuse a count the record cannot hold.
  static void StreamBodyList(const KyrListPtrKyrBody& bodies, KyrMathStream& stream);
  static void UnStreamBodyList(KyrListPtrKyrBody& bodies, KyrMathStream& stream,
                               KyrOrxContainer* container);
  static void StreamManifoldList(const KyrListPtrKyrManifold& manifolds, KyrOrxStream& stream);
  static void UnStreamManifoldList(KyrListPtrKyrManifold& manifolds, KyrOrxStream& stream,
                                   KyrGeoFactory* factory);
  /// Long count, then a live-body record per element.
  static void StreamListOfKyrLiveBody(const KyrListPtrKyrLiveBody& liveBodies,
                                      KyrOrxStream& stream);
  /// Empties `liveBodies`, then appends one live body (or null) per element read.
  static void UnStreamListOfKyrLiveBody(KyrListPtrKyrLiveBody& liveBodies, KyrOrxStream& stream,
                                        KyrGeoFactory* container);
  /// Boolean presence, then the journal's record: the topological-data record of the journal
  /// without configuration (KyrTopData::Stream), objects on `factory`.
  static void StreamJournal(const KyrOrxJournalList* journal, KyrOrxStream& stream,
                            KyrGeoFactory* factory);
  /// A new journal (owned by the caller) or null; it gets `configuration` when one is given.
  static KyrOrxJournalList* UnStreamJournal(KyrOrxStream& stream, KyrGeoFactory* factory,
                                            KyrSoftwareConfiguration* configuration);
  /// Boolean presence, then the twelve coefficients (Double): the matrix by rows, then the
  /// translation.
  static void StreamKyrMathTransformation(const KyrMathTransformation* transformation,
                                          KyrOrxStream& stream);
  /// A new transformation (owned by the caller) or null.
  static KyrMathTransformation* UnStreamKyrMathTransformation(KyrOrxStream& stream);

  // Tag-based records of single objects, lists of lists, tables, navigators and values
  // (KyrtfoBodyUtil_ObjectStreams.cpp). Single objects are one ULong tag (0 for null); readers
  // given a null container answer null but still read their fields.

  /// The tag of any object.
  static void StreamKyrIOrxObject(const KyrIOrxObject* object, KyrOrxStream& stream);
  /// The object of the tag read, of whatever kind.
  static KyrIOrxObject* UnStreamKyrIOrxObject(KyrOrxStream& stream, KyrOrxContainer* container);
  /// The cell (vertex, edge, face or volume) of the tag read, or null.
  static KyrCell* UnStreamCell(KyrOrxStream& stream, KyrOrxContainer* container);
  static void StreamDomain(const KyrDomain* domain, KyrOrxStream& stream);
  /// The domain of the tag read, or null.
  static KyrDomain* UnStreamDomain(KyrOrxStream& stream, KyrOrxContainer* container);
  static void StreamManifold(const KyrManifold* manifold, KyrOrxStream& stream);
  /// The manifold of the tag read, or null.
  static KyrManifold* UnStreamManifold(KyrOrxStream& stream, KyrOrxContainer* container);
  static void StreamCellManifold(const KyrCellManifold* manifold, KyrOrxStream& stream);
  /// The cell manifold of the tag read, or null.
  static KyrCellManifold* UnStreamCellManifold(KyrOrxStream& stream, KyrOrxContainer* container);
  static void StreamCellManifoldGroup(const KyrCellManifoldGroup* group, KyrOrxStream& stream);
  static void StreamDeclarativeManifold(const KyrDeclarativeManifold* manifold,
                                        KyrOrxStream& stream);
  /// The object list of domains; the reader appends (null for what is no domain).
  static void StreamDomainList(const KyrListPtrKyrDomain& domains, KyrOrxStream& stream);
  static void UnStreamDomainList(KyrListPtrKyrDomain& domains, KyrOrxStream& stream,
                                 KyrOrxContainer* container);
  /// Long count, then per inner list a Boolean presence and, when present, its object list.
  static void StreamCellListOfList(const KyrListPtrListPOfKyrCell& lists, KyrOrxStream& stream);
  /// Appends a new inner list (owned by the caller) per present entry, null per absent one.
  static void UnStreamCellListOfList(KyrListPtrListPOfKyrCell& lists, KyrOrxStream& stream,
                                     KyrOrxContainer* container);
  /// As the list of lists of cells with a ULong outer count.
  static void StreamListOfBodyList(const KyrListPtrListPOfKyrBody& lists, KyrOrxStream& stream);
  static void UnStreamListOfBodyList(KyrListPtrListPOfKyrBody& lists, KyrOrxStream& stream,
                                     KyrOrxContainer* container);
  /// Long size (0 for a null table), then the tags in the table's order.
  static void StreamCellHashTable(const KyrCellHashTable* cells, KyrOrxStream& stream);
  /// A new table (owned by the caller) of the cells read, null for a count below 1; tags that
  /// are no cell of `container` are left out.
  static KyrCellHashTable* UnStreamCellHashTable(KyrOrxStream& stream, KyrOrxContainer* container);
  /// Long count, then per element a Boolean presence and, when present, the transformation.
  static void StreamListOfKyrMathTransformation(const KyrListPtrKyrMathTransformation& list,
                                                KyrOrxStream& stream);
  /// Empties `list`, then appends a new copy (owned by the caller) or null per element.
  static void UnStreamListOfKyrMathTransformation(KyrListPtrKyrMathTransformation& list,
                                                  KyrOrxStream& stream);
  /// Boolean presence, then the navigator's own record.
  static void StreamKyrCellManifoldPatternNavigator(KyrCellManifoldPatternNavigator* navigator,
                                                    KyrOrxStream& stream,
                                                    KyrOrxContainer* container);
  /// A new navigator (owned by the caller) read from its record, or null when absent.
  static KyrCellManifoldPatternNavigator* UnStreamKyrCellManifoldPatternNavigator(
      KyrOrxStream& stream, KyrOrxContainer* container);
  /// Long count, then the values (Double, Long or Short); the readers empty the list first.
  static void StreamListOfDouble(const KyrRawColldouble& values, KyrOrxStream& stream);
  static void UnStreamListOfDouble(KyrRawColldouble& values, KyrOrxStream& stream);
  static void StreamListOfInt(const KyrRawCollint& values, KyrOrxStream& stream);
  static void UnStreamListOfInt(KyrRawCollint& values, KyrOrxStream& stream);
  static void StreamListOfShort(const KyrListValShort& values, KyrOrxStream& stream);
  static void UnStreamListOfShort(KyrListValShort& values, KyrOrxStream& stream);

  // Persistent bodies (KyrtfoBodyUtil_PersistentBodies.cpp). A persistent body is turned into
  // its body by the infrastructure of the context (or the one given).

  /// The plain queries on the body of `body` (see each for a null or missing body).
  /// Appends nothing for a null persistent body or a missing body.
  static void GetAllDomains(KyrPersistentBody* body, KyrtfoPersistentContext& context,
                            KyrListPtrKyrDomain& domains);
  /// A null persistent body leaves both values untouched; a missing body gives -1, -1.
  static void GetBodyDimensions(KyrPersistentBody* body, KyrtfoPersistentContext& context,
                                int& lowest, int& highest);
  /// 0 for a null persistent body or a missing body.
  static int GetNbDomains(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  /// False for a null persistent body or a missing body.
  static bool IsClosed(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  static bool IsMixedDimension(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  static bool IsVolumic(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  /// The persistent body of the extract of the domains of `dimension` (its journal from
  /// `body`); null when `body` has no body or nothing is extracted.
  static KyrPersistentBody* CreatePersistentBodyExtractFromDimension(
      KyrPersistentBody* body, int dimension, KyrtfoPersistentContext& context);
  /// The same for the domains of the other dimensions; null for a null `body`.
  static KyrPersistentBody* CreatePersistentBodyExtractFromOtherDimensions(
      KyrPersistentBody* body, int dimension, KyrtfoPersistentContext& context);
  /// One persistent body per domain of `body` into `result` (emptied first); with fewer than
  /// two domains `result` holds `body` itself and the answer is 0. Answers the number made.
  static int ExplodePersistentBodyPerDomain(KyrPersistentBody* body, KyrPersistentCellInfra& infra,
                                            KyrListPtrKyrPersistentBody& result);
  /// Replaces `result` by one persistent body per domain of the body of `body`.
  static void GetAllDomainPersistentBodies(KyrPersistentBody* body,
                                           KyrtfoPersistentContext& context,
                                           KyrListPtrKyrPersistentBody& result);
  /// The persistent body of a new body holding one lump of `volume`: 0.
  static int GetMonoVolumePBody(KyrPersistentBody& body, KyrCell& volume,
                                KyrPersistentCellInfra& infra, KyrPersistentBody*& result);
  /// Appends one such persistent body per volume of the body of `body`: 0.
  static int GetMonoVolumePBodyList(KyrPersistentBody& body, KyrPersistentCellInfra& infra,
                                    KyrListPtrKyrPersistentBody& result);
  /// The persistent body of a new body holding one lump of all `volumes`: 0, or 1 with a null
  /// result for an empty list.
  static int GetMultiVolumePBody(KyrPersistentBody& body, KyrListPtrKyrCell& volumes,
                                 KyrPersistentCellInfra& infra, KyrPersistentBody*& result);
  /// The persistent body of the datumised body of `body`, or null.
  static KyrPersistentBody* CallBodyDatumiser(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrPersistentBody* body,
                                              KyrtfoPersistentContext& context,
                                              KyrMathTransformation* transformation,
                                              KyrOrxJournalList* journal, bool createManifolds);

  // Dump and debug colours (KyrtfoBodyUtil_Debug.cpp).
  /// The lines of the topology and declarative-representation counts of `body`.
  static void DumpTopoAndDRep(KyrBody* body, KyrSoftwareConfiguration* configuration,
                              KyrOrxOutput& out);
  /// Gives each non-null cell the debug colour; a volume passes it on to its faces.
  static void PutColorOnCellList(KyrListPtrKyrCell cells, int red, int green, int blue);
  /// Colours the cells of each non-null manifold as PutColorOnCellList does.
  static void PutColorOnDeclManifoldList(KyrListPtrKyrDeclarativeManifold manifolds, int red,
                                         int green, int blue);
  static void PutColorOnDeclarativeManifold(KyrDeclarativeManifold* manifold, int red, int green,
                                            int blue);
};
