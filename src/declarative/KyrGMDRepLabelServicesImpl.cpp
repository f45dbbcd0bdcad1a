/*
 * Turns the journal of an operation into label associations and answers queries from them.
 * RunOperator walks the journal items, LabelsOf collects the labels of their parent and child
 * objects, and each item not skipped as unchanged adds one entry to associations_.
 * GetDRepLabelImages, WriteOutput and ValidateOutput read that list, so the run has to come first.
 * A second list, reference_, is filled by ReadReferenceOutput and serves ValidateOutput and the
 * stream form of DumpOutput. Computed associations share labels recorded in labels_, whereas
 * reference ones own theirs.
 */
#include "KyrGMDRepLabelServicesImpl.h"

#include <cstdint>

#include "KyrError.h"
#include "KyrGMDRepLabelAssoc.h"
#include "KyrManifoldOrx.h"
#include "KyrMathStream.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_POOL(KyrGMDRepLabelServicesImpl, kyrorxPoolTEMP, 3)

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrGMDRepLabelServicesImpl::KyrGMDRepLabelServicesImpl(const KyrListPtrKyrBody& inputs,
                                                       const KyrListPtrKyrBody& outputs,
                                                       KyrOrxJournalList* journal,
                                                       KyrSoftwareConfiguration* configuration)
    : inputs_(inputs), outputs_(outputs) {
  if (!journal || !configuration) Invalid(__LINE__);
  // The configuration is set on a duplicate, so the caller's journal is neither changed nor taken
  // over.
  journal_ = journal->Duplicate();
  if (!journal_) Invalid(__LINE__);
  journal_->SetConfiguration(configuration);
}

KyrGMDRepLabelServicesImpl::~KyrGMDRepLabelServicesImpl() {
  delete journal_;
  // Deleting a computed association leaves its labels alone, since it does not own them; a
  // reference association, made by UnStream, frees its own.
  for (KyrGMDRepLabelAssoc* association : associations_) delete association;
  if (reference_)
    for (KyrGMDRepLabelAssoc* association : *reference_) delete association;
  inputs_.RemoveAll();
  outputs_.RemoveAll();
}

bool KyrGMDRepLabelServicesImpl::LabelsOf(const KyrListPtrKyrIOrxObject& objects,
                                          KyrListPtrOf<KyrDRepLabel>& labels) {
  for (KyrIOrxObject* object : objects) {
    if (!object) Invalid(__LINE__);
    auto* cellManifold = dynamic_cast<KyrCellManifold*>(object);
    // One object that is not a cell manifold makes the whole list fail, and RunOperator then
    // returns 1.
    if (!cellManifold) return false;
    KyrDeclarativeManifold* declarative = cellManifold->GetDeclarativeManifold();
    // A cell manifold without a declarative manifold, or without a label below, is passed over, so
    // the list can be shorter than the objects: three objects of which one has no label give two
    // labels.
    if (!declarative) continue;
    // The label query of the manifold's implementation, which names the manifold.
    auto* impl = dynamic_cast<KyrManifoldOrx*>(declarative->GetImplementation());
    KyrDRepLabel* label = impl ? impl->CreateDRepLabel() : nullptr;
    if (!label) continue;
    // Recorded here as well because the associations built from the list do not own their labels.
    labels_.emplace_back(label);
    labels.Append(label);
  }
  return true;
}

// The type of an item with p parent and c child labels: no association for one parent and one
// child with equal labels; modification for one and one; deletion for no child; else
// absorption (c < p), modification (c = p) or subdivision (c > p).
int KyrGMDRepLabelServicesImpl::RunOperator() {
  if (!journal_) Invalid(__LINE__);
  std::vector<KyrOrxJournalItem*> items;
  journal_->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (!item) Invalid(__LINE__);
    KyrListPtrOf<KyrDRepLabel> parents, children;
    // A failure ends the run, but the associations of earlier items stay in associations_.
    if (!LabelsOf(item->GetFirstObjs(), parents)) return 1;
    if (!LabelsOf(item->GetLastObjs(), children)) return 1;
    const int p = parents.Size();
    const int c = children.Size();
    KyrDRepLabelAssocType type = KyrDRepLabelAssoc_Modification;
    if (p == 1 && c == 1) {
      // The lists count from 1. Equal labels on both sides leave nothing to record; different ones
      // keep the initial modification type.
      if (parents[1]->IsEqual(children[1])) continue;
    } else if (c == 0 && p >= 1) {
      // Tested before absorption, which no child for two parents would match as well.
      type = KyrDRepLabelAssoc_Deletion;
    } else if (c < p) {
      type = KyrDRepLabelAssoc_Absorption;
    } else if (c > p) {
      // One parent with three children comes here, and so do two children without a parent.
      type = KyrDRepLabelAssoc_Subdivision;
    }
    // Equal counts, such as 2 and 2, arrive with the initial modification type. So does an item
    // without labels on either side, which gives an association with two empty lists.
    associations_.push_back(new KyrGMDRepLabelAssoc(parents, children, type));
  }
  return 0;
}

