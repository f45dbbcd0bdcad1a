#pragma once

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrTopology.h"

class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrGeometry;
class KyrIOrxSmartBodyDuplicator;
class KyrLoop;
class KyrLump;
class KyrMathAdvancedBox;
class KyrMathTransformation;
class KyrMathVector;
class KyrOrxJournalList;
class KyrOrxObject;
class KyrOrxQueryManager;
class KyrRawCollKyrLONG32;
class KyrShell;
class KyrSmartBodyDuplicator;
class KyrSurface;
class KyrTopData;
class KyrTransfoManager;
class KyrVertex;
class KyrVertexInFace;
class KyrVertexInVolume;
class KyrVolume;
class KyrWire;

/// Public interface of a body: a set of domains (lumps, shells, wires) made of cells, living in a
/// geometry factory. The library presents it on each of its bodies through the body's tie; every
/// operation below is the body's own, and its behaviour, arguments and failures are those of the
/// implementation's member of the same name (src/model/body/KyrVqBody.h and its bases).
///
/// The top objects that the incidence queries answer (bodies and cells) are given as topology
/// interfaces.
class KyrBody : public KyrTopology {
 public:
  /// The kind of an edge propagation; the propagation operator gives meaning to 0, 1 and 2.
  enum KyrPropagationTypePr3 : int {};
  /// The kind of a face propagation by reflect line.
  enum KyrReflectPropagationType : int {};

  /// Meta object of the interface (parent: KyrTopology).
  static const KyrMetaClass* MetaObject();

