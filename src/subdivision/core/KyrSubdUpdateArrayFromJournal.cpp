#include "KyrSubdUpdateArrayFromJournal.h"

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"

namespace {

// Journal items of a face replaced by another in its shells.
constexpr int kFaceModification = 23;

KyrVqFace* FaceOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? dynamic_cast<KyrVqFace*>(impl) : nullptr;
}

}  // namespace

// The journal's one-for-one face modifications are gathered into a table from the input face's
// interface to the output face, then each element's model face is looked up in it.
void KyrSubdUpdateArrayFromJournal(KyrSubdArrayFaceP* faces, KyrOrxJournalList* journal) {
  if (!faces || !journal) KyrSubdBlockThrowInternalError();
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  if (items.empty()) return;
  KyrOrxHashTableWithAssoc table(static_cast<int>(items.size() * 3 / 2) + 1);
  for (KyrOrxJournalItem* item : items) {
    if (!item || item->GetType() != kFaceModification) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (firsts.Size() != 1 || lasts.Size() != 1) continue;
    if (!FaceOf(firsts[1]) || !FaceOf(lasts[1])) continue;
    table.Insert(firsts[1], lasts[1]);
  }
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdFace* face = (*faces)[i];
    if (!face) KyrSubdBlockThrowInternalError();
    auto* model = dynamic_cast<KyrVqFace*>(face->GetClass());
    KyrIOrxObject* itf = model ? model->GetInterface() : nullptr;
    if (!itf) continue;
    KyrVqFace* output = FaceOf(static_cast<KyrIOrxObject*>(table.LocateAssoc(itf)));
    KyrSubdFaceSurface* replacement = output ? output->GetSubdFace() : nullptr;
    if (KyrSubdOccurence::IsLive(replacement)) (*faces)[i] = replacement;
  }
}