long KyrGMDRepLabelServicesImpl::GetDRepLabelImages(const KyrDRepLabel* label,
                                                    KyrGMDRepLabelAssoc*& association) {
  if (!label || !journal_) Invalid(__LINE__);
  // Each association that holds the label makes its copy; the last one is handed out.
  const KyrGMDRepLabelAssoc* last = nullptr;
  // The scan goes on after a match, so a label held by the first and the third association gives
  // the third.
  for (KyrGMDRepLabelAssoc* candidate : associations_)
    if (candidate && candidate->LocateParent(label)) last = candidate;
  // Only this last match is copied, and the caller receives a new object to delete. Without a
  // match the reference argument keeps the value it came in with and the result is still 0, so the
  // caller has to set it to null beforehand to tell the cases apart.
  if (last) association = new KyrGMDRepLabelAssoc(*last);
  return 0;
}

void KyrGMDRepLabelServicesImpl::RequireDefinitionOfInputAndOutputObjects() {
  for (KyrBody* body : inputs_) AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  // The results of the journaled operation already exist when this operator starts, so they are
  // added as input bodies too.
  for (KyrBody* body : outputs_) AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrGMDRepLabelServicesImpl::WriteInput(KyrOrxStream& stream) {
  // KyrLoadGMDRepLabelServices reads in this order: the common section, the header with the
  // version, the journal, the inputs and the outputs. A change here needs the same change there.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "version");
  KyrtfoBodyUtil::StreamJournal(journal_, stream, GetFactory());
  KyrtfoBodyUtil::StreamBodyList(inputs_, stream);
  KyrtfoBodyUtil::StreamBodyList(outputs_, stream);
  stream.CloseWriteStreamHeader();
}

void KyrGMDRepLabelServicesImpl::WriteOutput(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "version");
  // The count tells ReadReferenceOutput how many records to take, so it has to match the loop
  // below exactly; a null entry therefore raises an error instead of being skipped.
  stream.WriteLong(static_cast<int32_t>(associations_.size()), "");
  for (KyrGMDRepLabelAssoc* association : associations_) {
    if (!association) Invalid(__LINE__);
    association->Stream(stream);
  }
  stream.CloseWriteStreamHeader();
}

bool KyrGMDRepLabelServicesImpl::ReadReferenceOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "version");
  // Versions 0 and 1 are read alike; any other raises the error before the count is read.
  if (version < 0 || version > 1) Invalid(__LINE__);
  int32_t count = 0;
  stream.ReadLong(count, "");
  // An existing list is extended, not replaced: reading two records of three associations each
  // leaves six for the count test in ValidateOutput.
  if (!reference_) reference_ = std::make_unique<std::vector<KyrGMDRepLabelAssoc*>>();
  for (int32_t i = 0; i < count; ++i) reference_->push_back(KyrGMDRepLabelAssoc::UnStream(stream));
  stream.CloseReadStreamHeader(mark);
  return true;
}

bool KyrGMDRepLabelServicesImpl::ValidateOutput() const {
  // A reference that was never read counts as zero associations, which passes only if the run made
  // none.
  const size_t references = reference_ ? reference_->size() : 0;
  if (references != associations_.size()) return false;
  // Both counts are 0 here, and returning keeps the loop below from dereferencing a null list.
  if (!reference_) return true;
  for (KyrGMDRepLabelAssoc* reference : *reference_) {
    if (!reference) Invalid(__LINE__);
    bool found = false;
    for (KyrGMDRepLabelAssoc* computed : associations_) {
      if (!computed) Invalid(__LINE__);
      // The order of the two lists does not matter. The inclusion runs from the reference to the
      // computed association: each label of the reference must be found in the computed one.
      if (reference->IsEqual(computed)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

void KyrGMDRepLabelServicesImpl::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "# -----------------------------" << "\n";
  out << "#     DRep Label Services      " << "\n";
  out << "# -----------------------------" << "\n";
  out << "\n";
  if (journal_) {
    out << "#     CellManifold Journal       " << "\n";
    journal_->Dump(out);
  }
  out << "\n";
}

void KyrGMDRepLabelServicesImpl::DumpOutput(KyrOrxOutput& out) {
  KyrExtTopOperator::DumpOutput(out);
  out << "# -----------------------------" << "\n";
  out << "#  DRep Label Services Output  " << "\n";
  out << "# -----------------------------" << "\n";
  // These are the associations made by RunOperator; the overload with a stream prints the
  // reference ones.
  for (KyrGMDRepLabelAssoc* association : associations_)
    if (association) association->Dump(out);
}

void KyrGMDRepLabelServicesImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int flag) {
  // Below 1 nothing is printed and the stream is not read.
  if (flag < 1) return;
  // A reference list loaded earlier is reused, so its entries are not doubled. A first read
  // creates the list even for a count of 0, which lets the loop dereference it.
  if (!reference_) ReadReferenceOutput(stream);
  int number = 0;
  for (KyrGMDRepLabelAssoc* association : *reference_) {
    if (!association) Invalid(__LINE__);
    out << "DRepLabelAssoc : " << number++ << "\n";
    association->Dump(out);
    out << "----------------------------" << "\n";
  }
}
