/*
 * Drives a recognizer over its admissible cell manifolds and leaves the making of each declarative
 * manifold to the derived class. A project switch and a configured level choose between a plain
 * list and a hash table that shrinks as candidates succeed.
 */
#include "KyrRecognizerBase.h"

#include "KyrDMAgentContext.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"

namespace {
// The face-editing project of the new canonic representation.
constexpr int kNewCanonicDRepProject = 15;
// Buckets of the table of candidates.
constexpr int kCandidateBuckets = 101;
}  // namespace

KYR_DEFINE_POOL(KyrRecognizerBase, kyrorxPoolTEMP, 3)

KyrRecognizerBase::KyrRecognizerBase(const char* name) : KyrDeclarativeManifoldAgent(name) {}

KyrRecognizerBase::~KyrRecognizerBase() = default;

long KyrRecognizerBase::CreateImageManifolds() {
  KyrDMAgentContext* context = GetAgentContext();
  if (context != nullptr && (context->AllInputDomainsInOutput() || context->DuplicationMode()))
    return 0;
  KyrSoftwareConfiguration* configuration = GetConfig();
  const int level = configuration != nullptr ? configuration->GetOrxLevel("NewCanonicDRep") : 0;
  const bool tableRoad =
      GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject)) &&
      level >= KyrOrxVersionLevel_NewCanonicDRep;
  if (!tableRoad) {
    KyrListPtrKyrCellManifold admissible;
    GetAdmissibleCellManifold(admissible);
    for (int i = 1; i <= admissible.Size(); ++i) {
      KyrCellManifold* manifold = admissible[i];
      // Tested at the moment of the visit, so a cell manifold that received its declarative
      // manifold earlier in this same walk is skipped too.
      if (manifold != nullptr && manifold->GetDeclarativeManifold() == nullptr)
        CreateDeclaratifManifold(manifold);
    }
    return 0;
  }
  KyrTFOHashTable<KyrCellManifold> table(kCandidateBuckets);
  GetAdmissibleCellManifold(table);
  KyrGMTessformUtilities::FilterForForceFilletTest(table);
  for (int index = table.Size() - 1; index >= 0; --index) {
    // The derived class receives the table and may shrink it. If index 9 comes next but 4 entries
    // are left, the walk goes on from index 3; an empty table ends it.
    if (index >= table.Size()) {
      if (table.Size() == 0) break;
      index = table.Size() - 1;
    }
    KyrCellManifold* manifold = table.Get(index);
    if (manifold == nullptr || manifold->GetDeclarativeManifold() != nullptr) continue;
    if (CreateDeclaratifManifold(manifold, table) != nullptr) table.Remove(manifold);
  }
  return 0;
}
