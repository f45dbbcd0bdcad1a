#pragma once

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Whether the transversal curvature `c1` of a face at an edge exceeds the curvature `c2` of the
/// face across by enough to permit a relimitation (both signed by the faces' orientations).
///
/// The threshold follows the general level of `configuration` (a null configuration counts as
/// the newest level), from newest to oldest:
/// - from KyrOrxVersionLevel_MinimalPropagationStoppingConditionLevel2, or whatever the level
///   when debugging is available and the debug variable "KyrMinPropagCriterionStep" reads 2:
///   c1 - c2 > 2 r2;
/// - from KyrOrxVersionLevel_Fillet_MinPropagCriteriumStabilization: c1 > r2 and
///   c1 > max(r2, r0 c2^2) + c2;
/// - before: c1 > b / a and c1 > (t c2 + 1) c2.
/// The values come from the factory's tolerances: r0 = t = the resolution; r2 = 1 / the infinite
/// length (the smallest curvature told apart from a straight line); b / a = the resolution / the
/// model size.
///
/// Without factory: a null report, and false.
bool KyrTopCurvaturePermitsRelimitation(const KyrSoftwareConfiguration* configuration, double c1,
                                        double c2, const KyrGeoFactory* factory);
