#pragma once

class KyrSoftwareConfiguration;

/// The version pilot of the wall-faces analyzer: one level, that of the name
/// "KyrWallFacesAnalyzerPilot" in the configuration, from which each behaviour switch of the
/// analyzer is derived.
///
/// Each switch first reads its environment variable, once per process and only when the
/// platform's debugging is available: a set variable gives the switch its integer value for every
/// analyzer. Otherwise the switch comes from the level: a yes/no switch is 1 when the level is at
/// least its constant; a rank switch is the number of the constants of its ordered list that the
/// level reaches, counted from the first (0 below the first).
class KyrWallFacesAnalyzerPilot {
 public:
  /// The pilot of `configuration` (level 0 without one).
  explicit KyrWallFacesAnalyzerPilot(KyrSoftwareConfiguration* configuration);
  /// Sets the level to 0.
  void Clear() { level_ = 0; }
  /// The pilot level.
  int GetLevel() const { return level_; }

  /// Robustness of the geometric tests, rank 0 to 4 ("KyrWallFacesAnalyzer_Robustness").
  int Robustness() const;
  /// Twist detection, 0 or 1 ("KyrWallFacesAnalyzer_TwistDetection").
  int TwistDetection() const;
  /// Stabilisation of the twist detection, rank 0 to 3
  /// ("KyrWallFacesAnalyzer_TwistDetectionStabilization").
  int TwistDetectionStabilization() const;
  /// Fillet filter, rank 0 to 5 ("KyrWallFacesAnalyzer_FilletFilter").
  int FilletFilter() const;
  /// Normal-vector checks, rank 0 to 5 ("KyrWallFacesAnalyzer_NormalVectorsCheck").
  int NormalVectorsCheck() const;
  /// Robustness of the quasi-offset checks, rank 0 to 3
  /// ("KyrWallFacesAnalyzer_QuasiOffsetRobustness").
  int QuasiOffsetRobustness() const;
  /// Extended projections, 0 or 1 ("KyrWallFacesAnalyzer_ExtendedProjections").
  int ExtendedProjections() const;
  /// Quasi-offset behaviour, rank 0 to 4, higher values through the environment only
  /// ("KyrWallFacesAnalyzer_QuasiOffset").
  int QuasiOffset() const;
  /// Signed offsets in the logical-offset check, 0 or 1 ("KyrWallFacesAnalyzer_LogicalOffset").
  int LogicalOffset() const;
  /// Refusal of faces sharing a border edge: 0 unless set in the environment
  /// ("KyrWallFacesAnalyzer_NoBorderFaces").
  int NoBorderFaces() const;
  /// Filleted walls: 0 unless set in the environment ("KyrWallFacesAnalyzer_FilletedWall").
  int FilletedWall() const;

 private:
  int level_ = 0;
};
