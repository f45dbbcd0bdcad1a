/*
 * Keeps what a rerun of an operator is measured against: the old and new input bodies, the cells
 * followed in the old ones, and the old result with its journal. Inputs live in three lists that
 * share positions, so entry i of each belongs to the same pair. A context with one result holds it
 * itself, while several results go to internal contexts found by result ID. The getters of
 * internal contexts add a reference that the caller must release. Contexts can also pass inputs,
 * results and statuses to one another, inputs before output.
 */
#include <vector>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunInternal.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrDomain.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopOperator.h"
#include "KyrTopTools.h"

namespace {

// A copy of `cells` owned by the caller, or null for null.
KyrListPtrKyrCell* CopyCells(const KyrListPtrKyrCell* cells) {
  return cells ? new KyrListPtrKyrCell(*cells) : nullptr;
}

// The extension of `other`, reported to the null report when there is none.
KyrContextForFastRunExt* ExtensionOf(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = other ? other->GetExtensible() : nullptr;
  if (!extension) KyrOrxnull(__FILE__, __LINE__);
  return extension;
}

// The extension of `other` that `self` forwards its data to; null when there is none, or when
// `self` cannot run fast: then the extension takes the status of `self` and becomes impossible.
KyrContextForFastRunExt* ForwardingTarget(KyrContextForFastRunExt& self,
                                          KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ExtensionOf(other);
  if (!extension) return nullptr;
  if (self.GetStatus() == KyrFastRunImpossible) {
    // The reasons, statuses and journal sizes of `self` are taken over first, and the forwarding
    // reason is set after them. Callers get null and must then forward nothing.
    extension->SetStatusFromAnotherContext(&self);
    extension->SetStatusImpossible("Data forwarding impossible or forbidden");
    return nullptr;
  }
  return extension;
}

// Whether every body of `theirs` is in `mine` and both have as many entries.
bool SameBodies(const KyrListPtrKyrBody& mine, const KyrListPtrKyrBody& theirs) {
  if (mine.Size() != theirs.Size()) return false;
  for (int i = 1; i <= theirs.Size(); ++i) {
    if (!theirs[i]) KyrOrxnull(__FILE__, __LINE__);
    // Bodies are looked up by pointer wherever they stand, so order does not count: (A, B) matches
    // (B, A). A null entry is reported above and still looked up.
    if (!mine.Locate(theirs[i])) return false;
  }
  return true;
}

// A new body of the factory of `body` holding the same domains at the same locations; null
// (reported) when no body can be made.
KyrBody* DuplicateOnlyBody(KyrBody* body) {
  // The caller has to pass a body that is not null, as its domains are read below. Domains are
  // added and not copied, so both bodies refer to the same ones; null domains are skipped.
  KyrBody* copy = KyrTopTools::CreateBodyWithTheSameTypeOf(body, nullptr, 1);
  if (!copy) return nullptr;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    short location = 0;
    KyrDomain* domain = body->GetDomain(i, &location);
    if (domain) copy->AddDomain(domain, location);
  }
  return copy;
}

// Appends to `target` a copy of every child of `source`, in order.
void AppendDuplicatedItems(const KyrOrxJournalList& source, KyrOrxJournalList& target) {
  for (KyrOrxJournal* child = source.Next(); child; child = source.Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      KyrOrxJournalItem* copy = item->DuplicateItem();
      target.InsertItem(copy);
      // Gives back the reference held on the copy once the list has it. The sublist branch below
      // hands its duplicate over without such a step. A child that is neither item nor list is
      // passed over.
      copy->RemoveReference();
    } else if (KyrOrxJournalList* list = child->CastToReportList()) {
      target.InsertJournal(list->Duplicate());
    }
  }
}

}  // namespace

// The context owns the cell lists, so they are deleted before their pointers are dropped. Entries
// without followed cells are null, which delete accepts.
void KyrContextForFastRunExt::DeleteOldInputCells() {
  for (int i = 1; i <= oldInputCells_.Size(); ++i) {
    delete oldInputCells_[i];
  }
  oldInputCells_.RemoveAll();
}

void KyrContextForFastRunExt::AddInput(KyrOrxBodyAndCells& oldInput, KyrBody* newInput) {
  const KyrListPtrKyrCell& cells = oldInput.GetCells();
  // An empty cell list is passed as null, so "no followed cells" has a single form in
  // oldInputCells_.
  PrivateAddInput(oldInput.GetBody(), cells.Size() > 0 ? &cells : nullptr, newInput);
}

