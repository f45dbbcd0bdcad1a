#pragma once

#include <exception>
#include <vector>

#include "KyrSubdTrimSpecifications.h"

class KyrError;
class KyrGeoFactory;

/// The designations of a boolean trim as the arrays that the toolbox's trim selection reads:
/// for each kind (remove, keep) its cells, its pairs side by side and the sizes of its groups.
struct KyrTopBooleanTrimDesignations {
  struct Side {
    std::vector<KyrCell*> cells;
    std::vector<KyrCell*> firsts;
    std::vector<KyrCell*> seconds;
    std::vector<int> groups;
    /// The designation over these arrays (valid while they are not changed).
    KyrSubdTrimSpecification Specification() {
      KyrSubdTrimSpecification spec;
      spec.cells = cells.empty() ? nullptr : cells.data();
      spec.nbCells = static_cast<int>(cells.size());
      spec.firsts = firsts.empty() ? nullptr : firsts.data();
      spec.seconds = seconds.empty() ? nullptr : seconds.data();
      spec.nbPairs = static_cast<int>(firsts.size());
      spec.groups = groups.empty() ? nullptr : groups.data();
      spec.nbGroups = static_cast<int>(groups.size());
      return spec;
    }
  };
  Side remove;
  Side keep;
  KyrSubdTrimSpecification Remove() { return remove.Specification(); }
  KyrSubdTrimSpecification Keep() { return keep.Specification(); }
};

/// The error to throw in place of `error` (being handled) after the conversion of the engine's
/// splitting errors into the visible "TopObInBoolIncompleteSplit_ERR_4500".
std::exception_ptr KyrTopBooleanTrimConvertedError(KyrGeoFactory* factory, KyrError& error);
