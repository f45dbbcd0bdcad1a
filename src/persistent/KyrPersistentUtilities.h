#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrBody;
class KyrCell;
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

  KYR_DECLARE_POOL();

 private:
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
};
