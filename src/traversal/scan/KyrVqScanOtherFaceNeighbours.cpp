/*
 * Finds the faces next to an edge that lie outside a given set, by reading the first two levels of
 * each upward path. Both lists are held by reference and must outlive the scanner.
 */
#include "KyrVqScanOtherFaceNeighbours.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanOtherFaceNeighbours, kyrorxPoolTEMP, 3)

KyrVqScanOtherFaceNeighbours::KyrVqScanOtherFaceNeighbours(const KyrListPtrKyrCell& faces,
                                                           KyrVqBody* body,
                                                           KyrListPtrKyrCell& found)
    : faces_(faces), body_(body), found_(found) {}

KyrVqScanOtherFaceNeighbours::~KyrVqScanOtherFaceNeighbours() = default;

const char* KyrVqScanOtherFaceNeighbours::IsA() const { return "KyrVqScanOtherFaceNeighbours"; }

int KyrVqScanOtherFaceNeighbours::enableGetUpperPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetUpperPath(depth, path, links)) {
    KyrOrxnull();
    return 0;
  }
  // At least two levels are needed: path[0] is the loop above the edge and path[1] the face above
  // that loop. Higher levels are ignored.
  if (depth < 2 || !path[0] || !path[0]->CastToLoop()) return 0;
  KyrVqTopology* face = path[1];
  if (!face || !face->CastToFace()) return 0;
  if (body_ && !face->HasUpwardLinksInContextOfBody(body_)) return 0;
  KyrCell* cell = static_cast<KyrCell*>(face->GetInterface());
  // A position of 0 means not found, so a face passes only if it is in neither list; one reached
  // through two loops is kept once.
  if (!cell || faces_.Locate(cell) != 0 || found_.Locate(cell) != 0) return 0;
  found_.Append(cell);
  return 0;
}
