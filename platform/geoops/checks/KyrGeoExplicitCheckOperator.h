#pragma once

#include <vector>

class KyrGeoFactory;
class KyrOrxObject;
class KyrSoftwareConfiguration;

/// One anomaly reported by the explicit check operator: its check number (the anomaly kind of
/// the explicit-check catalogue), the object it was found on, and whether it is an error (else
/// a warning).
struct KyrExplicitCheckReport {
  int anomaly = 0;
  const KyrOrxObject* object = nullptr;
  bool error = true;
};

/// The geometric explicit check of the platform, as the subdivision engine and the live-edit
/// checks hold it (not the exported operator interface KyrIPGMExplicitCheckOperator of
/// platform/model, which presents the library's explicit-check operator): objects to check and
/// the anomalies (check numbers) to look for are given, with optional parameters per anomaly;
/// Run checks; GetListIfAnomalies lists what was found; Release lets it go.
class KyrGeoExplicitCheckOperator {
 public:
  /// Adds `object` to the objects to check (null is ignored).
  virtual void AddObject(const KyrOrxObject* object) = 0;
  /// Adds the check number `anomaly` to the anomalies looked for.
  virtual void AddAnomaly(int anomaly) = 0;
  /// Sets the parameter `label` of the check `anomaly` to `value`.
  virtual void SetParameter(int anomaly, const char* label, double value) = 0;
  /// Sets the parameter `label` of the check `anomaly` to `value`.
  virtual void SetParameter(int anomaly, const char* label, int value) = 0;
  /// Checks the objects for the anomalies; answers 0 once done.
  virtual int Run() = 0;
  /// Gives in `reports` the anomalies found by the last Run (errors and warnings) and answers
  /// their number.
  virtual int GetListIfAnomalies(std::vector<KyrExplicitCheckReport>& reports) const = 0;
  /// Destroys the operator.
  virtual void Release() = 0;

 protected:
  virtual ~KyrGeoExplicitCheckOperator() = default;
};

/// Makes an explicit check operator on `factory` with `configuration` (may be null); null when
/// none can be made (a null factory). The platform's operator runs, for each object, each check
/// number asked:
/// - 51 (the gap of a point on edge curve): on a point on edge curve, an error when the place of
///   one of its pairs (the pair's curve at the pair's parameter) lies farther than 100 times the
///   factory's resolution from the place of its first pair; nothing on other objects;
/// - 2 (the gap of a vertex) and 3 (the gap of an edge): on a body (its vertices, its edges) or
///   on a vertex or an edge, an error on each vertex whose macro point's points lie farther apart
///   than the parameter "Tolerance" (100 times the resolution when unset), on each edge whose
///   curves lie farther than it from its edge curve at 9 even steps between its vertices;
/// - 36 (the turn across the edges of a shell): on a body, an error on each edge joining two faces
///   whose sharpness there (at "Nb_Pts" + 1 even steps, 8 when unset) reaches an angle above
///   "Min_Angle_Deg" (0.5 when unset) and not above "Max_Angle_Deg" (when set);
/// - any other check finds no anomaly on exact analytic geometry (KyrGeoIsExactGeometry: planar
///   geometry, the elementary surfaces and the p-lines on them that do not shrink to a point,
///   edge curves and points over them), which is valid by construction; on other objects those
///   checks are not built (KYR_NOT_YET_BUILT from Run).
/// Parameters are kept; checks 2, 3 and 36 read theirs (check 51 has none).
KyrGeoExplicitCheckOperator* KyrPGMCreateExplicitCheckOperator(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
