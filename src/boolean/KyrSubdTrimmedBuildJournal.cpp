// The rewriting of the journals of a trimmed build: the intermediate journal forgets what its
// body does not hold and keeps what nothing else names, the operator's journal becomes face
// reports from the input faces to the result's, and the modifications of the intermediate
// body's faces leave the operator's journal.

#include "KyrSubdTrimmedBuildJournal.h"

#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"

namespace {

// The report types on which the rewriting below acts; items of any other type pass through
// unchanged.
constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kSubdivision = 24;
constexpr int kAbsorption = 25;
constexpr int kKeep = 27;

using FaceSet = std::unordered_set<const KyrIOrxObject*>;

// The faces of `body`, in the body's order.
KyrListPtrKyrCell FacesOf(KyrVqBody* body) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  return faces;
}

// Repeated faces collapse and the order is lost, so callers that report in body order keep the
// list as well. Faces are matched by address, as pointers to their common base, which lets the
// journal's objects be looked up directly.
FaceSet SetOf(const KyrListPtrKyrCell& faces) {
  FaceSet set;
  for (int i = 1; i <= faces.Size(); ++i) set.insert(faces[i]);
  return set;
}

// These three types are treated alike: their list of new objects can be shortened without dropping
// the whole item.
bool IsChange(int type) {
  return type == kModification || type == kSubdivision || type == kAbsorption;
}

// A new, empty journal nested at the end of `parent`.
void AppendEmptyJournal(KyrOrxJournalList* parent) {
  parent->InsertJournal(new KyrOrxJournalList(parent->GetConfiguration()));
}

// The active children of `journal`, taken before any of them changes.
std::vector<KyrOrxJournal*> ActiveChildren(KyrOrxJournalList* journal) {
  std::vector<KyrOrxJournal*> children;
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child))
    if (child->IsActive()) children.push_back(child);
  return children;
}

// Walks nested journals down to their items and keeps only what concerns `faces`. A creation or
// keep names one object and is switched off as a whole when that object is not in the set, while a
// change loses just the new objects that are not.
void InactivateOrders(const FaceSet& faces, KyrOrxJournal* node) {
  if (KyrOrxJournalList* list = node->CastToReportList()) {
    for (KyrOrxJournal* child : ActiveChildren(list)) InactivateOrders(faces, child);
    return;
  }
  KyrOrxJournalItem* item = node->CastToReportItem();
  if (!item) return;
  const int type = item->GetType();
  if (type == kCreation || type == kKeep) {
    KyrIOrxObject* object = type == kCreation ? item->GetConstructedObject() : item->GetKeptObject();
    if (!faces.count(object)) item->SetActiveMode(0);
  } else if (IsChange(type)) {
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    KyrListPtrKyrIOrxObject kept;
    for (int i = 1; i <= news.Size(); ++i)
      if (faces.count(news[i])) kept.Append(news[i]);
    // Equal sizes mean that nothing was filtered out, which includes a change that had no new
    // objects to begin with.
    if (kept.Size() == news.Size()) return;
    // With new objects A and B and only A in the body, the item is left naming A. A single new
    // object outside the body switches the item off; two or more, all outside, leave it active
    // with an empty list.
    if (kept.Size() == 0 && news.Size() == 1)
      item->SetActiveMode(0);
    else
      item->SetLastObjs(kept);
  }
}

// The count of new objects taken out of `node` (0 for a journal).
int EliminateModifications(const FaceSet& faces, KyrOrxJournal* node, KyrOrxJournalList* parent) {
  // The reverse filter of InactivateOrders: new objects that are in `faces` are the ones taken
  // out. The children are a snapshot, so deletions reported into this journal during the loop are
  // not visited.
  if (KyrOrxJournalList* list = node->CastToReportList()) {
    int sum = 0;
    for (KyrOrxJournal* child : ActiveChildren(list)) sum += EliminateModifications(faces, child, list);
    // Only a shortened change gives a positive count. A journal returns 0 itself, so the empty
    // journal is appended where the shortened item lies and not in the enclosing ones as well.
    if (sum > 0) AppendEmptyJournal(list);
    return 0;
  }
  KyrOrxJournalItem* item = node->CastToReportItem();
  if (!item) return 0;
  // Only the outermost call passes no parent, and it passes a journal, which has already returned
  // above.
  if (!parent) KyrSubdBlockThrowInternalError();
  const int type = item->GetType();
  if (IsChange(type)) {
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    KyrListPtrKyrIOrxObject others;
    int inBody = 0;
    for (int i = 1; i <= news.Size(); ++i) {
      if (faces.count(news[i]))
        ++inBody;
      else
        others.Append(news[i]);
    }
    // No new object belongs to the body, so the change stays as reported.
    if (inBody == 0) return 0;
    // For a change of F into A and B with both in the body, the item is switched off and F is
    // reported deleted in the same journal, since no result of F remains. With only A in the body,
    // the item is cut down to B and 1 is returned.
    if (others.Size() == 0) {
      item->SetActiveMode(0);
      KyrListPtrKyrIOrxObject old;
      item->GetOldObjects(old);
      parent->ReportDeletion(old);
      return 0;
    }
    item->SetLastObjs(others);
    return inBody;
  }
  // A keep has no other object to fall back on, so it is switched off without a deletion in its
  // place.
  if (type == kKeep && faces.count(item->GetKeptObject())) item->SetActiveMode(0);
  return 0;
}