  // Boxes and transformations.
  /// The bounding box of the body, computed from an empty box.
  virtual KyrMathBox GetBoundingBox() = 0;
  /// The bounding box of the body into `box`.
  virtual void GetBoundingBox(KyrMathBox& box) = 0;
  /// The advanced box of `box`'s type: -1 when the type is not available, else 0 with the box.
  virtual int GetAdvancedBoundingBox(KyrMathAdvancedBox& box) = 0;
  /// Whether advanced boxes of `type` can be made.
  virtual bool IsAdvancedBoundingBoxTypeAvailable(int type) = 0;
  /// Moves the body in place through the transformation manager.
  virtual void Move3D(KyrTransfoManager& manager) = 0;
  /// A transformed copy of the body made through the transformation manager: the copy's public
  /// interface, null when the copy failed.
  virtual KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) = 0;
  /// Whether bodies are compared deeply for confusion (true).
  virtual bool IsDeepConfused() = 0;
  /// Not provided by bodies: throws the model internal error 0x20001.
  virtual void ApplyTransformation(const KyrMathTransformation& transformation) = 0;

  // Generic queries.
  /// A new table of the cells of `dimension` below the body (-1: all); the caller deletes it.
  virtual KyrCellHashTable* GetAllCells(short dimension) = 0;
  /// The same cells into `cells`, emptied first.
  virtual void GetAllCells(KyrListPtrKyrCell& cells, short dimension) = 0;
  /// The numbers of vertices, edges, faces and volumes below the body (each may be null).
  virtual void GetCellNumbers(int* nbVertices, int* nbEdges, int* nbFaces, int* nbVolumes) = 0;
  /// Whether the body lies below `container` (or below `body`).
  virtual unsigned char IsInside(KyrBody* body, KyrTopology* container,
                                 unsigned char computeInverseLinks) = 0;
  /// Whether the body carries the touched flag.
  virtual unsigned char IsTouched() = 0;
  /// Marks the body touched in `body`.
  virtual void Touch(KyrBody* body) = 0;
  /// The domains below of dimension `lowDimension` and high dimension `highDimension`.
  virtual void GetAllDomains(short lowDimension, short highDimension,
                             KyrListPtrKyrDomain& domains) = 0;
  /// Propagates a query of `caller` through the query manager.
  virtual void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) = 0;

  // Domains and incidence.
  /// Number of domains of the body.
  virtual int GetNbDomains() = 0;
  /// The domain at `index` (from 1) and its location. Throws 0x2000f out of range.
  virtual KyrDomain* GetDomain(int index, short* location = nullptr) = 0;
  /// Adds `domain` with `location`.
  virtual void AddDomainWithLocation(KyrDomain* domain, short location) = 0;
  /// Removes `domain`, and from its factory with `removeFromFactory` 1.
  virtual void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory) = 0;
  /// Whether the body's geometry reaches the infinite limits of its factory.
  virtual unsigned char HasInfiniteGeometry() = 0;
  /// The top objects of `body` that the body bounds (none: a body bounds nothing).
  virtual int GetBoundedTopObjects(KyrBody* body, KyrTopology** objects, short* orientations,
                                   int size, KyrDomain** domains, KyrGeometry** geometries) = 0;
  /// The top objects in the boundary of the body.
  virtual int GetBoundaryTopObjects(KyrTopology** objects, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries) = 0;
  /// How many times the body lies in the boundary of `other` (0: a body lies in no boundary).
  virtual int IsBoundaryOfTopObject(KyrTopology* other, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries) = 0;

  // Creation of cells and domains in the body's factory.
  /// A new cell of `dimension` (0 vertex, 1 edge, 2 face, 3 volume).
  virtual KyrCell* CreateCell(short dimension) = 0;
  virtual KyrVolume* CreateVolume() = 0;
  virtual KyrFace* CreateFace() = 0;
  virtual KyrEdge* CreateEdge() = 0;
  virtual KyrVertex* CreateVertex() = 0;
  /// A new domain of `dimension` and `highDimension` with `location`.
  virtual KyrDomain* CreateDomain(short dimension, short highDimension, short location) = 0;
  virtual KyrLump* CreateLump() = 0;
  virtual KyrShell* CreateShell(short location) = 0;
  virtual KyrWire* CreateWire() = 0;
  virtual KyrVertexInVolume* CreateVertexInVolume() = 0;
  virtual KyrLoop* CreateLoop(short location) = 0;
  virtual KyrVertexInFace* CreateVertexInFace() = 0;
  /// Adds `domain` with `location`, as AddDomainWithLocation, for the modeler's change tracking.
  virtual void AddDomain(KyrDomain* domain, short location) = 0;

  // Duplication.
  /// A smart duplicator of `input` into this body with the topological data or the journal.
  virtual KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrTopData& data) = 0;
  virtual KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input,
                                                        KyrOrxJournalList* journal) = 0;
  /// The same, as the duplicator's interface.
  virtual KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input, KyrTopData& data) = 0;
  virtual KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input,
                                                             KyrOrxJournalList* journal) = 0;

  // Cell queries.
  /// The highest dimension of the body's domains, their homogeneity and, when asked, the
  /// manifoldness of the cells with the non-manifold ones.
  virtual void GetCellsHighestDimension(int& dimension, unsigned char& homogeneous,
                                        unsigned char* manifold = nullptr,
                                        KyrListPtrKyrCell* nonManifoldCells = nullptr) = 0;
  /// Groups `cells` into connected sets, as iterators the caller owns.
  virtual void GroupCells(const KyrListPtrKyrCell* cells,
                          KyrListPtrKyrConnectedCellsIterator& groups) = 0;
  /// Groups `cells` into connected sets: the grouped cells, with the group sizes.
  virtual KyrListPtrKyrCell GroupCells(const KyrListPtrKyrCell* cells,
                                       KyrRawCollKyrLONG32& sizes) = 0;
  /// How the cells of the body lie on `other`: 0 none, 1 some, 2 all.
  virtual KyrTopLyingOnDiagnostic IsLyingOn(KyrBody* other) = 0;
  /// Completes the body as frozen.
  virtual void Freeze() = 0;
  /// The geometry factory of the body.
  virtual KyrGeoFactory* GetFactory() = 0;
  /// Clears the touched flag of the body and of everything below it.
  virtual void CleanTouch() = 0;
  /// The edges reached by propagation from `edges` of the body.
  virtual KyrListPtrKyrCell KyrEdgePropagate(KyrListPtrKyrCell* edges, KyrPropagationTypePr3 type,
                                             KyrListPtrKyrEdge* rollingEdges = nullptr) = 0;
  /// The faces reached by smooth propagation from `faces`, the input faces excluded.
  virtual KyrListPtrKyrFace KyrFacePropagate(KyrListPtrKyrFace* faces) = 0;
  /// The edges common to the two face lists, with their orientations and group sizes.
  virtual KyrListPtrKyrCell CommonEdges(const KyrListPtrKyrCell* first,
                                        const KyrListPtrKyrCell* second,
                                        KyrRawCollKyrLONG32& orientations,
                                        KyrRawCollKyrLONG32& sizes) = 0;
  /// The neighbours of the connected set `cells`, in runs of `runSizes`.
  virtual KyrListPtrKyrCell CellNeighbours(const KyrListPtrKyrCell* cells,
                                           const KyrRawCollKyrLONG32* orientations,
                                           KyrRawCollKyrLONG32& runSizes, short mode) = 0;
  /// The edges selected from `faces`.
  virtual KyrListPtrKyrCell SelectEdgesFromFaces(const KyrListPtrKyrFace* faces) = 0;
  /// Not provided by bodies: throws the model internal error 0x20001.
  virtual KyrListPtrKyrFace FacePropagateReflectLine(KyrReflectPropagationType type,
                                                     const KyrMathVector& direction, double angle,
                                                     KyrListPtrKyrFace* faces) = 0;
  /// 1 when the wires of the body intersect on `surface`, else 0.
  virtual unsigned char CheckWiresIntersection(KyrSurface* surface) = 0;
};
