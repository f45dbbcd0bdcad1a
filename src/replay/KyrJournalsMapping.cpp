#include "KyrJournalsMapping.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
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

// The cells of `body` of every dimension, vertices first (the body's query answers one
// dimension at a time, in a list it empties first).
void AllCells(KyrBody* body, KyrListPtrKyrCell& cells) {
  for (short dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell ofDimension;
    body->GetAllCells(ofDimension, dimension);
    cells.Append(ofDimension);
  }
}

int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The tag a record gave `object`: the tag it keeps from the record it was read from, else its
// own tag.
int RecordedTagOf(const KyrIOrxObject* object) {
  const int kept = PersistentTagOf(object);
  return kept > 0 ? kept : TagOf(object);
}

// Carries the objects of the reference side over to the result side (see the class comment).
class Carrier {
 public:
  Carrier(KyrBody* reference, KyrBody* result, const KyrBodiesMapping* bodies,
          const std::vector<KyrIOrxObject*>& inputs)
      : reference_(reference),
        result_(result),
        bodies_(bodies),
        inputs_(inputs.begin(), inputs.end()) {
    for (KyrIOrxObject* input : inputs) recordedInputs_.emplace(RecordedTagOf(input), input);
    if (!reference_ || reference_ == result_) return;
    KyrListPtrKyrCell cells;
    AllCells(reference_, cells);
    for (KyrCell* cell : cells) {
      referenceCells_.insert(cell);
      if (PersistentTagOf(cell) > 0) recordedCells_.emplace(PersistentTagOf(cell), cell);
    }
  }

  bool IsInput(const KyrIOrxObject* object) const { return inputs_.count(object) != 0; }

  // The result-side object `object` of the reference stands for; null when it has none.
  KyrIOrxObject* Carry(KyrIOrxObject* object) const {
    if (!object || inputs_.count(object) || reference_ == result_) return object;
    if (object == reference_) return result_;
    if (referenceCells_.count(object)) return Image(dynamic_cast<KyrCell*>(object));
    // A copy of an input read with the reference stands for the input of the same record tag.
    if (KyrIOrxObject* input = Find(recordedInputs_, PersistentTagOf(object))) return input;
    // An object the reference journal found by a tag of the record stands for what that tag
    // named there: a cell of the reference body, or an input.
    if (KyrCell* cell = Find(recordedCells_, TagOf(object))) return Image(cell);
    if (KyrIOrxObject* input = Find(recordedInputs_, TagOf(object))) return input;
    return object;
  }

 private:
  template <class Map>
  static typename Map::mapped_type Find(const Map& map, int tag) {
    if (tag <= 0) return nullptr;
    const auto found = map.find(tag);
    return found == map.end() ? nullptr : found->second;
  }
  KyrIOrxObject* Image(KyrCell* cell) const {
    return bodies_ && cell ? bodies_->GetImage(cell) : nullptr;
  }

  KyrBody* reference_;
  KyrBody* result_;
  const KyrBodiesMapping* bodies_;
  std::set<const KyrIOrxObject*> inputs_;
  std::unordered_map<int, KyrIOrxObject*> recordedInputs_;
  std::set<const KyrIOrxObject*> referenceCells_;
  std::unordered_map<int, KyrCell*> recordedCells_;
};

