/*
 * Declares the virtual interface through which callers ask an extension about a topological object
 * or change it. A call goes to the derived extension's override, or to the default of this class
 * where there is none. Because the class holds no data, related setters and getters are linked
 * only by what a derived extension stores, so it has to override them as a group. A change to a
 * signature or to the order of the virtual methods alters the contract and the virtual table for
 * the derived extensions, which must then be rebuilt with it.
 */
#pragma once

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrOrxExtGeometry.h"
#include "KyrTopology.h"

// Forward declarations are enough for the types from here to KyrTopSharpness, since they appear
// below only behind pointers and references. KyrBody needs its full header: its nested propagation
// types appear in signatures, and a nested type cannot be named from a forward declaration.
class KyrBoundaryIterator;
class KyrBoundedCellsIterator;
class KyrCrvParam;
class KyrEdgeCurve;
class KyrMathPoint;
class KyrPCurve;
class KyrPoint;
class KyrPointOnEdgeCurve;
class KyrSurLimits;
class KyrSurParam;
class KyrTopObject;
class KyrVertexIterator;
struct KyrTopSharpness;

/// How an edge stands at a junction of faces; the operators that set it give the values meaning.
enum KyrTopJunctionEdgeStatus : int {};

/// The default extension of topological objects: the base of the extensions that carry the
/// behaviour of a cell, a domain or a body for another library. Every topological operation
/// such an extension can answer is declared here with a default that does no work: it reports
/// through NoDefaultImplemention under its own name and answers a neutral value (null, 0, FALSE,
/// 0.0, 0x80004005 or an empty list; GetLocation 10, GetMatterSide and GetSideOnFace 2), leaving
/// its out-arguments untouched. IsInside alone answers TRUE without a report. A derived extension
/// overrides what it supports. The class adds no data to its base.
class KyrOrxExtTopology : public KyrOrxExtGeometry {
 public:
  KyrOrxExtTopology();
  KyrOrxExtTopology(const KyrOrxExtTopology& other);
  // The override keyword makes the compiler confirm that the base destructor is virtual, so
  // deleting a derived extension through a pointer to this class runs the derived destructor too.
  ~KyrOrxExtTopology() override;
  // This operator is not virtual: assigning through a reference to this class copies the state
  // held by the bases and leaves the fields of a derived extension as they were.
  KyrOrxExtTopology& operator=(const KyrOrxExtTopology& other);

  // Generic queries.
  virtual KyrCellHashTable* GetAllCells(short dimension);
  // When a derived class overrides just one overload of a name, C++ hides the others for calls
  // made through the derived type; a using-declaration brings them back. The methods are also
  // non-const, so a const version in a derived class would be a new function and not an override.
  // Writing `override` there lets the compiler catch this.
  virtual void GetAllCells(KyrListPtrKyrCell& cells, short dimension);
  virtual void GetCellNumbers(int* nbVertices, int* nbEdges, int* nbFaces, int* nbVolumes);
  virtual unsigned char IsInside(KyrBody* body, KyrTopology* container,
                                 unsigned char computeInverseLinks);
  virtual unsigned char IsTouched();
  virtual void Touch(KyrBody* body);
  virtual void GetAllDomains(short lowDimension, short highDimension, KyrListPtrKyrDomain& domains);