void KyrContextForFastRunExt::AddInput(KyrBody* oldInput, KyrBody* newInput) {
  PrivateAddInput(oldInput, nullptr, newInput);
}

// The one place where a pair is added: all three lists grow together, with a null entry when there
// are no cells, so that positions keep matching. The cells are copied, and the caller keeps its
// own list.
void KyrContextForFastRunExt::PrivateAddInput(KyrBody* oldInput, const KyrListPtrKyrCell* cells,
                                              KyrBody* newInput) {
  oldInputs_.Append(oldInput);
  oldInputCells_.Append(CopyCells(cells));
  newInputs_.Append(newInput);
}

void KyrContextForFastRunExt::ChangeNewInput(KyrBody* oldInput, KyrBody* newInput) {
  const int pos = oldInputs_.Locate(oldInput);
  // Positions start at 1, and 0 means not found. The second test matters because the substitute
  // setters can leave the old and new lists with different sizes.
  if (pos == 0 || pos > newInputs_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  newInputs_[pos] = newInput;
}

// Unlike ChangeNewInput, this searches the new inputs, and a body that is not among them is
// ignored without a report.
void KyrContextForFastRunExt::ReplaceNewInput(KyrBody* body, KyrBody* replacement) {
  const int pos = newInputs_.Locate(body);
  if (pos) newInputs_[pos] = replacement;
}

// Replaces the new inputs alone. If the size then differs from that of the old inputs,
// EventuallyCorrectInputOrder does nothing and ForwardInputInAnotherContext sets the status to
// impossible.
void KyrContextForFastRunExt::SetSubstitueNewInputList(const KyrListPtrKyrBody& list) {
  newInputs_ = list;
}

void KyrContextForFastRunExt::SetSubstitueOldInputList(const KyrListPtrKyrBody& list) {
  // Passing null for the cell lists gives every old input a null entry, so cells followed before
  // this call are forgotten.
  PrivateSetSubstitueOldInputList(list, nullptr);
}

void KyrContextForFastRunExt::PrivateSetSubstitueOldInputList(
    const KyrListPtrKyrBody& list, const KyrListPtrListPOfKyrCell* cellLists) {
  const KyrListPtrKyrBody copy(list);
  oldInputs_ = copy;
  // The cell lists describe the previous old inputs, so they go before new entries are appended.
  // Each new body gets one entry: with 3 bodies and 2 cell lists the mismatch is reported, the
  // third entry becomes null, and lists beyond the last body would be ignored.
  DeleteOldInputCells();
  if (cellLists && cellLists->Size() != copy.Size()) KyrOrxnull(__FILE__, __LINE__);
  for (int i = 1; i <= copy.Size(); ++i) {
    const KyrListPtrKyrCell* cells =
        cellLists && i <= cellLists->Size() ? (*cellLists)[i] : nullptr;
    oldInputCells_.Append(CopyCells(cells));
  }
}

const KyrListPtrKyrBody& KyrContextForFastRunExt::GetNewInputList() { return newInputs_; }

const KyrListPtrKyrBody& KyrContextForFastRunExt::GetOldInputList() { return oldInputs_; }

// Returns null both for a position out of range and for an input without followed cells. The list
// stays owned by this context and dies when the old input cells are replaced.
const KyrListPtrKyrCell* KyrContextForFastRunExt::GetOldInputFollowedCells(int pos) const {
  if (pos < 1 || pos > oldInputCells_.Size()) return nullptr;
  return oldInputCells_[pos];
}

// Each body of the order takes the first free position that holds it among the new inputs, so
// that a body given twice keeps its two pairs apart.
void KyrContextForFastRunExt::EventuallyCorrectInputOrder(const KyrListPtrKyrBody& order) {
  const int n = order.Size();
  if (n == 0 || oldInputs_.Size() != n || newInputs_.Size() != n || oldInputCells_.Size() != n) {
    return;
  }
  // Position in the present lists for each entry of `order`. With new inputs (A, B, A) and order
  // (A, A, B), the first A takes 1, the second skips the used 1 and takes 3, and B takes 2, so
  // `taken` is (1, 3, 2).
  std::vector<int> taken;
  std::vector<bool> used(n + 1, false);
  for (int i = 1; i <= n; ++i) {
    int found = 0;
    for (int j = 1; j <= n && !found; ++j) {
      if (!used[j] && newInputs_[j] == order[i]) found = j;
    }
    if (!found) {
      KyrOrxnull(__FILE__, __LINE__);
      // The member lists are replaced only at the end, so a body that is not found leaves the
      // present order untouched.
      return;
    }
    used[found] = true;
    taken.push_back(found);
  }
  bool identity = true;
  for (int i = 1; i <= n; ++i) identity = identity && taken[i - 1] == i;
  if (identity) return;
  KyrListPtrKyrBody oldInputs(n);
  KyrListPtrListPOfKyrCell cells(n);
  KyrListPtrKyrBody newInputs(n);
  for (int pos : taken) {
    oldInputs.Append(oldInputs_[pos]);
    // Old body, cells and new body move together, which keeps each pair whole. The cell pointers
    // are moved and not copied, so the old list must not be emptied through DeleteOldInputCells
    // here: the reordered one still uses them.
    cells.Append(oldInputCells_[pos]);
    newInputs.Append(newInputs_[pos]);
  }
  oldInputs_ = oldInputs;
  oldInputCells_ = cells;
  newInputs_ = newInputs;
}

unsigned char KyrContextForFastRunExt::InputBodiesMatch(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ExtensionOf(other);
  if (!extension) return 0;
  return SameBodies(oldInputs_, extension->GetOldInputList()) &&
                 SameBodies(newInputs_, extension->GetNewInputList())
             ? 1
             : 0;
}

void KyrContextForFastRunExt::SetOldResult(KyrOrxBodyAndCells& oldResult,
                                           KyrOrxJournalList* journal) {
  const KyrListPtrKyrCell& cells = oldResult.GetCells();
  PrivateSetOldResult(oldResult.GetBody(), cells.Size() > 0 ? &cells : nullptr, journal, 0);
}

void KyrContextForFastRunExt::SetOldResult(KyrBody* oldResult, KyrOrxJournalList* journal,
                                           int resultID) {
  // Null means that no context holds this result yet. On a context without internal contexts, ID 1
  // answers `this` and the data is stored here; ID 2 finds nothing and gets an internal context
  // made for it.
  KyrContextForFastRunExt* context = GetInternalContextForFastRunExt(resultID);
  if (context == this) {
    PrivateSetOldResult(oldResult, nullptr, journal, 0);
  } else if (!context) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    if (_OldOutput || _OldJournal) {
      out << "Error in KyrContextForFastRun::SetOldResult: We are creating an internal context\n"
          << "for a multi-result case but we have already set _OldOutput or _OldJournal\n";
      // The reports do not stop the call: the internal context is still created and filled.
      KyrOrxnull(__FILE__, __LINE__);
    }
    if (resultID < 2) {
      out << "Error in KyrContextForFastRun::SetOldResult: We are creating an internal context\n"
          << "for a multi-result case with iResultID <=1.\n";
      KyrOrxnull(__FILE__, __LINE__);
    }
    KyrContextForFastRunExt* internal = CreateInternalContext(resultID);
    if (internal) internal->PrivateSetOldResult(oldResult, nullptr, journal, 0);
  } else {
    if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces()) {
      KyrOrxOutput::GetOut() << "Warning in KyrContextForFastRunExt::SetOldResult: Result ID "
                             << resultID << " has "
                             << " already been used.\n"
                             << "We will overwrite the existing data.\n";
    }
    context->PrivateSetOldResult(oldResult, nullptr, journal, 0);
  }
  // Pairs with the reference added by the lookup, also when the answer was `this`. A context
  // created above did not come from the lookup and is not released here.
  if (context) context->Release();
}

