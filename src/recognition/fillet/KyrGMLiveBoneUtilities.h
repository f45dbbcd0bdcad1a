#pragma once

#include "KyrListTypes.h"

class KyrBoneManifold;
class KyrContextualManifold;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// Services on bones (fillet or chamfer ribbons of a live body) on one software configuration,
/// of which it holds a reference: the track edges of a bone on its two supports, and the
/// replacement of the declarative context of a contextual manifold.
class KyrGMLiveBoneUtilities {
 public:
  explicit KyrGMLiveBoneUtilities(KyrSoftwareConfiguration* configuration);
  KyrGMLiveBoneUtilities(const KyrGMLiveBoneUtilities&) = delete;
  KyrGMLiveBoneUtilities& operator=(const KyrGMLiveBoneUtilities&) = delete;
  virtual ~KyrGMLiveBoneUtilities();

  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

  /// `tracks[i]` receives the edges bounding both a face of the bone and a face of its supports
  /// of side i, each once; a side without support gives no edge.
  void GetBoneTracks(KyrBoneManifold* bone, KyrListPtrKyrEdge tracks[2]);
  /// Replaces the context manifolds of `manifold` by `manifolds` on `sides` (two lists of one
  /// length); nothing for a null manifold or one without a contextual implementation.
  void ChangeDRepContext(KyrContextualManifold* manifold,
                         const KyrListPtrKyrCellManifold& manifolds, const KyrRawCollint& sides);

 private:
  KyrSoftwareConfiguration* configuration_;
};
