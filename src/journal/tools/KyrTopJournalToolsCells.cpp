// Queries of the journal tools on the cells of a journal and on the configuration.

#include "KyrTopJournalToolsCells.h"

#include "KyrBody.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace KyrTopJournalToolsCells {
namespace {
// The threshold of a setting: forced level, else the constant of that name, else the level of
// this build (so that a default configuration runs the newest behaviour).
int ReadThreshold(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // Only -2 means that nothing is forced; another value, 0 included, wins over both the constant
  // and the build level.
  if (forced != -2) return forced;
  int level = kKyrOrxCurrentVersionLevel;
  // `level` already holds the build level, so a name that the lookup leaves unset keeps it.
  KyrOrxFindVersionLevel(name, level);
  return level;
}
}  // namespace

// Asked for every object of the journals' items: a few cell classes, so the casts are kept.
KyrCell* AsCell(KyrIOrxObject* object) {
  // One cache per thread, so concurrent callers share no state and need no lock.
  thread_local KyrCastCache<KyrCell, KyrIOrxObject, 4> cells;
  return cells.Cast(object);
}

int DimensionOf(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // -1 rather than 0 marks the missing implementation, because 0 is the dimension of a vertex.
  return impl ? impl->GetDimension() : -1;
}

bool IsVertexOrEdge(KyrCell* cell) {
  const int dimension = DimensionOf(cell);
  return dimension == 0 || dimension == 1;
}

// An object that is no cell becomes null in AsCell, then -1 in DimensionOf, and so is no face.
bool IsFace(KyrIOrxObject* object) { return DimensionOf(AsCell(object)) == 2; }

unsigned NbBoundedCells(KyrCell* cell, KyrBody* body, unsigned char mode) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetNbBoundedCells(body, mode) : 0u;
}

bool LinksComputedElsewhere(KyrCell* cell, KyrBody* body) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return false;
  KyrVqBody* own = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // With a null `body`, or one without a model implementation, `own` is null and the answer is
  // true for every model cell, whether its links have a body or not.
  return impl->GetUpwardLinksBody() == nullptr || impl->GetUpwardLinksBody() != own;
}

void EnsureOwnUpwardLinks(KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // Links computed for another body count as missing here and are requested again for this one.
  if (impl && impl->GetUpwardLinksBody() != impl)
    impl->EnsureInverseCache(impl, "KyrTopJournalTools", 1, nullptr);
}

int GeneralLevel(const KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel("") : 0;
}

int FixKeepItemsThreshold() {
  static KyrReadOnce<int> levelOnce;
  // The value is kept after the first call, so a level forced later has no effect on it.
  const int level = levelOnce.Get([&] { return ReadThreshold("JournalTools_FixKeepItems"); });
  return level;
}

int NoInsideCellsThreshold() {
  static KyrReadOnce<int> levelOnce;
  const int level = levelOnce.Get([&] { return ReadThreshold("JournalTools_NoInsideCells"); });
  return level;
}

int CellsToFollowFixForFullJournalThreshold() {
  static KyrReadOnce<int> levelOnce;
  // RetrieveCellsToFollow compares the general level with this value: below it, the upward links
  // are initialised with 0 in place of the caller's `full`.
  const int level =
      levelOnce.Get([&] { return ReadThreshold("JournalTools_CellsToFollow_FixForFullJournal"); });
  return level;
}

bool InFactory(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl && impl->GetContainer();
}

unsigned TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  // An object without a bound implementation gets the same value as a null one.
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0xFFFFFFFFu;
}

int AddInputBodyByMode(KyrBody* body, int kind, KyrListPtrKyrBody& copy,
                       KyrListPtrKyrBody& noCopy) {
  // Tested before `kind`: a null body with kind 50 gives 1, not 2. Neither list changes unless the
  // result is 0.
  if (!body) return 1;
  if (kind == 32) {
    noCopy.Append(body);
  } else if (kind == 33) {
    copy.Append(body);
  } else {
    return 2;
  }
  return 0;
}

}  // namespace KyrTopJournalToolsCells
