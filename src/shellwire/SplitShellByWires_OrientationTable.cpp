// The orientation table of the split of a shell by wires: its entries, their order and tie
// indexes, the queries, the dump and the stream form.

#include "SplitShellByWires_OrientationTable.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "IntListForOneTopology.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathStream.h"
#include "EdgeOrientationTable.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "TableWithAbsolutePositions.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "ShellElementForSorting.h"

namespace {

// Gives each shell a list of integer codes telling how it lies against each wire, sorts these
// lists and numbers the ones that tie. Create fills the table through CodeVector and AppendEntry,
// then SortAndIndex orders the entries, ranks equal ones through RankTiedShells and builds
// positions_, the map from shell to entry number. That number counts from 1 and indexes both
// entries_ and tieIndexes_, so the three must stay in step. GetEntry, Dump and Write raise on a
// table whose positions_ has not been built by SortAndIndex or Read.
int TagOf(const KyrTopology* topology) {
  const KyrOrxObject* impl = topology ? topology->GetImpl(1) : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The topology of `factory` whose persistent tag is `tag`, null when none.
KyrTopology* TopologyOfTag(KyrGeoFactory* factory, int tag) {
  // Walks the factory from its first object at each lookup. Tag 0, which TagOf gives for a
  // topology without implementation, is refused at once and finds nothing.
  for (KyrOrxObject* object = factory && tag > 0 ? factory->First() : nullptr; object;
       object = factory->Next(object))
    if (object->GetPersistentTag() == tag)
      return dynamic_cast<KyrTopology*>(object->GetInterface());
  return nullptr;
}

}  // namespace

SplitShellByWires_OrientationTable::SplitShellByWires_OrientationTable()
    : entries_(new KyrListPtrIntListForOneTopology()) {}

SplitShellByWires_OrientationTable::~SplitShellByWires_OrientationTable() {
  // The table owns the position map, the list and each entry in it, but not the shells they refer
  // to.
  delete positions_;
  if (entries_) {
    for (int i = 1; i <= entries_->Size(); ++i) delete (*entries_)[i];
    delete entries_;
  }
}

namespace {

// 1, -1 or 0 for the engine answers 1, -1 and 2; any other value is the internal error.
int SignOf(int answer) {
  if (answer == 1) return 1;
  if (answer == -1) return -1;
  if (answer == 2) return 0;
  KyrSubdBlockThrowInternalError();
}

// The code vector of `shell` against the edge arrays of `row` (the last one the free boundary),
// the edges oriented along the wires by `orientations`.
void CodeVector(KyrVqShell* shell, KyrSubdArrayArrayVqEdgePP* row,
                EdgeOrientationTable* orientations, KyrRawCollint& codes) {
  // The vector must arrive empty, since it is filled by appending and then addressed by k from 1.
  if (!shell || !row || codes.Size() != 0) KyrSubdBlockThrowInternalError();
  // With two wires the row has three arrays: codes[1] and codes[2] belong to the wires and
  // codes[3] is the free boundary flag.
  const int n = row->GetCount();
  for (int k = 0; k < n; ++k) codes.Append(0);
  for (int f = 1; f <= shell->GetNbFaces(); ++f) {
    KyrVqFace* face = shell->GetFaceImpl(f);
    if (!face) KyrSubdBlockThrowInternalError();
    KyrSubdFaceSurface* engine = face->GetSubdFace();
    if (!engine || !KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* bounding = first; bounding;) {
        KyrVqEdge* edge = bounding->GetVqEdge();
        if (!edge) KyrSubdBlockThrowInternalError();
        // An edge can stand in several arrays of the row, so the scan goes on after a hit.
        for (int k = 1; k <= n; ++k) {
          KyrSubdArrayVqEdgeP* edges = (*row)[k - 1];
          if (!edges || edges->Find(edge) < 0) continue;
          // The boundary slot only records that such an edge was met. It needs no orientation, so
          // a null orientation table is an error only once a wire edge turns up.
          if (k == n) {
            codes.Set(k, 1);
            continue;
          }
          if (!orientations) KyrSubdBlockThrowInternalError();
          // The orientation table numbers the wires from 0, while k counts from 1.
          const int c = orientations->GetCode(edge, k - 1);
          // 2 stands for undecided and remains when the orientation code or the side gives no
          // clear answer.
          int value = 2;
          if (c != 2) {
            const KyrSubdBoolean left = bounding->IsLeft();
            const int side = left == KyrSubdBooleanTrue ? 1 : (left == KyrSubdBooleanFalse ? -1 : 2);
            const int s = SignOf(edge->GetGeometryOrientation());
            // Codes above 1 are folded into 2, so a code of 3 also leaves the value undecided.
            const int cc = c > 1 ? 2 : c;
            if (side != 2 && s * side != 2 && cc != 2) {
              // The three signs are multiplied: an edge on the left (1) with geometry orientation
              // -1 and wire code 1 gives -1. A zero factor raises, because 0 is reserved for a
              // wire not met yet.
              value = s * side * cc;
              if (value == 0) KyrSubdBlockThrowInternalError();
            }
          }
          // The first edge met sets the code and later ones must agree: 1 then 1 stays 1, while 1
          // then -1 becomes 2. Once at 2 the code no longer changes.
          const int current = codes[k];
          if (current == 0)
            codes.Set(k, value);
          else if (current != value)
            codes.Set(k, 2);
        }
        bounding = loop->GetNextEdgeInDomain(bounding);
        // The loop is circular, so it ends on returning to the first edge, or on a null next edge.
        if (bounding == first) break;
      }
    }
  }
  // Each non-empty array must have met at least one edge of this shell. A 0 left in the result
  // therefore means a null or empty array.
  for (int k = 1; k <= n; ++k) {
    KyrSubdArrayVqEdgeP* edges = (*row)[k - 1];
    if (edges && edges->GetCount() > 0 && codes[k] == 0) KyrSubdBlockThrowInternalError();
  }
}

}  // namespace