  // Domains and incidence.
  virtual int GetNbDomains();
  virtual KyrDomain* GetDomain(int index, short* location);
  // This takes the same argument types as AddDomain but is a method of its own, so overriding one
  // leaves the other on its default.
  virtual void AddDomainWithLocation(KyrDomain* domain, short location);
  virtual void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory);
  // The single size is the only bound passed along with the four arrays, so an override has no
  // means of noticing that one of them is shorter than the rest.
  virtual int GetBoundedTopObjects(KyrBody* body, KyrTopObject** objects, short* orientations,
                                   int size, KyrDomain** domains, KyrGeometry** geometries);
  virtual int GetBoundaryTopObjects(KyrTopObject** objects, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries);
  virtual int IsBoundaryOfTopObject(KyrTopObject* other, short* orientations, int size,
                                    KyrDomain** domains, KyrGeometry** geometries);
  virtual unsigned char HasInfiniteGeometry();

  // Creation of cells and domains.
  virtual KyrCell* CreateCell(short dimension);
  virtual KyrVolume* CreateVolume();
  virtual KyrFace* CreateFace();
  virtual KyrEdge* CreateEdge();
  virtual KyrVertex* CreateVertex();
  // Three shorts stand side by side, so swapped arguments compile without a message. The order is
  // dimension, high dimension, location.
  virtual KyrDomain* CreateDomain(short dimension, short highDimension, short location);
  virtual KyrLump* CreateLump();
  virtual KyrShell* CreateShell(short location);
  virtual KyrWire* CreateWire();
  virtual KyrVertexInVolume* CreateVertexInVolume();
  virtual KyrLoop* CreateLoop(short location);
  virtual KyrVertexInFace* CreateVertexInFace();
  virtual void AddDomain(KyrDomain* domain, short location);

  // Smart duplicators.
  virtual KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input, KyrTopData& data);
  // A literal nullptr as second argument selects this overload, because the non-const KyrTopData
  // reference of the other cannot bind to it. The same applies to CreateSmartDuplicator.
  virtual KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input,
                                                             KyrOrxJournalList* journal);
  virtual KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrTopData& data);
  virtual KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrOrxJournalList* journal);

  // Cell queries of bodies.
  virtual void GetCellsHighestDimension(int& dimension, unsigned char& homogeneous,
                                        unsigned char* manifold,
                                        KyrListPtrKyrCell* nonManifoldCells);
  virtual KyrListPtrKyrCell KyrEdgePropagate(KyrListPtrKyrCell* edges,
                                             KyrBody::KyrPropagationTypePr3 type,
                                             KyrListPtrKyrEdge* rollingEdges);
  virtual KyrListPtrKyrFace KyrFacePropagate(KyrListPtrKyrFace* faces);
  virtual KyrListPtrKyrCell GroupCells(KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes);
  virtual void GroupCells(KyrListPtrKyrCell* cells, KyrListPtrKyrConnectedCellsIterator& groups);
  virtual KyrListPtrKyrCell CommonEdges(KyrListPtrKyrCell* first, KyrListPtrKyrCell* second,
                                        KyrRawCollKyrLONG32& orientations,
                                        KyrRawCollKyrLONG32& sizes);
  // The two overloads signal failure differently: this one has a result code, the other only the
  // list it returns. An override should keep the code in step with the list, since callers of this
  // one can rely on the code alone.
  virtual long CellNeighbours(KyrBody* body, KyrListPtrKyrCell& neighbours);
  virtual KyrListPtrKyrCell CellNeighbours(KyrListPtrKyrCell* cells,
                                           KyrRawCollKyrLONG32* orientations,
                                           KyrRawCollKyrLONG32& runSizes, short mode);
  virtual KyrListPtrKyrCell SelectEdgesFromFaces(KyrListPtrKyrFace* faces);
  virtual KyrListPtrKyrFace FacePropagateReflectLine(KyrBody::KyrReflectPropagationType type,
                                                     KyrMathVector* direction, double angle,
                                                     KyrListPtrKyrFace* faces);
  virtual unsigned char CheckWiresIntersection(KyrSurface* surface);
  virtual void Freeze();
  virtual KyrGeoFactory* GetFactory();
  // A call with a bare nullptr is ambiguous between this overload and the one for a domain, as
  // both take a single pointer. Such a call has to cast the null to the type it means.
  virtual KyrTopLyingOnDiagnostic IsLyingOn(KyrBody* other);
  virtual unsigned char IsLyingOn(KyrTopology* other, KyrListPtrKyrCell* cells,
                                  KyrListPtrKyrGeometry* geometries);
  virtual KyrTopLyingOnDiagnostic IsLyingOn(KyrDomain* other);
  virtual void CleanTouch();

  // Cells.
  virtual int GetNbInternalDomains();
  virtual short GetDimension();
  virtual void AddBoundingCell(KyrCell* cell, short orientation, KyrDomain* domain,
                               KyrGeometry* geometry);
  virtual void RemoveBoundingCell(KyrCell* cell, unsigned char removeFromFactory);
  virtual void SetGeometry(KyrGeometry* geometry, short orientation);
  virtual void SetGeometryOrientation(short orientation);
  virtual KyrGeometry* GetGeometry(short* orientation);
  virtual short GetGeometryOrientation();
  virtual void SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry);
  virtual KyrGeometry* GetGeometryOnCell(KyrCell* cell, short side, short* orientation);
  virtual KyrBoundaryIterator* CreateBoundaryIterator();
  virtual KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body);
  virtual unsigned int GetNbBoundedCells(KyrBody* body, unsigned char withMultiplicity);
  virtual void SetInfinite(unsigned char infinite);
  virtual unsigned char GetInfinite();
  virtual unsigned char IsOnBorder(KyrCell* cell, short* side);
  virtual short GetMatterSide(KyrCell* cell);
  virtual KyrCell* GetNeighborCell(KyrCell* cell, KyrBody* body, short* side);
  // The neighbours come back through the arguments and the return value is a result code, whereas
  // GetNeighborCell returns the cell itself. A non-zero answer here is therefore not a count.
  virtual long GetNeighborCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                                KyrRawCollKyrLONG32* sides);
  virtual void GetCommonBorderCells(KyrCell* cell, short dimension, KyrListPtrKyrCell& cells,
                                    short depth);
  virtual void EstimateCenter(KyrMathPoint& center);

  // Lying-on links.
  virtual void SetLyingOn(KyrCell* cell, KyrGeometry* geometry);
  virtual void UnsetLyingOn(KyrCell* cell);
  virtual void GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body);
  virtual KyrGeometry* GetLyingGeometryOn(KyrCell* cell);
  virtual unsigned char IsCandidateForReporting(KyrBody* body);
  virtual void GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries);
  virtual void GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators);

  // Faces.
  virtual void SetSurface(KyrSurface* surface, short orientation);
  virtual KyrSurface* GetSurface(short* orientation);
  virtual KyrMathBox* Get3DBoundingBox();
  // The limits are handed out as pointers to const, so callers may read but not change them, while
  // the 3D box above can be modified by whoever receives it.
  virtual const KyrSurLimits* Get2DBoundingBox();
  virtual const KyrSurLimits* Get2DBoundingBox(KyrFace* face);
  virtual void EstimateCenterParam(KyrSurParam& param);
  virtual unsigned char EvalNormal(KyrSurParam& param, KyrMathVector& normal, unsigned char flag);
  virtual double CalcArea();
  // The overloads differ in result as well as arguments: this one answers a face, the next a shell
  // made for a list of cells. The second argument decides between them, as a list reference cannot
  // bind to a null pointer.
  virtual KyrFace* SmartDuplication(KyrBody* body, KyrShell* shell, KyrShell* newShell,
                                    KyrOrxJournalList* journal);
  virtual KyrShell* SmartDuplication(KyrBody* body, KyrListPtrKyrCell& cells,
                                     KyrOrxJournalList* journal, KyrBody* newBody);
  virtual KyrFace* SmartDuplicationReplace(KyrBody* body, KyrShell* shell,
                                           KyrOrxJournalList* journal);

  // Edges.
  virtual void SetCurve(KyrEdgeCurve* curve, short orientation);
  virtual KyrEdgeCurve* GetCurve(short* orientation);
  virtual KyrPCurve* GetGeometryOnFace(KyrFace* face, short side, short* orientation,
                                       KyrCrvParam* start, KyrCrvParam* end);
  virtual void SetGeometryOnFace(KyrFace* face, short side, KyrPCurve* pcurve,
                                 KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  virtual void SetGeometryOnSupport(KyrPCurve* pcurve, short side, KyrPointOnEdgeCurve* start,
                                    KyrPointOnEdgeCurve* end);
  virtual short GetSideOnFace(KyrFace* face);
  virtual void SetSideOnFace(KyrFace* face, short side);
  virtual void GetNextInLoop(short orientation, KyrFace* face, KyrEdge** next,
                             short* nextOrientation);
  virtual void GetPreviousInLoop(short orientation, KyrFace* face, KyrEdge** previous,
                                 short* previousOrientation);
  virtual void GetVertices(KyrVertex** start, KyrVertex** end);
  virtual void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end);
  virtual void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end);
  virtual unsigned char EvalTangent(KyrCrvParam* param, KyrMathVector& tangent, unsigned char flag);
  // This overload takes two edges and seven arguments and has no return value; the next takes a
  // parameter, two faces and six arguments and returns a double. An override with a changed
  // argument list would hide both without replacing either.
  virtual void EvalSharpness(KyrEdge* first, KyrEdge* second, short& sharpness, double* angle,
                             int* chaining, unsigned char* done, double tolerance);
  virtual double EvalSharpness(KyrCrvParam* param, KyrFace* first, KyrFace* second,
                               KyrTopSharpness& sharpness, short* order, KyrShell* shell);
  virtual void EvalGlobalSharpness(KyrFace* first, KyrFace* second, KyrTopSharpness& sharpness,
                                   short* order, KyrShell* shell, unsigned char* done);
  virtual void SetSharpness(KyrEdge* first, KyrEdge* second, short sharpness, double angle);
  virtual void SetSharpness(KyrFace* first, KyrFace* second, short sharpness, short convexity,
                            KyrShell* shell);
  virtual double GetLocalSharpness(KyrTopData& data, KyrCrvParam* param, KyrFace* first,
                                   KyrFace* second, KyrTopSharpness& sharpness, short* order,
                                   KyrShell* shell, double tolerance);
  // The tolerance comes last here, but before the two flags in SetGlobalSharpness. C++ converts
  // between double and unsigned char implicitly, so a misplaced tolerance can go unnoticed: 0.001
  // passed as a flag becomes 0.
  virtual void GetGlobalSharpness(KyrTopData& data, KyrFace* first, KyrFace* second,
                                  KyrTopSharpness& sharpness, short* order, KyrShell* shell,
                                  unsigned char force, unsigned char store, unsigned char* done,
                                  double tolerance);
  virtual unsigned char SetGlobalSharpness(KyrTopData& data, KyrFace* first, KyrFace* second,
                                           short sharpness, short convexity, KyrShell* shell,
                                           double tolerance, unsigned char force,
                                           unsigned char check);
  virtual double CalcLength();
  virtual void SetJunctionStatus(KyrTopData& data, KyrTopJunctionEdgeStatus status);
  // The enumeration fixes int as its underlying type, so any int value can be carried through a
  // cast although no enumerator is named.
  virtual KyrTopJunctionEdgeStatus GetJunctionStatus();
  virtual long GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                KyrRawCollKyrLONG32& sides);

  // Vertices.
  virtual void SetPoint(KyrPoint* point);
  virtual KyrPoint* GetPoint();
  // The curve and the parameter are both outputs, and there is no return value to test. An
  // override that finds no curve should set the pointer to null itself, because the caller has no
  // other sign.
  virtual void GetGeometryOnEdgeAndFace(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                        KyrCrvParam& param);
  virtual KyrPointOnEdgeCurve* GetGeometryOnEdge(KyrEdge* edge, short side);
  virtual void GetParamOnEdgeCurve(KyrEdge* edge, KyrEdgeCurve*& curve, KyrCrvParam& param,
                                   short side);
  virtual void SetGeometryOnEdge(KyrEdge* edge, short side, KyrPointOnEdgeCurve* point);
  virtual KyrVertexIterator* CreateRadialIterator(KyrBody* body, KyrTopData* data);
  virtual void UnlinkUselessGeometry(KyrPoint* point, unsigned char remove);

  // Domains.
  virtual short GetLowDimension();
  virtual short GetHighDimension();
  // The location is asked relative to a container, but SetLocation takes no container. An override
  // of both has to decide how the one stored value relates to the container asked about.
  virtual short GetLocation(KyrTopology* container);
  virtual void SetLocation(short location);
  virtual KyrCell* GetOwningCell(KyrBody* body);
  virtual void AddCell(KyrCell* cell, short orientation);
  virtual void RemoveCell(KyrCell* cell, unsigned char removeFromFactory);
  virtual int GetNbCellUses();
  virtual KyrCell* GetCell(int index, short* orientation);
  virtual int GetCellRank(KyrCell* cell, short* orientation);
  virtual int Owns(KyrCell* cell, short* orientation);
  virtual void Invert();
  virtual unsigned char IsClosed();
  virtual KyrShell* EmptySmartDuplication(KyrBody* body);
  // The position is unsigned and stands before the orientation. If the two are swapped, an
  // orientation of -1 arrives as position 4294967295 with a 32-bit int, so an override should
  // check the position against the number of edges.
  virtual void InsertEdge(KyrEdge* edge, unsigned int position, short orientation);
  virtual int GetVertexRank(KyrVertex* vertex);
  virtual KyrVertex* GetVertex(int index);
  // Either vertex or tangent pointer may be one the caller does not care about, so an override
  // should test each for null before writing through it.
  virtual void GetExtremities(KyrVertex** start, KyrVertex** end, KyrMathVector* startTangent,
                              KyrMathVector* endTangent);
  virtual void ChangeClosureVertex(KyrVertex* vertex);
  virtual unsigned char CheckWireSelfIntersection(KyrSurface* surface, KyrBody* body);
  virtual void Done();
};