// The context keeps a private ordered copy of the journal: the caller's journal may change or
// die before the rerun.
void KyrContextForFastRunExt::PrivateSetOldResult(KyrBody* oldResult,
                                                  const KyrListPtrKyrCell* cells,
                                                  KyrOrxJournalList* journal,
                                                  unsigned char completed) {
  _OldOutput = oldResult;
  // The copy is made before the old list is deleted, so `cells` may be the very list this context
  // holds. The journal below follows the same order for the same reason.
  KyrListPtrKyrCell* cellsCopy = CopyCells(cells);
  delete oldOutputCells_;
  oldOutputCells_ = cellsCopy;
  KyrOrxJournalList* journalCopy = nullptr;
  if (journal) {
    if (!journal->GetConfiguration()) KyrOrxnull(__FILE__, __LINE__);
    journalCopy = journal->Duplicate();
    journalCopy->Tass();
  }
  // Pointers handed out earlier by GetOldJournal end here. Without a new journal the member
  // becomes null, so no journal of a former result is left beside the new result.
  delete _OldJournal;
  _OldJournal = journalCopy;
  journalCompleted_ = completed;
}

void KyrContextForFastRunExt::SetAllContextResults(KyrTopOperator* op) {
  if (!op) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Stored as result 1, which stands for this context as long as it has no internal contexts.
  SetOldResult(op->GetResult(), op->GetJournal(), 1);
}

