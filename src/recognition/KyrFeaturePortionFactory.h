#pragma once

#include "KyrListTypes.h"

class KyrFeaturePiece;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// Describes a set of cell manifolds (a face set of an extrusion feature, or one of its
/// transitions) as a canonical feature piece of the platform: a cylinder, a cone, a torus or a
/// plane, tried in that order, with the measured geometry. Stateless.
class KyrFeaturePieceFactory {
 public:
  KyrFeaturePieceFactory() = delete;

  /// True when a kind was recognised and `piece` describes it; `piece` is emptied otherwise.
  static bool CreateFeaturePiece(const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
                                 KyrSoftwareConfiguration* configuration, KyrFeaturePiece& piece);
  /// The cylinder piece of the first cell manifold, its axis line starting where the faces start
  /// along the axis and as long as they extend; false when it is not cylindrical.
  static bool ComputeCylinderData(const KyrListPtrKyrCellManifold& manifolds,
                                  const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                                  KyrSoftwareConfiguration* configuration, KyrFeaturePiece& piece);
  /// The cone piece of the first face: near and far axis points and their radii; false when it
  /// is not conical.
  static bool ComputeConeData(const KyrListPtrKyrCellManifold& manifolds,
                              const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                              KyrSoftwareConfiguration* configuration, KyrFeaturePiece& piece);
};
