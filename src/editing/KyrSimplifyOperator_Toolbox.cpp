// The toolbox's simplification of a body: one complete use of the simplification operator.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

void KyrTopologicalOperator::Simplify(KyrBody* body) {
  KyrGeoFactory* factory = GetFactory();
  if (!body || !factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrTopData data;
  GetTopData(data);
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();

  // Declared before the operator, which keeps only a pointer to this table, so the table is
  // destroyed after it.
  std::unique_ptr<KyrCellHashTable> modifiable;
  if (GetSimplifOnlyModifiable()) {
    KyrVqBody* bodyImpl = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
    std::unique_ptr<KyrCellHashTable> faces(bodyImpl->GetAllCells(2));
    // The number of faces is an upper bound, since frozen faces are left out below.
    modifiable = std::make_unique<KyrCellHashTable>(faces->Size());
    for (int i = 0; i < faces->Size(); ++i) {
      KyrCell* face = faces->Get(i);
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(face);
      if (impl && !impl->IsFrozen()) modifiable->Insert(face);
    }
    // An empty table means that every face is frozen or has no implementation, so there is nothing
    // to merge.
    if (modifiable->Size() == 0) return;
  }

  KyrSimplifyOperator simplification(factory, &data);
  // SetBody clears the cell tables, so it must come before SimplifyCells or the restriction to
  // modifiable faces would be lost.
  simplification.SetBody(body);
  if (modifiable) {
    simplification.SimplifyCells(modifiable.get());
    // Mask 2 allows face merges only; below this level the default mask 7 stays and edges and
    // volumes are allowed too.
    if (level >= KyrOrxVersionLevel_ThinSolid_SimplifyOnlyFaces)
      simplification.SetDimensionToSimplify(2);
  }
  simplification.Run();
}
