#pragma once

#include <vector>

#include "KyrVqScanner.h"

class KyrDomain;
class KyrVqTopology;

/// The scanner of the domains that a cell bounds: each domain met is kept once, in the order
/// met, with the orientation of the cell in it. It serves two walks:
/// - an upward one-level walk from the cell with the bounded action (227), which hands every
///   upward link of the cell to `bounded`;
/// - a downward search for the cell from a body with the path action (228): each path ending at
///   the cell hands the domain just above it and its link to `bounded`.
///
/// Orientations are computed only when an orientation array is given. In a loop or a wire the
/// orientation is the product of the two orientation codes of the engine edge that carries the
/// use (through the link, or through the compact entry of the domain), times the cell's own
/// geometric orientation; in another domain it is the orientation carried by an oriented link
/// times the cell's own orientation. A plain link (a vertex in a vertex-in-face, a volume in a
/// lump) gives no orientation (2). A domain met a second time keeps orientation 2.
///
/// Errors: KyrTopObjInternalError 0x20009 (invalid upward modelling) for a link whose kind does
/// not fit the domain when orientations are computed, or a dead engine edge behind a link.
///
/// Made from the TEMP pool ("KyrVqScanGetBoundedDomains").
class KyrVqScanGetBoundedDomains : public KyrVqScanner {
 public:
  /// One domain kept with the cell's orientation in it (1, -1, or 2 when unknown or not single).
  struct Entry {
    KyrVqTopology* domain;
    short orientation;
  };

  /// A scanner for the domains bounded by `root`, copying at most `size` of them into `domains`
  /// and `orientations` (each optional; orientations are computed only when it is given).
  KyrVqScanGetBoundedDomains(KyrVqTopology* root, KyrDomain** domains, short* orientations,
                             int size);
  ~KyrVqScanGetBoundedDomains() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetBoundedDomains".
  const char* IsA() const override;
  /// Keeps `upper` when it is a domain (anything else is passed over); `lower` is the cell whose
  /// orientation is decoded. A null `lower` or `upper` is a null report. Answers 0: the walk
  /// goes on. Throws 0x20009 as the class comment says.
  int bounded(KyrVqTopology* lower, KyrVqTopology* upper, KyrVqLinkType link) override;
  /// For a lower path of `depth` levels that ends at the root: hands the root, the level above
  /// it and the root's link to `bounded`. Other paths are passed over; a path that is not
  /// recorded is a null report. Answers 0.
  int enableGetLowerPath(int depth) override;

  /// Copies the first domains, at most the size, as public interfaces into the arrays that were
  /// given, and answers the number of domains kept (which may exceed the size).
  int CopyResults() const;
  /// The domains kept, in the order met.
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  /// The orientation of `lower` in the domain `upper` through `link` (see the class comment).
  short Orientation(KyrVqTopology* lower, KyrVqTopology* upper, KyrVqLinkType link) const;

  KyrVqTopology* root_;
  KyrDomain** domains_;
  short* orientations_;
  int size_;
  std::vector<Entry> entries_;
};
