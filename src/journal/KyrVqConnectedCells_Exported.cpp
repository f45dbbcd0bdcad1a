// The exported entries of the grouping of cells: the single connected set of a list of cells,
// and the radial iterator of a vertex that sorts its uses geometrically.

#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqVertexIter.h"

namespace {
constexpr long kFailed = static_cast<long>(0x80004005);
}  // namespace

long GroupCells(KyrBody* body, const KyrListPtrKyrCell& cells,
                const KyrRawCollKyrLONG32* orientations, KyrConnectedCellsIterator*& group) {
  group = nullptr;
  KyrListPtrKyrConnectedCellsIterator groups;
  KyrVqConnectedCells::GroupCells(cells, body, groups, nullptr, 1, orientations);
  if (groups.Size() == 1) {
    group = groups[1];
    return 0;
  }
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  return kFailed;
}

KyrVertexIterator* CreateStabilizedVertexIterator(KyrBody* body, KyrVertex* vertex,
                                                  KyrSoftwareConfiguration* configuration,
                                                  int useDomainOrientation) {
  if (!body || !vertex || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrTopData data(configuration);
  auto* iterator = new KyrVqVertexIter(data);
  iterator->SetGeometricallyStabilize(true);
  iterator->SetUseDomainOrientationForStabilization(useDomainOrientation != 0);
  iterator->SetVertex(vertex, body);
  return iterator;
}
