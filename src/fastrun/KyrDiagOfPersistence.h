#pragma once

/// The fast run's diagnosis of persistence of a cell or domain: whether it comes unchanged from
/// the previous run. The shell steps take it as a switch that steers the choice of the faces to
/// intersect again.
enum KyrDiagOfPersistence : int {
  KyrDiagNotPersistent = -1,  ///< changed since the previous run
  KyrDiagMixed = 0,           ///< a set of which some members are unchanged and some not
  KyrDiagPersistent = 1,      ///< unchanged since the previous run
  KyrDiagNotDiagnosed = 2,    ///< not diagnosed (every run that is not a fast run)
};