// Whether every object of `a`, carried over, corresponds to a distinct object of `b` (the same
// count).
bool ListsCorrespond(const KyrListPtrKyrIOrxObject& a, const KyrListPtrKyrIOrxObject& b,
                     const Carrier& carrier, KyrBody* reference, KyrBody* result) {
  if (a.Size() != b.Size()) return false;
  std::vector<bool> used(static_cast<std::size_t>(b.Size()), false);
  for (int i = 1; i <= a.Size(); ++i) {
    KyrIOrxObject* carried = carrier.Carry(a[i]);
    bool found = false;
    for (int j = 1; j <= b.Size() && !found; ++j) {
      if (used[static_cast<std::size_t>(j - 1)]) continue;
      const bool same =
          a[i] == b[j] || (a[i] == reference && b[j] == result) || (carried && carried == b[j]);
      if (!same) continue;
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

// What a journal makes of an object: the objects at the end of its chains, each with the type
// of the item that gave it (a null object for an item that names no last object).
using Outcome = std::pair<int, const KyrIOrxObject*>;
using OutcomeSet = std::set<Outcome>;

// The active items of a journal, walked from an object forward to the end of its chains: an
// object ends a chain when no item names it as a first object, or when the item keeps it (names
// it as a last object too).
class Chains {
 public:
  explicit Chains(const KyrOrxJournalList& journal) {
    journal.CollectItems(items_);
    for (const KyrOrxJournalItem* item : items_) {
      if (item->GetFirstObjs().Size() == 0) made_.push_back(item);
      for (KyrIOrxObject* first : item->GetFirstObjs()) byFirst_[first].push_back(item);
    }
  }

  // The outcomes of `object`, each carried by `carry`.
  template <class Carry>
  OutcomeSet Of(const KyrIOrxObject* object, Carry carry) const {
    OutcomeSet outcomes;
    std::set<const KyrIOrxObject*> visited{object};
    Walk(object, carry, visited, outcomes);
    return outcomes;
  }

  // Adds to `sources` the objects that the active items name as first objects and that no item
  // makes (names as a last object without keeping it).
  void AddSources(std::set<const KyrIOrxObject*>& sources) const {
    std::set<const KyrIOrxObject*> made;
    for (const KyrOrxJournalItem* item : items_)
      for (KyrIOrxObject* last : item->GetLastObjs())
        if (!item->HasFirst(last)) made.insert(last);
    for (const auto& entry : byFirst_)
      if (entry.first && !made.count(entry.first)) sources.insert(entry.first);
  }

  // The outcomes of the items that name no first object.
  template <class Carry>
  OutcomeSet Made(Carry carry) const {
    OutcomeSet outcomes;
    std::set<const KyrIOrxObject*> visited;
    for (const KyrOrxJournalItem* item : made_) Take(item, nullptr, carry, visited, outcomes);
    return outcomes;
  }

 private:
  template <class Carry>
  void Walk(const KyrIOrxObject* object, Carry carry, std::set<const KyrIOrxObject*>& visited,
            OutcomeSet& outcomes) const {
    const auto found = byFirst_.find(object);
    if (found == byFirst_.end()) return;
    for (const KyrOrxJournalItem* item : found->second)
      Take(item, object, carry, visited, outcomes);
  }

  template <class Carry>
  void Take(const KyrOrxJournalItem* item, const KyrIOrxObject* from, Carry carry,
            std::set<const KyrIOrxObject*>& visited, OutcomeSet& outcomes) const {
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (lasts.Size() == 0) outcomes.emplace(item->GetType(), nullptr);
    for (KyrIOrxObject* last : lasts) {
      const bool kept = last == from;
      if (!kept && byFirst_.count(last) && visited.insert(last).second) {
        Walk(last, carry, visited, outcomes);
        continue;
      }
      outcomes.emplace(item->GetType(), carry(last));
    }
  }

  std::vector<KyrOrxJournalItem*> items_;
  std::vector<const KyrOrxJournalItem*> made_;
  std::unordered_map<const KyrIOrxObject*, std::vector<const KyrOrxJournalItem*>> byFirst_;
};

// Writes a difference of two sets of outcomes; answers 1 when they differ.
int CompareOutcomes(KyrOrxOutput& out, const KyrIOrxObject* input, const OutcomeSet& reference,
                    const OutcomeSet& result) {
  if (reference == result) return 0;
  std::vector<Outcome> apart;
  std::set_symmetric_difference(reference.begin(), reference.end(), result.begin(), result.end(),
                                std::back_inserter(apart));
  out << "<** Journal mapping differs : ";
  if (input)
    out << "input " << TagOf(input);
  else
    out << "created";
  out << " (" << static_cast<int>(reference.size()) << " reference, "
      << static_cast<int>(result.size()) << " result, " << static_cast<int>(apart.size())
      << " apart)"
      << "\n";
  return 1;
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
  // The inputs, each body followed by its cells.
  std::vector<KyrIOrxObject*> inputs;
  for (KyrBody* body : inputs_) {
    inputs.push_back(body);
    KyrListPtrKyrCell cells;
    AllCells(body, cells);
    for (KyrCell* cell : cells) inputs.push_back(cell);
  }
  const Carrier carrier(reference_, result_, bodies.get(), inputs);

  int differences = 0;
  if (!inputs.empty()) {
    const Chains referenceChains(*referenceJournal_), resultChains(*resultJournal_);
    auto carried = [&](KyrIOrxObject* object) -> const KyrIOrxObject* {
      return carrier.Carry(object);
    };
    auto plain = [](KyrIOrxObject* object) -> const KyrIOrxObject* { return object; };
    // Every object either journal starts a chain from, the reference's carried over: the
    // inputs first, in order, then the other objects by tag.
    std::set<const KyrIOrxObject*> referenceSources, resultSources;
    referenceChains.AddSources(referenceSources);
    resultChains.AddSources(resultSources);
    std::map<const KyrIOrxObject*, std::vector<const KyrIOrxObject*>> byKey;
    for (const KyrIOrxObject* source : referenceSources) {
      const KyrIOrxObject* key = carrier.Carry(const_cast<KyrIOrxObject*>(source));
      byKey[key ? key : source].push_back(source);
    }
    for (const KyrIOrxObject* source : resultSources) byKey[source];
    std::vector<const KyrIOrxObject*> ordered;
    for (KyrIOrxObject* input : inputs)
      if (byKey.count(input)) ordered.push_back(input);
    std::vector<const KyrIOrxObject*> others;
    for (const auto& entry : byKey)
      if (!carrier.IsInput(entry.first)) others.push_back(entry.first);
    std::sort(others.begin(), others.end(),
              [](const KyrIOrxObject* a, const KyrIOrxObject* b) { return TagOf(a) < TagOf(b); });
    ordered.insert(ordered.end(), others.begin(), others.end());
    for (const KyrIOrxObject* key : ordered) {
      OutcomeSet reference;
      for (const KyrIOrxObject* source : byKey[key]) {
        const OutcomeSet some = referenceChains.Of(source, carried);
        reference.insert(some.begin(), some.end());
      }
      differences += CompareOutcomes(out_, key, reference, resultChains.Of(key, plain));
    }
    differences +=
        CompareOutcomes(out_, nullptr, referenceChains.Made(carried), resultChains.Made(plain));
    return differences;
  }

  std::vector<KyrOrxJournalItem*> refs, ress;
  referenceJournal_->CollectItems(refs);
  resultJournal_->CollectItems(ress);
  std::vector<bool> resUsed(ress.size(), false);
  for (KyrOrxJournalItem* ref : refs) {
    bool found = false;
    for (std::size_t j = 0; j < ress.size() && !found; ++j) {
      if (resUsed[j] || ress[j]->GetType() != ref->GetType()) continue;
      if (ListsCorrespond(ref->GetFirstObjs(), ress[j]->GetFirstObjs(), carrier, reference_,
                          result_) &&
          ListsCorrespond(ref->GetLastObjs(), ress[j]->GetLastObjs(), carrier, reference_,
                          result_)) {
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
