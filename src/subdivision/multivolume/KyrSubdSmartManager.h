#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrListTypes.h"
#include "KyrSubdTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrSubdInterFaceFace;
class KyrNewHashTable2Entries;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingFace;
class KyrSubdMultiVolume;
class KyrEdgeCurve;
class KyrPoint;
class KyrSubdSurfaceSurface;
class KyrSubdSurfaceSurfaceLists;
class KyrSurface;
class KyrTolerance;
class KyrVqCell;
class KyrVqTopology;

/// The smart data of one pair of model faces: what the surface intersection of the pair has
/// recorded so far. A new record cannot answer for its pair yet.
class KyrSubdSmartPairData {
 public:
  KyrSubdSmartPairData(KyrVqCell* first, KyrVqCell* second) : first_(first), second_(second) {}
  KyrVqCell* GetFirst() const { return first_; }
  KyrVqCell* GetSecond() const { return second_; }
  /// Whether the record can answer for its pair (set by the surface intersection that fills it).
  bool CanAnswer() const { return canAnswer_; }
  void SetCanAnswer(bool value) { canAnswer_ = value; }

 private:
  KyrVqCell* first_;
  KyrVqCell* second_;
  bool canAnswer_ = false;
};

/// What the multi-volume driver may hand over to the smart manager for it to delete.
class KyrSubdSmartData {
 public:
  virtual ~KyrSubdSmartData() = default;
};

/// The smart data of one boolean run: the geometry that the operands share and that the run
/// leaves unchanged. The topology intersection of the multi-volume driver and the shell
/// intersections of the cutting procedures make one on the operands' factory and configuration
/// and keep it in the session parameters for the run; its operations belong to that driver.
///
/// Shared faces: for each model face met through the bounding faces of the operands, a record
/// (KyrSubdSurfaceSurfaceLists on the face's surface) lists those bounding faces by operand
/// (0 for the first multi-volume, 1 for the second). The face table holds the records in the
/// order they were made; a record is found again by its model face. Pairs of faces whose
/// supports are canonical and provably distinct or coincident are "smart"; the pair table holds
/// one KyrSubdSmartPairData per smart pair met (owned by the manager), and from the level
/// SmartGeometry_Step3 on the pair set records the pairs of bounding faces met.
///
/// State: the working factory (the caller's factory: the platform's factory answers itself for
/// a configuration), the configuration and its level under the empty name, the working object
/// (a body named "Unknown" made inactive in the working factory), the cells that the manager's
/// operations list (removed with it), two adaptive hash tables, the tolerance (the working
/// factory's, or the platform's default without factory) and an owned object (deleted with the
/// manager).
class KyrSubdSmartManager {
 public:
  /// The manager of `factory` (may be null) and `configuration` (may be null: level 0).
  KyrSubdSmartManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  /// Clears both tables; with a working factory, removes the working object and every listed
  /// cell from it; deletes the owned object.
  ~KyrSubdSmartManager();
  KyrSubdSmartManager(const KyrSubdSmartManager&) = delete;
  KyrSubdSmartManager& operator=(const KyrSubdSmartManager&) = delete;

  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  short GetConfigurationLevel() const { return level_; }
  KyrBody* GetWorkingObject() const { return workingObject_; }
  /// The cells removed from the working factory with the manager.
  KyrListPtrKyrCell& GetCells() { return cells_; }
  /// The pair table: the smart data of the smart pairs met, in the order they were met.
  KyrAdaptiveHashTable& GetFirstTable() { return *firstTable_; }
  /// The face table: the records of the shared faces, in the order they were made.
  KyrAdaptiveHashTable& GetSecondTable() { return *secondTable_; }
  const KyrTolerance& GetTolerance() const { return *tolerance_; }
  /// Hands `data` (may be null) over to the manager; a former owned object is deleted.
  void SetOwnedData(KyrSubdSmartData* data);
  KyrSubdSmartData* GetOwnedData() const { return owned_; }

  // Shared faces and smart pairs.
  /// Registers the faces of every volume and of every free shell of `multiVolume` for the
  /// operand `index` (0 or 1). A null volume or shell, or one without model cell, raises
  /// 0x2000d.
  void AddOperand(KyrSubdMultiVolume* multiVolume, int index, int flag);
  /// Registers the faces of `cell` (a model volume or shell) for the operand `index`: each face
  /// with a live bounding face and a surface, below both levels SmartGeometry_AllSurfaces and
  /// SmartGeometry_Step3 only planes and revolved surfaces. A face without live bounding face
  /// raises 0x2000d; `flag` is not used.
  void AddCell(KyrVqTopology* cell, int index, int flag);
  /// The record of the model face `face`, null when it has none.
  KyrSubdSurfaceSurfaceLists* GetFaceRecord(KyrVqCell* face) const;
  /// TRUE when the pair of bounding faces must be intersected in the ordinary way: it is not
  /// smart, or its smart data cannot answer for it yet. `data`, when given, receives the smart
  /// data of a smart pair (null otherwise). A missing face raises 0x2000d.
  KyrSubdBoolean GetPairData(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                             KyrSubdSmartPairData** data);
  /// Whether the pair of model faces `first`, `second` is smart.
  KyrSubdBoolean IsSmartPair(KyrVqCell* first, KyrVqCell* second);
  /// Whether `surface` may take part in a smart pair.
  KyrSubdBoolean IsSmartSurface(KyrSurface* surface) const;
  /// Whether some model face is met through more than one bounding face.
  bool HasSharedFaces() const;
  /// The pairs of bounding faces met by GetPairData from the level SmartGeometry_Step3 on, null
  /// before the first.
  KyrNewHashTable2Entries* GetPairSet() const { return pairSet_; }
  /// The steps of the surface intersection over the pair records: before and after the
  /// computation of the records and at its end. Nothing to do without shared faces.
  void BeforeSurfaceIntersections();
  void AfterSurfaceIntersections();
  void EndSurfaceIntersections();
  /// Updates the parameters of the vertices of `occurrences` made on smart geometries; nothing
  /// to do without shared faces, without a smart pair met, without a list, or for an
  /// intersection edge laid inside a face of no smart pair.
  void UpdateVertexParameters(KyrSubdArrayOccurenceP* occurrences);
  // KyrSubdSmartManager_ReduceCurves.cpp
  /// Reduces the shared intersection curves of the edges of `occurrences` lying between the
  /// face pairs of the pair set to the intervals their model edges use; nothing without a
  /// factory or a pair set.
  void ReduceSharedCurves(KyrSubdArrayOccurenceP* occurrences);

