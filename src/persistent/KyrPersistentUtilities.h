#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrVertex;
class KyrGeoFactory;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrVertex;

/// Topological services that the live operators need around persistent bodies, on one geometry
/// factory and software configuration (neither owned).
class KyrPersistentUtilities : public KyrTopRibTraceObject {
 public:
  /// Utilities on `factory` with `configuration` (both may be null).
  KyrPersistentUtilities(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration)
      : factory_(factory), configuration_(configuration) {}
  /// Utilities on the factory and configuration of `other`.
  KyrPersistentUtilities(const KyrPersistentUtilities& other) = default;
  KyrPersistentUtilities& operator=(const KyrPersistentUtilities&) = delete;
  ~KyrPersistentUtilities() override;
  /// "KyrPersistentUtilities".
  const char* GetClassNameW() const override;

  /// A new body of the kind of the first cell in the factory, holding the domains that the
  /// domain-creation tool builds from `cells` with `orientations` (none: the tool decides);
  /// `domains` (when given) receives them. Null after a null report without factory or body; a
  /// failed build removes the new body and answers null (platform errors are flushed).
  KyrBody* CreateBodyFromCellPack(const KyrListPtrKyrCell& cells,
                                  const KyrRawCollint* orientations = nullptr,
                                  KyrListPtrKyrDomain* domains = nullptr);

  /// Empties `edges`, then appends the non-null edges that bound both `face1` and `face2` (the
  /// first face's common border cells one dimension down with the second). Null faces give an
  /// empty list after a null report.
  static void GetCommonEdges(KyrCell* face1, KyrCell* face2, KyrListPtrKyrCell& edges);

  // KyrPersistentUtilities_Edges.cpp.
  /// Chains the non-null `edges` end to end from the first non-null one (inserting before or
  /// appending after as they connect) into `ordered`, with the orientation of each (+1 along
  /// the chain, -1 against it) into `orientations`; both are emptied first. `start` and `end`
  /// (when given) receive the ends of the chain, both null when it closes. False when there is
  /// no edge or some edge cannot be chained (the outputs then hold the part chained so far).
  bool OrientListOfEdges(const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& ordered,
                         KyrRawCollint& orientations, KyrVertex** start = nullptr,
                         KyrVertex** end = nullptr) const;
  // Orientations between cells (KyrPersistentUtilities_Orientation.cpp).
  /// The chaining above over the edges among `edges` (other cells are left out).
  bool OrientListOfEdges(const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& ordered,
                         KyrRawCollint& orientations, KyrVertex** start = nullptr,
                         KyrVertex** end = nullptr) const;
  /// The orientation of each of `edges` relative to `edge`, in list order (`orientations`
  /// emptied first): by their curve when all lie on the curve of `edge`, else by the chain they
  /// make. False when it cannot be told.
  bool FindOrientationBetweenEdgeAndListOfEdges(KyrEdge* edge, const KyrListPtrKyrCell& edges,
                                                KyrRawCollint& orientations);
  /// The relative orientation (1 or -1) of two twin edges, by their shared extremities or else
  /// by the directions between them; false (orientation 0) when it cannot be told.
  bool FindOrientationBetweenTwinEdges(KyrEdge* first, KyrEdge* second, int& orientation);
  /// The relative orientation of two twin faces by their orientations on their surfaces; false
  /// (orientation 0) when it cannot be told.
  bool FindOrientationBetweenTwinFaces(KyrFace* first, KyrFace* second, int& orientation);

  /// The vertices that end the chain of `edges` (met an odd number of times), each edge taken
  /// from its start to its end, swapped for orientation -1 in `orientations` (when given);
  /// `sides` (0 start, 1 end) and `endEdges` (when given) receive each one's side and edge.
  static void FindSetOfEdgesBoundingVertices(const KyrListPtrKyrCell& edges,
                                             KyrListPtrKyrVertex& vertices,
                                             const KyrRawCollint* orientations = nullptr,
                                             KyrRawCollint* sides = nullptr,
                                             KyrListPtrKyrCell* endEdges = nullptr);
  /// The start and end of `edges` taken as one chain (null for a closed chain); true for two
  /// ends or none, false otherwise (all outputs null).
  static bool FindPseudoWireExtremities(const KyrListPtrKyrCell& edges, KyrVertex*& start,
                                        KyrVertex*& end, const KyrRawCollint* orientations = nullptr,
                                        KyrCell** startEdge = nullptr, KyrCell** endEdge = nullptr);

  KYR_DECLARE_POOL();

 private:
  bool FindOrientationBetweenExtremityVertices(KyrVertex* firstStart, KyrVertex* firstEnd,
                                               KyrVertex* secondStart, KyrVertex* secondEnd,
                                               int& orientation);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
};