SplitShellByWires_OrientationTable* SplitShellByWires_OrientationTable::Create(
    KyrSubdArrayVqShellP* shells, KyrSubdArrayArrayArrayVqEdgePPP* boundingEdges,
    EdgeOrientationTable* orientations, TableWithAbsolutePositions* positions) {
  if (!shells || !boundingEdges || shells->GetCount() != boundingEdges->GetCount())
    KyrSubdBlockThrowInternalError();
  // The unique_ptr frees the table and the entries already appended if a later shell raises.
  auto table = std::make_unique<SplitShellByWires_OrientationTable>();
  for (int i = 0; i < shells->GetCount(); ++i) {
    KyrVqShell* shell = (*shells)[i];
    auto* topology = shell ? static_cast<KyrShell*>(shell->GetInterface()) : nullptr;
    KyrSubdArrayArrayVqEdgePP* row = (*boundingEdges)[i];
    if (!topology || !row) KyrSubdBlockThrowInternalError();
    KyrRawCollint codes;
    CodeVector(shell, row, orientations, codes);
    auto* entry = new IntListForOneTopology(codes.Size());
    // Appended before it is filled, so that the table already owns the entry while the rest of the
    // loop body runs.
    table->AppendEntry(entry);
    // The codes count from 1 and the entry's slots from 0, hence k - 1.
    for (int k = 1; k <= codes.Size(); ++k) entry->Set(k - 1, codes[k]);
    entry->SetTopology(topology);
  }
  // Sorting has to wait until the last entry is in, because the position numbers are taken from
  // the sorted order.
  table->SortAndIndex(positions);
  return table.release();
}

void SplitShellByWires_OrientationTable::AppendEntry(IntListForOneTopology* entry) {
  if (!entry) KyrSubdBlockThrowInternalError();
  if (!entries_) entries_ = new KyrListPtrIntListForOneTopology();
  entries_->Append(entry);
}

void SplitShellByWires_OrientationTable::RankTiedShells(
    const std::vector<IntListForOneTopology*>& run, KyrHashTableWithIntAssoc* positions,
    std::vector<int>& ranks) {
  if (!ranks.empty()) KyrSubdBlockThrowInternalError();
  std::vector<ShellElementForSorting> elements;
  for (IntListForOneTopology* entry : run) {
    auto* shell = dynamic_cast<KyrShell*>(entry->GetTopology());
    KyrVqShell* impl = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!impl) KyrSubdBlockThrowInternalError();
    elements.emplace_back(impl, positions);
  }
  // Indexes are sorted instead of the elements, so the ranks can be given back in the order of the
  // run. An order of {2, 0, 1} yields ranks {2, 3, 1}. Elements that compare equal keep their
  // order and still receive different ranks.
  std::vector<int> order(elements.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ShellElementForSorting::Compare(elements[a], elements[b]) < 0;
  });
  ranks.assign(elements.size(), 0);
  for (size_t place = 0; place < order.size(); ++place)
    ranks[order[place]] = static_cast<int>(place) + 1;
}

