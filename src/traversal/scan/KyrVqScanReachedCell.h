#pragma once

class KyrVqScanner;
class KyrVqTopology;

/// What the neighbour-cell and sensitive bounded-cells scanners share when the scan climbs to a
/// cell: the cell that the upper path of `depth` levels of `scanner` reaches (its last object).
/// Null after a null report when the path cannot be read or ends on a domain or a body. With
/// `orientation`, the orientation of `root` in that cell, decoded through the object above the
/// root when the path has more than one level and that object is a domain (2 when unknown);
/// without it the path is not decoded.
KyrVqTopology* KyrVqScanReachedCell(const KyrVqScanner& scanner, KyrVqTopology* root, int depth,
                                    short* orientation);
