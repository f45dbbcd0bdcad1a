#pragma once

#include <vector>

#include "KyrVqScanner.h"

class KyrDomain;
class KyrGeometry;
class KyrTopology;

/// The recording scanner of the downward search of the top objects in the boundary of a top
/// object: every match is recorded in order as the matched top object's public interface, its
/// orientation, the domain through which it is reached and the geometry of that use (decoded
/// from the path, KyrVqDecodePath). The search goes on after each match.
///
/// Made from the TEMP pool ("KyrVqScanBoundaryTopObjects"), with the top object and the output
/// arrays, any of which may be null, and their size.
class KyrVqScanBoundaryTopObjects : public KyrVqScanner {
 public:
  /// One recorded match.
  struct Match {
    KyrTopology* object;
    short orientation;
    KyrDomain* domain;
    KyrGeometry* geometry;
  };

  /// A scanner for the boundary of `root`, copying at most `size` matches into the arrays given.
  KyrVqScanBoundaryTopObjects(KyrVqTopology* root, KyrTopology** objects, short* orientations,
                              int size, KyrDomain** domains, KyrGeometry** geometries);
  ~KyrVqScanBoundaryTopObjects() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanBoundaryTopObjects".
  const char* IsA() const override;
  /// Records the match at the end of the lower path of `depth` levels; answers 0 (go on).
  int enableGetLowerPath(int depth) override;

  /// Copies the first matches, at most the size, into the arrays that were given, and answers
  /// the number of matches (which may exceed the size).
  int CopyResults() const;
  /// The matches recorded so far.
  const std::vector<Match>& GetMatches() const { return matches_; }

 protected:
  /// Decodes the step from `domain` (may be null) to `cell` along `link` under `upper` and
  /// appends the match.
  void Record(KyrVqTopology* cell, KyrVqTopology* upper, KyrVqTopology* domain, KyrVqLinkType link);
  /// Appends the match of a use reached through cells of higher dimension than the root (a
  /// vertex in a face, through an edge of one of its loops), which has no side of its own
  /// there: orientation 2, no geometry, and `level` as the domain when it is one.
  void RecordThroughCells(KyrVqTopology* level);

  KyrVqTopology* root_;
  KyrTopology** objects_;
  short* orientations_;
  int size_;
  KyrDomain** domains_;
  KyrGeometry** geometries_;
  std::vector<Match> matches_;
};
