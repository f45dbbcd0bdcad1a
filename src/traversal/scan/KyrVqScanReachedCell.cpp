/*
 * Reads a scanner's current upward path, checks that it ends on a cell and, on request, decodes
 * the root's orientation there.
 */
#include "KyrVqScanReachedCell.h"

#include "KyrOrxnull.h"
#include "KyrVqDecodePath.h"
#include "KyrVqScanner.h"
#include "KyrVqTopology.h"

KyrVqTopology* KyrVqScanReachedCell(const KyrVqScanner& scanner, KyrVqTopology* root, int depth,
                                    short* orientation) {
  KyrVqTopology* path[KyrVqScanner::kMaxPathLength] = {};
  KyrVqLinkType links[KyrVqScanner::kMaxPathLength];
  if (depth <= 0 || !scanner.GetUpperPath(depth, path, links)) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqTopology* reached = path[depth - 1];
  if (!reached || reached->IsDomain() || reached->IsBody()) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) {
    // At depth 1 path[0] is the reached cell itself, so no domain is passed; at depth 2 path[0]
    // can be the domain and path[1] the cell.
    KyrVqTopology* domain = depth >= 2 && path[0]->IsDomain() ? path[0] : nullptr;
    *orientation = 2;
    KyrVqDecodePath(root, reached, domain, links[0], orientation, nullptr, 0);
  }
  return reached;
}
