/*
 * Drives recognition for the derived classes by offering them the admissible cell manifolds that
 * have no declarative manifold yet. The list path calls the overload that sees one cell manifold
 * alone; the table path also passes the remaining candidates.
 */
#include "KyrRecognizerBase.h"

#include <climits>

#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_POOL(KyrRecognizerBase, kyrorxPoolTEMP, 4)

namespace {
constexpr int kNewCanonicDRepProject = 15;
}  // namespace

KyrRecognizerBase::KyrRecognizerBase(const char* name) : KyrDeclarativeManifoldAgent(name) {}

KyrRecognizerBase::~KyrRecognizerBase() = default;

long KyrRecognizerBase::CreateImageManifolds() {
  KyrDMAgentContext* context = GetAgentContext();
  if (context != nullptr && (context->AllInputDomainsInOutput() || context->DuplicationMode()))
    return 0;
  KyrSoftwareConfiguration* configuration = GetConfig();
  // Without a configuration the level passes any threshold, so the project switch alone decides.
  const int level =
      configuration != nullptr ? configuration->GetOrxLevel("NewCanonicDRep") : INT_MAX;
  const bool projectOn =
      GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject));
  if (!projectOn || level < KyrOrxVersionLevel_NewCanonicDRep) {
    KyrListPtrKyrCellManifold manifolds;
    GetAdmissibleCellManifold(manifolds);
    for (int i = 1; i <= manifolds.Size(); ++i) {
      KyrCellManifold* manifold = manifolds[i];
      // Ownership is read at this point and not while listing, so a cell manifold claimed by an
      // earlier creation is skipped.
      if (manifold != nullptr && manifold->GetDeclarativeManifold() == nullptr)
        CreateDeclaratifManifold(manifold);
    }
    return 0;
  }
  KyrTFOHashTable<KyrCellManifold> table(101);
  GetAdmissibleCellManifold(table);
  KyrGMTessformUtilities::FilterForForceFilletTest(table);
  for (int index = table.Size() - 1; index >= 0; --index) {
    // The derived call receives the table and can shrink it. With index 7 and 5 entries left, the
    // walk resumes at 4.
    if (index >= table.Size() && table.Size() != 0) index = table.Size() - 1;
    KyrCellManifold* manifold = table.Get(index);
    if (manifold == nullptr || manifold->GetDeclarativeManifold() != nullptr) continue;
    if (CreateDeclaratifManifold(manifold, table) != nullptr) table.Remove(manifold);
  }
  return 0;
}