// Every object that the active items of `journal` name, on either side.
void CollectMentioned(KyrOrxJournalList* journal, FaceSet& mentioned) {
  // Inactive children are skipped, so a face named only by a switched-off item counts as not
  // mentioned.
  for (KyrOrxJournal* child : ActiveChildren(journal)) {
    if (KyrOrxJournalList* list = child->CastToReportList()) {
      CollectMentioned(list, mentioned);
    } else if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      for (const KyrListPtrKyrIOrxObject* side : {&item->GetFirstObjs(), &item->GetLastObjs()})
        for (int i = 1; i <= side->Size(); ++i) mentioned.insert((*side)[i]);
    }
  }
}

// Whether the newer road of the keeps is asked for every level.
bool NewJournalVersion() {
  // Only the presence of the variable counts; its value is not looked at.
  static KyrReadOnce<bool> on;
  return on.Get([] { return KyrGetEnv("KyrTopToolJournalNewVersion") != nullptr; });
}

}  // namespace

void InactivateOrdersEnTrop(KyrVqBody* body, KyrOrxJournalList* journal,
                            KyrSoftwareConfiguration*) {
  // Tested before the journal, so a null body throws even when there is no journal to rewrite.
  if (!body) KyrSubdBlockThrowInternalError();
  if (!journal) return;
  journal->Tass();
  InactivateOrders(SetOf(FacesOf(body)), journal);
  // Appended on each run, whether or not an item was changed.
  AppendEmptyJournal(journal);
}

// Reports as kept the faces of the body that the journal says nothing about, so that each of them
// is named somewhere. Faces already reported get no second entry.
void TreatBitonioCaseKeeps(KyrVqBody* body, KyrOrxJournalList* journal,
                           KyrSoftwareConfiguration*) {
  // Here the journal is tested first: without one the call does nothing, even for a null body.
  if (!journal) return;
  if (!body) KyrSubdBlockThrowInternalError();
  const KyrListPtrKyrCell faces = FacesOf(body);
  KyrSoftwareConfiguration* configuration = journal->GetConfiguration();
  // A journal without configuration counts as level 0.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Perfo_TreatBitonioCaseKeeps") : 0;
  std::vector<KyrCell*> selected;
  // The older road needs both a low level and the variable unset, and searches the journal once
  // per face. The other road walks the journal once and then looks each face up in a set.
  if (level < KyrOrxVersionLevel_Perfo_TreatBitonioCaseKeeps && !NewJournalVersion()) {
    for (int i = 1; i <= faces.Size(); ++i)
      if (journal->SearchReportsAbout(faces[i]) == 0) selected.push_back(faces[i]);
  } else {
    FaceSet mentioned;
    CollectMentioned(journal, mentioned);
    for (int i = 1; i <= faces.Size(); ++i)
      if (!mentioned.count(faces[i])) selected.push_back(faces[i]);
  }
  // Reporting waits until the selection is complete, so the new keeps cannot influence which faces
  // are chosen.
  for (KyrCell* face : selected) journal->ReportKeeping(face);
}

// Replaces the journal's content by one report per input face, a modification into its images in
// the result or a deletion. If F1 leads to R1 and X and only R1 is in the result, F1 is reported
// as modified into R1; a face F2 with no image there is reported deleted.
void BuilBooleanReport(const KyrListPtrKyrBody& inputs, KyrBody* result, KyrOrxJournalList* journal,
                       KyrSoftwareConfiguration*) {
  if (!journal) return;
  KyrVqBody* out = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  // A result is required as soon as there is a journal, and so is each input below; both are
  // checked before the journal is touched.
  if (!out) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell facesIn;
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrVqBody* body = inputs[i] ? KyrOrxTopologyImpl::GetImplementVqBody(inputs[i]) : nullptr;
    if (!body) KyrSubdBlockThrowInternalError();
    facesIn.Append(FacesOf(body));
  }
  const FaceSet facesOut = SetOf(FacesOf(out));

  // The journal becomes the face reports alone: the images are read before it is cleared.
  KyrOrxJournal* first = journal->Next();
  // One slot more than there are faces, because the faces count from 1; slot 0 stays unused.
  std::vector<KyrListPtrKyrIOrxObject> images(facesIn.Size() + 1);
  for (int i = 1; i <= facesIn.Size(); ++i) {
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(facesIn[i], lasts, 3);
    for (int k = 1; k <= lasts.Size(); ++k)
      if (facesOut.count(lasts[k])) images[i].Append(lasts[k]);
  }
  journal->ClearFrom(first);
  for (int i = 1; i <= facesIn.Size(); ++i) {
    KyrListPtrKyrIOrxObject face;
    face.Append(facesIn[i]);
    if (images[i].Size() > 0)
      journal->ReportUnspecModify(face, images[i]);
    else
      journal->ReportDeletion(face);
  }
  AppendEmptyJournal(journal);

  // A second pass over the rewritten journal gathers the last objects that are still outside the
  // result. They go into one common deletion, and none is written when nothing was found.
  KyrListPtrKyrIOrxObject gone;
  for (int i = 1; i <= facesIn.Size(); ++i) {
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(facesIn[i], lasts, 0);
    for (int k = 1; k <= lasts.Size(); ++k)
      if (!facesOut.count(lasts[k])) gone.Append(lasts[k]);
  }
  if (gone.Size() > 0) journal->ReportDeletion(gone);
}

void EliminateModificationsInBody(KyrVqBody* body, KyrOrxJournalList* journal,
                                  KyrSoftwareConfiguration*) {
  // Both arguments are required here, whereas the functions above accept a null journal and
  // return.
  if (!body || !journal) KyrSubdBlockThrowInternalError();
  // No parent is needed at the top, since `journal` is itself a list and serves as the parent of
  // its own items.
  EliminateModifications(SetOf(FacesOf(body)), journal, nullptr);
}