void SplitShellByWires_OrientationTable::SortAndIndex(KyrHashTableWithIntAssoc* positions) {
  // An existing positions_ means the table is already indexed; a second call raises.
  if (positions_ || !entries_) KyrSubdBlockThrowInternalError();
  const int n = entries_->Size();
  std::vector<IntListForOneTopology*> sorted;
  sorted.reserve(n);
  for (int i = 1; i <= n; ++i) sorted.push_back((*entries_)[i]);
  // The stable sort keeps shells with equal codes in the order they were appended.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const IntListForOneTopology* a, const IntListForOneTopology* b) {
                     return a->Compare(b) < 0;
                   });
  for (int i = 1; i <= n; ++i) (*entries_)[i] = sorted[i - 1];

  tieIndexes_.RemoveAll();
  // Equal entries are neighbours after the sort, so comparing with the first of the run finds its
  // end. For codes A, B, B, C the tie indexes are -1, then the ranks 1 and 2 in whichever order
  // the ranking gives, then -1. The ranks do not move the entries themselves.
  for (int i = 0; i < n;) {
    int end = i + 1;
    while (end < n && sorted[end]->Compare(sorted[i]) == 0) ++end;
    if (end - i == 1) {
      tieIndexes_.Append(-1);
    } else {
      std::vector<IntListForOneTopology*> run(sorted.begin() + i, sorted.begin() + end);
      std::vector<int> ranks;
      RankTiedShells(run, positions, ranks);
      if (static_cast<int>(ranks.size()) != end - i) KyrSubdBlockThrowInternalError();
      for (int rank : ranks) tieIndexes_.Append(rank);
    }
    i = end;
  }
  if (tieIndexes_.Size() != n) KyrSubdBlockThrowInternalError();

  positions_ = new KyrHashTableWithIntAssoc(n * 3 / 2);
  for (int i = 1; i <= n; ++i) {
    KyrTopology* shell = (*entries_)[i]->GetTopology();
    if (!shell) KyrSubdBlockThrowInternalError();
    // The stored number is the place in the sorted list, counted from 1, which leaves 0 free to
    // mean not found in GetEntry.
    positions_->Insert(shell, i);
  }
}

void SplitShellByWires_OrientationTable::GetShellsWithOrientation(
    int32_t wire, int32_t code, KyrListPtrKyrShell& shells) const {
  if (!entries_) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= entries_->Size(); ++i) {
    IntListForOneTopology* entry = (*entries_)[i];
    // The last slot is the boundary flag and cannot be asked for as a wire: an entry of 3 slots
    // accepts wires 0 and 1. Any other number raises as soon as there is an entry to check.
    if (!entry || wire < 0 || wire > entry->GetCount() - 2) KyrSubdBlockThrowInternalError();
    if (entry->Get(wire) != code) continue;
    auto* shell = dynamic_cast<KyrShell*>(entry->GetTopology());
    if (!shell) KyrSubdBlockThrowInternalError();
    // Shells are added in sorted order behind whatever the caller's list already holds.
    shells.Append(shell);
  }
}

void SplitShellByWires_OrientationTable::GetEntry(KyrShell* shell, KyrRawCollint& codes,
                                                  bool& flag, int32_t& index) const {
  if (!positions_ || !entries_) KyrSubdBlockThrowInternalError();
  int32_t number = 0;
  // A shell missing from the map becomes number 0, which the range check below turns into the
  // internal error.
  if (positions_->LocateItem(static_cast<KyrTopology*>(shell), &number) < 0) number = 0;
  if (number < 1 || number > entries_->Size() || tieIndexes_.Size() != entries_->Size())
    KyrSubdBlockThrowInternalError();
  IntListForOneTopology* entry = (*entries_)[number];
  if (entry->GetCount() < 1) KyrSubdBlockThrowInternalError();
  // The slots are split again: an entry of {1, -1, 1} appends 1 and -1 to codes and sets flag to
  // true.
  for (int k = 0; k < entry->GetCount() - 1; ++k) codes.Append(entry->Get(k));
  flag = entry->Get(entry->GetCount() - 1) == 1;
  index = tieIndexes_[number];
}

