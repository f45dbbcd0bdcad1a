#pragma once

#include <unordered_map>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrCellTagHashTable;
class KyrDomain;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeometry;
class KyrMapX;
class KyrMathTransformation2D;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrRawCollPV;
class KyrSimplifyClosureCache;
class KyrSimplifyEquivalenceClasses;
class KyrSimplifyManager;
class KyrCurve;
class KyrSurface;
class KyrSurLimits;
class KyrTopData;
class KyrTopology;

/// The geometric simplifier: for the groups of cells that a domain simplifier is about to merge
/// (faces, or edges), it chooses the one geometry each merged cell will lie on and puts the cells
/// of every group on it, or flags the group and splits it into groups that can be merged.
///
/// Faces: groups sharing a surface form components; one surface of each component that can carry
/// every face (identical surfaces, the boundaries fitting in its parameter domain once
/// reparametrised) replaces the others, with the 2D map of parameters. Edges: a chain on several
/// edge curves gets one concatenated edge curve, each old curve mapped into it.
///
/// The replacements are registered in one simplification manager and applied once, in the
/// journal step: the cells of the scope are modified in place (each is its own image); every
/// curve or point that depends on a replaced surface or curve is copied onto the replacement
/// (see ApplyManager). Then the journal receives the modifications (type 23).
///
/// Built for one call of SimplifyGroups; a KyrTopOperator only for its factory, topological
/// data and journal (its run is never called).
class KyrSimplifyGeoOperator : public KyrTopOperator {
 public:
  /// A simplifier on `factory` with `data`, for `domain` of `body` (null only in whole-body
  /// mode). `edgeReporting` (may be null) receives a copy of the report; `keptSurfaces` (may be
  /// null) are surfaces never merged away; `cellDimension` is 1 for edge groups, 2 for face
  /// groups (3 only changes the impacted domains).
  KyrSimplifyGeoOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                         KyrDomain* domain, KyrOrxJournalList* edgeReporting,
                         KyrOrxHashTable* keptSurfaces, int specialMode, int cellDimension,
                         int localMode, int wholeBody, unsigned char remoteEdges,
                         unsigned char tolerant);
  ~KyrSimplifyGeoOperator() override;
  KyrSimplifyGeoOperator(const KyrSimplifyGeoOperator&) = delete;
  KyrSimplifyGeoOperator& operator=(const KyrSimplifyGeoOperator&) = delete;

  /// The entry. `groups` holds the groups (KyrCellTagHashTable pointers) and is replaced in place
  /// by the groups left; `vanishing` (required unless whole body) may be replaced; `count`
  /// receives the number of groups left. Answers 0, or 1 when an input is missing.
  int SimplifyGroups(int& count, KyrRawCollPV* groups, KyrCellTagHashTable** vanishing,
                     KyrSimplifyClosureCache* closureCache, KyrSimplifyEquivalenceClasses* classes);
  /// The image of the body through the manager; the body itself once modified in place, null
  /// without manager.
  KyrBody* GetResult() override;

  /// 1 when the faces of `faces` on `surface` cover a whole period of it in a closed direction
  /// (`closedU`, `closedV`); fills `seamFaces` with the faces to set aside and `lastFace` with
  /// the face of the largest lower bound. `level` is the simplification's general level.
  static int FacesCoverPeriod(KyrGeoFactory* factory, short level, bool closedU, bool closedV,
                              KyrSurface* surface, KyrCellTagHashTable* faces,
                              KyrListPtrKyrCell& seamFaces, KyrCell*& lastFace);

  /// The manager (for tests and the geometric simplification operator).
  KyrSimplifyManager* GetManager() const { return manager; }

 private:
  // KyrSimplifyGeoOperator.cpp
  KyrTopology* ComputeScope();
  bool ImpactedDomainsOnly();
  bool KeepFarCells(KyrTopology* scope);
  void WriteJournal(KyrTopology* scope);
  void ApplyManager(KyrTopology* scope);
  // Gives the manager `curve` (or `surface`) as its own image, with the identity map of
  // parameters.
  void KeepAsOwnImage(KyrCurve* curve);
  void KeepAsOwnImage(KyrSurface* surface);
  void RebuildVertexPoints();
  void SplitFlaggedGroups(const std::vector<int>& splitFlags);
  std::vector<KyrCell*> ConnectedPart(const std::vector<KyrCell*>& subgroup);
  // KyrSimplifyGeoOperator_Faces.cpp
  void FacePass(KyrTopology* scope, std::vector<int>& splitFlags, bool& changed);
  bool HandleComponent(KyrTopology* scope, KyrCellTagHashTable& component, bool& changed);
  KyrSurface* CommonSurface(KyrCellTagHashTable& component, std::vector<KyrSurface*>& candidates,
                            const std::vector<KyrSurface*>& surfaces,
                            const std::vector<KyrSurLimits>& boxes);
  struct PCurveUse {
    KyrCell* edge;
    class KyrPCurve* pcurve;
    KyrCrvParam start, end;
  };
  std::vector<PCurveUse> CollectPCurves(const std::vector<KyrCell*>& faces, KyrSurface* s);
  bool FitsOn(KyrCellTagHashTable& component, KyrSurface* s, KyrSurface* candidate,
              const KyrMathTransformation2D* transformation, double tau);
  // KyrSimplifyGeoOperator_Closed.cpp
  KyrCellTagHashTable* SplitClosedSurfaceGroup(KyrCellTagHashTable* group);
  int CompareTolerantly(KyrSurface* other, KyrSurface* reference, KyrMathTransformation2D* map);
  bool SameClosedSurface(KyrSurface* other, KyrSurface* reference, const KyrSurLimits& box);
  bool AreConnected(const std::vector<KyrCell*>& faces);
  KyrSurface* RotateClosedSurfaces(KyrCellTagHashTable& component);
  int RotateClosedSurfaceOlder(KyrSurface* surface, KyrCellTagHashTable& component, bool& changed);
  KyrSurface* MergeClosedParamRanges(KyrCellTagHashTable& component,
                                     const std::vector<KyrSurface*>& surfaces);
  int CompareClosedSurfaces(KyrSurface* reference, KyrSurface* other, int facesTest,
                            const KyrSurLimits& facesBox, KyrMathTransformation2D& transformation);
  int AlignOnPeriod(KyrSurface* reference, KyrSurface* other, int facesTest,
                    const KyrSurLimits& facesBox, KyrMathTransformation2D& transformation);
  KyrSurLimits FacesBoxOn(KyrCellTagHashTable& component, KyrSurface* surface,
                          const KyrMathTransformation2D& transformation);
  // KyrSimplifyGeoOperator_Edges.cpp
  void EdgePass(KyrTopology* scope, std::vector<int>& splitFlags, bool& changed);
  void CommonCurve(KyrCellTagHashTable* group, int& splitFlag, bool& changed);
  bool CarryOntoCurveOfFrozenCells(KyrCellTagHashTable* group, bool& changed);
  bool MapAlongStraightCarrier(KyrCellTagHashTable* group, KyrEdgeCurve* curve,
                               KyrEdgeCurve* carrier, KyrMapX& map);

  KyrBody* body = nullptr;
  KyrDomain* domain = nullptr;
  KyrOrxJournalList* edgeReporting = nullptr;
  KyrOrxHashTable* keptSurfaces = nullptr;
  KyrSimplifyClosureCache* closureCache = nullptr;
  KyrRawCollPV* groups = nullptr;
  KyrCellTagHashTable** vanishing = nullptr;
  KyrSimplifyManager* manager = nullptr;
  short level = 0;
  bool fatEdgeFixed = false;
  int cellDimension = 0;
  int specialMode = 0;
  int localMode = 0;
  int groupCount = 0;
  int wholeBody = 0;
  unsigned char tolerant = 0;
  KyrSimplifyEquivalenceClasses* equivalenceClasses = nullptr;
  // The scope's faces, made on first need by the face pass.
  std::vector<KyrCell*> scopeFaces;
  bool scopeFacesMade = false;
  // What the manager's run changed, in order: the cells for the journal.
  std::vector<KyrCell*> modifiedCells;
  bool scopeIsBody = false;
  // The domains outside the scope, their own images.
  std::vector<class KyrVqDomain*> keptDomains;
  // The group (from 1) of each face of the component being handled.
  std::unordered_map<const void*, int> faceGroup;
};
