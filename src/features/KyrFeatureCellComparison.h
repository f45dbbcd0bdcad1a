#pragma once

#include "KyrListTypes.h"

class KyrCell;
class KyrFace;
class KyrGeoFactory;
class KyrMathPoint;
class KyrSoftwareConfiguration;

/// The geometric comparisons of cells, face lists and cell-manifold lists that the logo and
/// cutout attributes make against another attribute of their kind. Messages of a mismatch go to
/// the platform's standard output, each beginning "Bodies Mapping Error : ".
namespace KyrFeatureCellComparison {
/// The factory that holds `cell` (null when none).
KyrGeoFactory* FactoryOf(KyrCell* cell);
/// Whether `face` has a surface and limits; `point` then receives the point of the surface at
/// the middle of the limits' parameter box (the origin otherwise).
bool MidPoint(KyrFace* face, KyrMathPoint& point);
/// 1 when `point` lies within `tolerance` (a length) of the surface of `face` within its limits,
/// 0 otherwise: a minimum-distance operator of `factory` made with `configuration`, whose
/// errors of the platform's error family leave the distance 0.
short IsNearFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 const KyrMathPoint& point, KyrFace* face, double tolerance);
/// 1 when the two cells are the same geometrically, 0 otherwise (a missing cell is reported):
/// the mid-parameter points of their surfaces within their limits lie within the length
/// tolerance of the first cell's factory (the default tolerance without one), or the first
/// point lies that close to the second cell's surface within its limits (a minimum-distance
/// operator made with `configuration`; an error of the platform's error family leaves the
/// distance 0).
short CompareCells(KyrCell* first, KyrCell* second, KyrSoftwareConfiguration* configuration);
/// Whether each face of `first` matches a face of `second` and the lists have one size; with
/// `trace`, a mismatch writes its message and the two lists.
bool CompareFaceLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second, bool trace,
                      KyrSoftwareConfiguration* configuration);
/// Whether every manifold of `first` matches, face for face, a manifold of `second` of as many
/// faces and the lists have one size; a mismatch always writes its message and the two lists.
bool CompareCMList(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second,
                   KyrSoftwareConfiguration* configuration);
}  // namespace KyrFeatureCellComparison