bool SplitShellByWires_OrientationTable::HasTieIndexes() const {
  // -1 marks an entry without a tie, so one other value is enough to know that at least two shells
  // share their codes.
  for (int i = 1; i <= tieIndexes_.Size(); ++i)
    if (tieIndexes_[i] != -1) return true;
  return false;
}

void SplitShellByWires_OrientationTable::Dump(KyrOrxOutput& out) const {
  if (!positions_ || !entries_) KyrSubdBlockThrowInternalError();
  out << "\n\nSplitShellByWires_OrientationTable::Dump BEGIN\n";
  // The lines follow the order of the position map, which counts from 0, and not the sorted order;
  // number leads to the matching entry.
  for (int p = 0; p < positions_->Size(); ++p) {
    auto* shell = static_cast<KyrTopology*>(positions_->Get(p));
    const int32_t number = positions_->GetIntegerAt(p);
    if (number < 1 || number > entries_->Size() || number > tieIndexes_.Size())
      KyrSubdBlockThrowInternalError();
    out << "Result shell " << TagOf(shell) << "           ";
    std::ostringstream codes;
    (*entries_)[number]->Print(codes);
    out << codes.str();
    out << "Index = " << tieIndexes_[number] << "\n";
  }
  out << "SplitShellByWires_OrientationTable::Dump END\n\n";
}

void SplitShellByWires_OrientationTable::Write(KyrMathStream& stream) const {
  if (!positions_ || !entries_) KyrSubdBlockThrowInternalError();
  // Read takes the fields back in this same order: version, shell tags with their numbers, tie
  // indexes, entries. A change here has to be mirrored there.
  stream.WriteShort(1, "");
  stream.WriteLong(positions_->Size(), "");
  for (int p = 0; p < positions_->Size(); ++p) {
    // A shell is written as its persistent tag, since its address means nothing to a later reader.
    stream.WriteLong(TagOf(static_cast<KyrTopology*>(positions_->Get(p))), "");
    stream.WriteLong(positions_->GetIntegerAt(p), "");
  }
  stream.WriteLong(tieIndexes_.Size(), "");
  for (int i = 1; i <= tieIndexes_.Size(); ++i) stream.WriteLong(tieIndexes_[i], "");
  stream.WriteLong(entries_->Size(), "");
  for (int i = 1; i <= entries_->Size(); ++i) (*entries_)[i]->Write(stream);
}

void SplitShellByWires_OrientationTable::Read(KyrMathStream& stream, KyrGeoFactory* factory) {
  // Reading is accepted only into an empty table, so stored data cannot mix with entries already
  // there.
  if (positions_ || (entries_ && entries_->Size() > 0) || tieIndexes_.Size() > 0)
    KyrSubdBlockThrowInternalError();
  positions_ = new KyrHashTableWithIntAssoc(31);
  short version = 0;
  stream.ReadShort(version, "");
  if (version > 1) KyrSubdBlockThrowInternalError();
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    int32_t tag = 0, number = 0;
    stream.ReadLong(tag, "");
    stream.ReadLong(number, "");
    // The shells must already be in the factory, because a tag that finds no topology raises.
    KyrTopology* topology = TopologyOfTag(factory, tag);
    if (!topology) KyrSubdBlockThrowInternalError();
    positions_->Insert(topology, number);
  }
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    int32_t index = 0;
    stream.ReadLong(index, "");
    tieIndexes_.Append(index);
  }
  stream.ReadLong(count, "");
  if (!entries_) entries_ = new KyrListPtrIntListForOneTopology();
  for (int32_t i = 0; i < count; ++i) {
    auto* entry = new IntListForOneTopology();
    // Appended before it is read, so the table's destructor frees the entry if the reading raises.
    entries_->Append(entry);
    entry->Read(stream, factory);
  }
}

bool SplitShellByWires_OrientationTable::IsEqual(const KyrListPtrIntListForOneTopology* first,
                                                 const KyrListPtrIntListForOneTopology* second) {
  // Two null lists are equal, but a null list differs from an empty one. The entries are compared
  // place by place, so the same entries in another order make the lists unequal.
  if (!first && !second) return true;
  if (!first || !second || first->Size() != second->Size()) return false;
  for (int i = 1; i <= first->Size(); ++i)
    if ((*first)[i]->Compare((*second)[i]) != 0) return false;
  return true;
}