  // The records shared by the face/face intersections of one pair of support surfaces: the
  // table of surface/surface records and the table of per-surface face lists
  // (KyrSubdSmartManager_SurfaceRecords.cpp). The steps of the surface intersection above run
  // over the first: before the computations each record that has a leader prepares its union
  // data, after them each record distributes its leader's solutions to its followers, and at
  // the end every record lets go of its drivers.
  /// The surface/surface record of the pair of support surfaces (`first`, `second`), null when
  /// the manager holds none.
  KyrSubdSurfaceSurface* FindSurfaceSurface(KyrSurface* first, KyrSurface* second);
  /// The face lists of `surface` in the manager's table of surfaces, null when absent. Every
  /// face AddCell registers is listed on its surface for its operand.
  KyrSubdSurfaceSurfaceLists* GetSurfaceLists(KyrSurface* surface);
  /// The record of (`first`, `second`), made (owned by the manager, kept in the order made) when
  /// the manager holds none. A null surface raises 0x2000d.
  KyrSubdSurfaceSurface* LocateOrCreateSurfaceSurface(KyrSurface* first, KyrSurface* second);
  /// The surface/surface records in the order made.
  const std::vector<KyrSubdSurfaceSurface*>& GetSurfaceSurfaces() const { return surfaceRecords_; }
  /// Immediate use of the records by the fast run: computes the face/face intersection
  /// `driver`. When the manager shares the pair of its model faces (IsSmartPair), the driver
  /// joins the record of its two support surfaces (made when absent; from the level
  /// SmartGeometry_Step3 on the pair of faces also joins the pair set) and is served from the
  /// record's solutions, deferred, or, when it leads, computed at once within the record's union
  /// data; otherwise it is computed alone. A null driver or face raises 0x2000d.
  void ComputeInterFaceFace(KyrSubdInterFaceFace* driver);

  // Geometry registration (KyrSubdSmartManager_Geometry.cpp).
  /// `curve` becomes the geometry of a new edge of the working object (in the curve's own
  /// direction), listed among the cells. A null curve or no working object raises 0x2000d.
  void RegisterEdgeCurve(KyrEdgeCurve* curve);
  /// `point` becomes, through a macro point of the working factory holding it alone, the
  /// geometry of a new vertex of the working object, listed among the cells. A null point, no
  /// factory or no working object raises 0x2000d.
  void RegisterPoint(KyrPoint* point);

 private:
  void RemoveFromFactory(KyrIOrxObject* object);
  // Whether the configuration's general level reaches `threshold`.
  bool AtLevel(int threshold) const;
  // Inserts the pair into the pair set, made on first use with a size hint of the square of the
  // number of table entries (at most 9887).
  void InsertIntoPairSet(void* first, void* second);
  // The smart data of the pair, made and recorded on first request.
  KyrSubdSmartPairData* LocateOrCreatePairData(KyrVqCell* first, KyrVqCell* second);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  short level_ = 0;
  KyrBody* workingObject_ = nullptr;
  KyrListPtrKyrCell cells_;
  KyrAdaptiveHashTable* firstTable_;
  KyrAdaptiveHashTable* secondTable_;
  const KyrTolerance* tolerance_;
  KyrSubdSmartData* owned_ = nullptr;
  KyrNewHashTable2Entries* pairSet_ = nullptr;
  // The records and pair data the manager made (it deletes them), found by their faces.
  std::unordered_map<const KyrVqCell*, KyrSubdSurfaceSurfaceLists*> records_;
  std::map<std::pair<const KyrVqCell*, const KyrVqCell*>, KyrSubdSmartPairData*> pairs_;
  // The shared surface/surface intersections (KyrSubdSmartManager_SurfaceRecords.cpp): the
  // records and the per-surface face lists, owned, in the order made, found by their surfaces.
  KyrSubdSurfaceSurfaceLists* LocateOrCreateSurfaceLists(KyrSurface* surface);
  void DeleteSurfaceRecords();
  std::vector<KyrSubdSurfaceSurface*> surfaceRecords_;
  std::map<std::pair<const KyrSurface*, const KyrSurface*>, KyrSubdSurfaceSurface*> surfaceIndex_;
  std::vector<KyrSubdSurfaceSurfaceLists*> surfaceLists_;
  std::map<const KyrSurface*, KyrSubdSurfaceSurfaceLists*> listIndex_;
};