KyrBody* KyrContextForFastRunExt::GetOldResult(int resultID) {
  KyrContextForFastRunExt* context = GetInternalContextForFastRunExt(resultID);
  if (!context) return nullptr;
  // An internal context is asked for its own result 1. The test against `this` ends the recursion,
  // since result 1 of a context without internal contexts is that context.
  KyrBody* result = context == this ? _OldOutput : context->GetOldResult(1);
  context->Release();
  return result;
}

// The journal stays owned by the context that holds it, so the caller must not delete it;
// DuplicateOldJournal gives a copy. An unknown result ID and a missing journal both return null.
KyrOrxJournalList* KyrContextForFastRunExt::GetOldJournal(int resultID) {
  KyrContextForFastRunExt* context = GetInternalContextForFastRunExt(resultID);
  if (!context) return nullptr;
  KyrOrxJournalList* journal = context == this ? _OldJournal : context->GetOldJournal(1);
  context->Release();
  return journal;
}

// One entry per result: the context's own without internal contexts, else one per internal
// context (null for a missing one), each answered by `get` with the context.
template <class List, class Get>
void KyrContextForFastRunExt::CollectPerResult(List& list, Get get) {
  // Entries are appended, so what the caller's list already holds stays. Null entries are kept for
  // missing contexts, so that the n-th entry added belongs to the n-th internal context.
  if (_InternalContextList.Size() == 0) {
    list.Append(get(*this));
    return;
  }
  for (int i = 1; i <= _InternalContextList.Size(); ++i) {
    auto* internal = static_cast<KyrContextForFastRunExt*>(_InternalContextList[i]);
    list.Append(internal ? get(*internal) : nullptr);
  }
}

void KyrContextForFastRunExt::GetAllOldResult(KyrListPtrKyrBody& results) {
  CollectPerResult(results, [this](KyrContextForFastRunExt& context) {
    return &context == this ? _OldOutput : context.GetOldResult(1);
  });
}

void KyrContextForFastRunExt::GetAllOldJournal(KyrListPtrKyrOrxJournal& journals) {
  CollectPerResult(journals, [this](KyrContextForFastRunExt& context) {
    return &context == this ? _OldJournal : context.GetOldJournal(1);
  });
}

void KyrContextForFastRunExt::GetAllFastJournal(KyrListPtrKyrOrxJournal& journals) {
  CollectPerResult(journals,
                   [](KyrContextForFastRunExt& context) { return context.GetFastJournal(); });
}

void KyrContextForFastRunExt::GetAllResultIDs(KyrRawCollint& resultIDs) {
  // Replaces the caller's list instead of adding to it. Its order is that of the internal
  // contexts, because CreateInternalContext fills both lists together.
  resultIDs = _ResultIDList;
}

// The new result shares the old result's domains, so every cell of the old result is a cell of
// the new one; the fast journal is a copy of the old journal, which then tells how much was kept.
KyrBody* KyrContextForFastRunExt::CreateNewResultEqualToOldResult(KyrOrxJournalList** journal,
                                                                  int resultID) {
  KyrSoftwareConfiguration* config = GetSoftwareConfiguration();
  KyrContextForFastRunExt* context = GetInternalContextForFastRunExt(resultID);
  if (!context) return nullptr;
  KyrBody* newResult = nullptr;
  if (KyrBody* oldResult = context->GetOldResult(1)) newResult = DuplicateOnlyBody(oldResult);
  if (KyrOrxJournalList* oldJournal = context->GetOldJournal(1)) {
    // The fast journal is one duplicate, kept by the context, and the caller's journal receives
    // separate copies below. It is set even when there is no old result and the method returns
    // null.
    context->SetFastJournal(oldJournal->Duplicate());
    if (journal) {
      // A caller that passes a null list pointer gets a new list to take over; an existing list
      // keeps its items and the copies come after them. A null `journal` means that no copy is
      // wanted.
      if (!*journal) *journal = new KyrOrxJournalList(config);
      AppendDuplicatedItems(*oldJournal, **journal);
    }
  }
  context->Release();
  return newResult;
}

