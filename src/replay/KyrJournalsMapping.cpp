#include "KyrJournalsMapping.h"

#include <memory>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"

KyrJournalsMapping::KyrJournalsMapping(KyrBody* reference, KyrOrxJournalList* referenceJournal,
                                       KyrBody* result, KyrOrxJournalList* resultJournal,
                                       KyrOrxOutput& out)
    : reference_(reference),
      referenceJournal_(referenceJournal),
      result_(result),
      resultJournal_(resultJournal),
      out_(out) {}

void KyrJournalsMapping::AddInputBody(KyrBody* body) {
  if (body && inputs_.Locate(body) == 0) inputs_.Append(body);
}

namespace {

// Whether every object of `a` corresponds to a distinct object of `b` (the same count).
template <class Corresponds>
bool ListsCorrespond(const KyrListPtrKyrIOrxObject& a, const KyrListPtrKyrIOrxObject& b,
                     Corresponds corresponds) {
  if (a.Size() != b.Size()) return false;
  std::vector<bool> used(static_cast<std::size_t>(b.Size()), false);
  for (int i = 1; i <= a.Size(); ++i) {
    bool found = false;
    for (int j = 1; j <= b.Size() && !found; ++j) {
      if (used[static_cast<std::size_t>(j - 1)] || !corresponds(a[i], b[j])) continue;
      used[static_cast<std::size_t>(j - 1)] = true;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

void WriteItem(KyrOrxOutput& out, const char* side, const KyrOrxJournalItem* item) {
  out << "<** Journal item not mapped : " << side << " type " << item->GetType() << " ("
      << item->GetFirstObjs().Size() << " firsts, " << item->GetLastObjs().Size() << " lasts)"
      << "\n";
}

}  // namespace

int KyrJournalsMapping::Run() {
  if (!referenceJournal_ || !resultJournal_) return -1;
  std::unique_ptr<KyrBodiesMapping> bodies;
  if (reference_ && result_ && reference_ != result_) {
    bodies.reset(CreateBodiesMapping(reference_, result_, 0));
    bodies->SetTolerance(tolerance_);
    bodies->Run();
  }
  auto corresponds = [&](KyrIOrxObject* a, KyrIOrxObject* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    if (a == reference_ && b == result_) return true;
    auto* cellA = dynamic_cast<KyrCell*>(a);
    auto* cellB = dynamic_cast<KyrCell*>(b);
    return bodies && cellA && cellB && bodies->GetImage(cellA) == cellB;
  };

  std::vector<KyrOrxJournalItem*> refs, ress;
  referenceJournal_->CollectItems(refs);
  resultJournal_->CollectItems(ress);
  std::vector<bool> resUsed(ress.size(), false);
  int differences = 0;
  for (KyrOrxJournalItem* ref : refs) {
    bool found = false;
    for (std::size_t j = 0; j < ress.size() && !found; ++j) {
      if (resUsed[j] || ress[j]->GetType() != ref->GetType()) continue;
      if (ListsCorrespond(ref->GetFirstObjs(), ress[j]->GetFirstObjs(), corresponds) &&
          ListsCorrespond(ref->GetLastObjs(), ress[j]->GetLastObjs(), corresponds)) {
        resUsed[j] = true;
        found = true;
      }
    }
    if (!found) {
      WriteItem(out_, "reference", ref);
      ++differences;
    }
  }
  for (std::size_t j = 0; j < ress.size(); ++j) {
    if (resUsed[j]) continue;
    WriteItem(out_, "result", ress[j]);
    ++differences;
  }
  return differences;
}