KyrOrxJournalList* KyrContextForFastRunExt::DuplicateOldJournal() {
  return _OldJournal ? _OldJournal->Duplicate() : nullptr;
}

KyrContextForFastRunExt* KyrContextForFastRunExt::CreateInternalContext(int resultID) {
  KyrContextForFastRunExt* internal = new KyrContextForFastRunInternal(resultID, this);
  if (!internal) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Both lists must grow together, because a lookup finds the position in _ResultIDList and uses
  // it in _InternalContextList. The ID is not checked here, so callers make sure that it is new: a
  // lookup stops at the first match.
  _InternalContextList.Append(internal);
  _ResultIDList.Append(resultID);
  return internal;
}

void KyrContextForFastRunExt::SetNbOldResults(int n) {
  if (n <= 0) return;
  if (_InternalContextList.Size() > 0) {
    if (_InternalContextList.Size() != n) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // IDs start at 2 because 1 stands for a context that holds its result itself: n = 3 creates 2, 3
  // and 4. Existing internal contexts are kept, and a count other than n is only reported.
  for (int i = 1; i <= n; ++i) CreateInternalContext(i + 1);
}

int KyrContextForFastRunExt::GetNbInternalContextForFastRun() {
  return _InternalContextList.Size();
}

// Takes a result ID, while the overload with two parameters takes a position in the list. The
// reference added by the lookup passes to the caller in both.
KyrContextForFastRun* KyrContextForFastRunExt::GetInternalContextForFastRun(int resultID) {
  return GetInternalContextForFastRunExt(resultID);
}

KyrContextForFastRun* KyrContextForFastRunExt::GetInternalContextForFastRun(int i, int& resultID) {
  return GetInternalContextForFastRunExt(i, resultID);
}

KyrContextForFastRunExt* KyrContextForFastRunExt::GetInternalContextForFastRunExt(int resultID) {
  const int count = _InternalContextList.Size();
  KyrContextForFastRunExt* answer = nullptr;
  if (resultID == 1) {
    // Once internal contexts exist, this context no longer stands for result 1 and the answer is
    // null.
    answer = count == 0 ? this : nullptr;
  } else {
    int pos = 0;
    for (int i = 1; i <= _ResultIDList.Size() && !pos; ++i) {
      if (_ResultIDList[i] == resultID) pos = i;
    }
    // An unknown ID is no error and is not reported: SetOldResult relies on this null to know that
    // it has to create the context.
    if (!pos) return nullptr;
    if (pos > count) {
      KyrOrxOutput::GetOut()
          << "Error: In KyrContextForFastRunExt::GetInternalContextForFastRun: Internal context \n"
          << "list does not have an entry for every result ID.  It is incomplete.\n";
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    answer = static_cast<KyrContextForFastRunExt*>(_InternalContextList[pos]);
    if (!answer) KyrOrxnull(__FILE__, __LINE__);
  }
  if (answer) answer->AddRef();
  return answer;
}

KyrContextForFastRunExt* KyrContextForFastRunExt::GetInternalContextForFastRunExt(int i,
                                                                                  int& resultID) {
  const int count = _InternalContextList.Size();
  // Position 0 is the context itself. `resultID` is set to 1 even when null comes back because
  // internal contexts exist.
  if (i == 0) {
    resultID = 1;
    if (count > 0) return nullptr;
    AddRef();
    return this;
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (i < 0 || i > count) {
    out << "Error in KyrContextForFastRunExt::GetInternalContextForFastRun: _InternalContextList "
        << "does not extend to " << i << "th entry.\n";
    KyrOrxnull(__FILE__, __LINE__);
    // `resultID` keeps the caller's value on this path, so it should be read only after a context
    // was returned.
    return nullptr;
  }
  if (i > _ResultIDList.Size()) {
    out << "Error: In KyrContextForFastRunExt::GetInternalContextForFastRun: _ResultIDList\n"
        << "does not have an entry for every internal context.  It is incomplete.\n";
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  resultID = _ResultIDList[i];
  auto* answer = static_cast<KyrContextForFastRunExt*>(_InternalContextList[i]);
  if (!answer) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  answer->AddRef();
  return answer;
}

KyrContextForFastRunExt* KyrContextForFastRunExt::GetOwningContext() { return nullptr; }

int KyrContextForFastRunExt::GetResultID() { return 1; }

void KyrContextForFastRunExt::SetDataFromAnotherContext(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ExtensionOf(other);
  if (!extension) return;
  // The other context pushes its data into this one. If it is impossible, the inputs are skipped
  // and the output step passes the impossible status on. Inputs already present here are kept and
  // only compared, since ForwardInputInAnotherContext refuses a target that has inputs; a mismatch
  // is reported but does not stop the output.
  if (extension->GetStatus() != KyrFastRunImpossible) {
    if (oldInputs_.Size() == 0 && newInputs_.Size() == 0) {
      extension->ForwardInputInAnotherContext(this);
    }
    if (!InputBodiesMatch(other)) {
      KyrOrxOutput::GetOut()
          << "Error in KyrContextForFastRunExt::SetDataFromAnotherContext: The input bodies \n"
          << "of this context don't match those of the other context.\n";
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  extension->ForwardOutputInAnotherContext(this);
}

void KyrContextForFastRunExt::ForwardInputInAnotherContext(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ForwardingTarget(*this, other);
  if (!extension) return;
  if (extension->GetOldInputList().Size() > 0 || extension->GetNewInputList().Size() > 0) {
    KyrOrxOutput::GetOut()
        << "Error: In KyrContextForFastRunExt::ForwardInputInAnotherContext, the other\n"
        << "context already has inputs.  We shouldn't be calling this function for that "
           "context. \n";
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (oldInputs_.Size() != newInputs_.Size()) {
    // The sending context is the one marked here, and the target receives no inputs. A later
    // ForwardOutputInAnotherContext meets this status in ForwardingTarget and hands it to the
    // target.
    SetStatusImpossible(
        "Input forwarding impossible (not the same number of old and new inputs in this "
        "context.)");
    return;
  }
  for (int i = 1; i <= oldInputs_.Size(); ++i) {
    if (!oldInputs_[i] || !newInputs_[i]) KyrOrxnull(__FILE__, __LINE__);
    // PrivateAddInput copies the followed cells, so each context deletes only lists of its own.
    extension->PrivateAddInput(oldInputs_[i], GetOldInputFollowedCells(i), newInputs_[i]);
  }
}

void KyrContextForFastRunExt::ForwardOutputInAnotherContext(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ForwardingTarget(*this, other);
  if (!extension) return;
  // The result is forwarded only when neither side has internal contexts. The smartification
  // status below is passed on in both cases.
  if (GetNbInternalContextForFastRun() == 0 && extension->GetNbInternalContextForFastRun() == 0) {
    extension->PrivateSetOldResult(_OldOutput, oldOutputCells_, _OldJournal, journalCompleted_);
  }
  if (GetSmartificationStatus() == KyrSmartificationImpossible) {
    KyrString reason(smartificationReasons_);
    reason.Append(" - ");
    reason.Append("Forwarded");
    extension->SetSmartificationStatusImpossible(reason);
  }
}

void KyrContextForFastRunExt::SetStatusFromAnotherContext(KyrContextForFastRun* other) {
  KyrContextForFastRunExt* extension = ExtensionOf(other);
  if (!extension) return;
  const KyrString fastRunReasons = extension->GetInfoOnFastRunImpossible();
  // Reasons add up instead of replacing each other: "A" here and "B" there give "A - B", and the
  // separator is left out when there was no text before.
  if (!fastRunReasons.IsNull()) {
    if (!fastRunReasons_.IsNull()) fastRunReasons_.Append(" - ");
    fastRunReasons_.Append(fastRunReasons);
  }
  const KyrString smartificationReasons = extension->GetInfoOnSmartificationImpossible();
  if (!smartificationReasons.IsNull()) {
    if (!smartificationReasons_.IsNull()) smartificationReasons_.Append(" - ");
    smartificationReasons_.Append(smartificationReasons);
  }
  // Impossible is final here: a context that is already impossible keeps that status whatever the
  // other one holds. The smartification status follows the same rule.
  if (GetStatus() != KyrFastRunImpossible) SetStatus(extension->GetStatus());
  if (GetSmartificationStatus() != KyrSmartificationImpossible) {
    SetSmartificationStatus(extension->GetSmartificationStatus());
  }
  // Neither the answer nor the outputs are used, so the call can matter only through its effect on
  // `extension`; it has to stay ahead of the size getters below.
  extension->GetFastLevel(nullptr, nullptr);
  SetFastJournalSize(extension->GetFastJournalSize());
  SetOldJournalSize(extension->GetOldJournalSize());
  SetNbOldJournalElementsRetrievedBySmartification(
      extension->GetNbOldJournalElementsRetrievedBySmartification());
}
