// The utilities object, and the set operations of live editing on lists and hash tables of
// cells and live-body objects.

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGeometry.h"
#include "KyrGMTessformTableLists.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;

// Membership is tested against the growing list, so an entry repeated in `from` goes in once: [a]
// with [b, null, b, a] becomes [a, b]. The order of both lists is kept, and entries that `into`
// already repeats are left as they are.
template <class T>
void AppendNew(KyrListPtrOf<T>& into, const KyrListPtrOf<T>& from) {
  for (T* entry : from)
    if (entry && into.Locate(entry) == 0) into.Append(entry);
}

// Nulls in `part` are ignored, so an empty or all-null `part` counts as contained even in an empty
// `whole`. Repeats do not matter either: [a, a] is in [a].
template <class T>
bool AllIn(const KyrListPtrOf<T>& part, const KyrListPtrOf<T>& whole) {
  for (T* entry : part)
    if (entry && whole.Locate(entry) == 0) return false;
  return true;
}

// Same length, and every entry of `scanned` (a null as any other entry) is in `other`.
template <class T>
bool SameEntries(const KyrListPtrOf<T>& scanned, const KyrListPtrOf<T>& other) {
  if (scanned.Size() != other.Size()) return false;
  // Membership is checked one way. With equal lengths and no repeats in `scanned` that settles
  // equality in any order. With repeats it matters which list is scanned: [a, a, b] passes against
  // [a, b, c], while the reverse stops at c.
  for (T* entry : scanned)
    if (other.Locate(entry) == 0) return false;
  return true;
}

// Same length, and every value of `scanned` is among those of `other`.
template <class List>
bool SameValues(const List& scanned, const List& other) {
  if (scanned.Size() != other.Size()) return false;
  for (int i = 1; i <= scanned.Size(); ++i) {
    bool found = false;
    // A matched value is not used up, and order plays no part. Scanning [5, 5] against [5, 7]
    // passes, because both fives meet the same 5; scanning [5, 7] against [5, 5] fails at 7.
    for (int k = 1; k <= other.Size() && !found; ++k) found = other[k] == scanned[i];
    if (!found) return false;
  }
  return true;
}

// Stops at the first hit. Unlike AllIn, it does not skip nulls: a null in `first` is looked up in
// `second` like any other entry. An empty list on either side shares nothing.
template <class T>
bool Share(const KyrListPtrOf<T>& first, const KyrListPtrOf<T>& second) {
  for (T* entry : first)
    if (second.Locate(entry) != 0) return true;
  return false;
}

// Below 11 entries the list's own removal (nulls kept once); from 11 on through a table, which
// holds no null.
template <class T>
void Deduplicate(KyrListPtrOf<T>& list) {
  // The two paths differ on nulls, so the length decides what happens to them: ten entries with
  // two nulls come out with one null, eleven entries with two nulls come out with none.
  if (list.Size() < 11) {
    list.RemoveDuplicates();
    return;
  }
  KyrOrxHashTable table(list.Size());
  KyrListPtrOf<T> kept;
  // Insert gives 0 for an entry the table already holds, so the first occurrence is the one kept.
  // Building the result from the list, not from the table, preserves the list's order.
  for (T* entry : list)
    if (entry && table.Insert(entry) != 0) kept.Append(entry);
  list = kept;
}

// Nulls in `values` are skipped, so a null standing in `list` stays there even when `values` has
// one too.
template <class T>
void RemoveEach(KyrListPtrOf<T>& list, const KyrListPtrOf<T>& values) {
  for (T* value : values)
    if (value) list.RemoveValue(value);
}

// `passes` runs before the cast and sees no null, so the tests may use the entry directly. An
// entry that passes but is not an `Out` is dropped. Nulls and repeats go as well, so positions in
// `out` need not match those in `in`.
template <class Out, class In, class Test>
void Convert(const KyrListPtrOf<In>& in, KyrListPtrOf<Out>& out, Test passes) {
  out.RemoveAll();
  for (In* entry : in)
    if (entry && passes(entry))
      if (Out* converted = dynamic_cast<Out*>(entry)) out.Append(converted);
  out.RemoveDuplicates();
}
}  // namespace

// ---- The object.

KyrGMTessformUtilities::KyrGMTessformUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  // The reference taken here is the one the destructor gives back, so the configuration stays
  // alive as long as this object. A null configuration is accepted and takes no reference.
  if (configuration_) configuration_->AddRef();
}

KyrGMTessformUtilities::~KyrGMTessformUtilities() {
  // Balances the AddRef of the constructor, under the same null test.
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

void KyrGMTessformUtilities::InitDebugTools() { KyrGMLivePatternUtilities::InitDebugTagCounter(); }

void KyrGMTessformUtilities::DumpStringInFile(const KyrString* text, const char* fileName) {
  if (!text || !fileName) return;
  const std::string directory = GetTFOTmpAddressForDebug();
  std::string path = directory.empty() ? std::string(fileName) : directory + "/" + fileName;
  // The cut falls on the end of the path, hence on the file name: a directory of 250 characters,
  // the slash and "abcdef" make 257, and the file is then called "abc". Long names that differ
  // only in their tails can thus land in one file.
  if (path.size() > 254) path.resize(254);
  // Earlier contents are replaced on each call. If the file cannot be opened, nothing is written
  // and the caller is not told.
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (file) file << text->CastToCharPtr() << "\n";
}

// ---- Hash tables.

void KyrGMTessformUtilities::Add(KyrOrxHashTable* table, const KyrOrxHashTable* other) {
  if (!table || !other) Invalid(__LINE__);
  // Tables are read by index from 0 to Size() - 1, whereas the lists here are indexed from 1.
  for (int i = 0; i < other->Size(); ++i) table->Insert(other->Get(i));
}

void KyrGMTessformUtilities::AddToHashTable(KyrOrxHashTable& table,
                                            const KyrListPtrKyrCellManifoldGroup& groups) {
  for (KyrCellManifoldGroup* group : groups)
    if (group) table.Insert(group);
}

void KyrGMTessformUtilities::AddToHashTable(KyrOrxHashTable& table, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces)
    if (face) table.Insert(face);
}

// Null cells are handed on to Insert here, while the overloads for groups and faces filter them
// out first.
void KyrGMTessformUtilities::AddToHashTable(KyrCellHashTable& table, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) table.Insert(cell);
}

void KyrGMTessformUtilities::AppendHashTable(KyrListPtrKyrFace& faces, const KyrOrxHashTable* table) {
  if (!table) return;
  // The table stores untyped pointers, so the cast is right only if the entries went in as KyrFace
  // pointers. Faces already in the list are not looked for and can end up in it twice. A null
  // table adds nothing, whereas CreateFaceList treats it as an error.
  for (int i = 0; i < table->Size(); ++i)
    if (void* item = table->Get(i)) faces.Append(static_cast<KyrFace*>(item));
}

// The table is newly allocated and belongs to the caller; the list version of Substract holds it
// in a unique_ptr for that reason.
KyrOrxHashTable* KyrGMTessformUtilities::CreateHT(const KyrListPtrKyrCell& cells) {
  return KyrNewTableOf(cells);
}

KyrOrxHashTable* KyrGMTessformUtilities::CreateFaceHT(const KyrListPtrKyrFace& faces) {
  return KyrNewTableOf(faces);
}

// The caller owns the returned list. The table must hold cells, since its entries carry no type of
// their own.
KyrListPtrKyrCell* KyrGMTessformUtilities::CreateList(const KyrOrxHashTable* table) {
  if (!table) Invalid(__LINE__);
  return KyrNewListOf<KyrCell>(*table);
}

KyrListPtrKyrFace* KyrGMTessformUtilities::CreateFaceList(const KyrOrxHashTable* table) {
  if (!table) Invalid(__LINE__);
  return KyrNewListOf<KyrFace>(*table);
}

KyrOrxHashTable* KyrGMTessformUtilities::Intersection(const KyrOrxHashTable* first,
                                                      const KyrOrxHashTable* second) {
  if (!first || !second) Invalid(__LINE__);
  // Walking the smaller table and probing the larger keeps the number of lookups low: 3 entries
  // against 1000 cost 3 lookups. The result does not depend on which table is given first, except
  // for the order of insertion. The caller owns the new table.
  const KyrOrxHashTable* small = first->Size() <= second->Size() ? first : second;
  const KyrOrxHashTable* large = small == first ? second : first;
  auto* out = new KyrOrxHashTable(large->Size());
  for (int i = 0; i < small->Size(); ++i)
    if (large->Locate(small->Get(i))) out->Insert(small->Get(i));
  return out;
}

bool KyrGMTessformUtilities::HaveCommonElements(const KyrOrxHashTable* first,
                                                const KyrOrxHashTable* second) {
  if (!first || !second) Invalid(__LINE__);
  // The smaller table is walked, as in Intersection, but the first shared entry ends the search
  // and no table is built.
  const KyrOrxHashTable* small = first->Size() <= second->Size() ? first : second;
  const KyrOrxHashTable* large = small == first ? second : first;
  for (int i = 0; i < small->Size(); ++i)
    if (large->Locate(small->Get(i))) return true;
  return false;
}

void KyrGMTessformUtilities::Substract(KyrOrxHashTable* table, const KyrOrxHashTable* other) {
  if (!table || !other) Invalid(__LINE__);
  // The survivors are gathered before the table is emptied, because RemoveAll discards the very
  // entries being read. Passing the same table twice therefore leaves it empty.
  std::vector<void*> kept;
  for (int i = 0; i < table->Size(); ++i)
    if (!other->Locate(table->Get(i))) kept.push_back(table->Get(i));
  table->RemoveAll();
  for (void* item : kept) table->Insert(item);
}

void KyrGMTessformUtilities::Substract(KyrListPtrKyrCell& cells, const KyrOrxHashTable* table) {
  KyrListPtrKyrCell kept;
  // Besides removing what the table holds, this drops repeats, even with a null table: [a, b, a]
  // becomes [a, b]. The remaining cells keep their order.
  for (KyrCell* cell : cells)
    if (!(table && table->Locate(cell)) && kept.Locate(cell) == 0) kept.Append(cell);
  cells = kept;
}

void KyrGMTessformUtilities::Substract(KyrListPtrKyrCell& cells, const KyrListPtrKyrCell& others) {
  // Going through a table replaces a search of `others` for each cell by a hash lookup. The table
  // is freed when the function returns, also if the subtraction throws.
  std::unique_ptr<KyrOrxHashTable> table(CreateHT(others));
  Substract(cells, table.get());
}

// ---- Lists.

void KyrGMTessformUtilities::AppendWithoutDuplicates(KyrListPtrKyrCell& cells,
                                                     const KyrListPtrKyrCell& others) {
  AppendNew(cells, others);
}

void KyrGMTessformUtilities::AppendWithoutDuplicates(KyrListPtrKyrCellManifoldGroup& groups,
                                                     const KyrListPtrKyrCellManifoldGroup& others) {
  AppendNew(groups, others);
}

void KyrGMTessformUtilities::AppendWithoutDuplicates(KyrListPtrKyrFace& faces,
                                                     const KyrListPtrKyrFace& others) {
  AppendNew(faces, others);
}

bool KyrGMTessformUtilities::AreAllCellManifoldsContainedInList(
    const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrKyrCellManifold& list) {
  return AllIn(manifolds, list);
}

bool KyrGMTessformUtilities::AreAllDomainsContainedInList(const KyrListPtrKyrDomain& domains,
                                                          const KyrListPtrKyrDomain& list) {
  return AllIn(domains, list);
}

bool KyrGMTessformUtilities::AreAllEdgesContainedInList(const KyrListPtrKyrEdge& edges,
                                                        const KyrListPtrKyrEdge& list) {
  return AllIn(edges, list);
}

bool KyrGMTessformUtilities::AreAllFacesContainedInList(const KyrListPtrKyrFace& faces,
                                                        const KyrListPtrKyrFace& list) {
  return AllIn(faces, list);
}

// Inclusion both ways ignores nulls and repeats, so [a, a, b] and [b, a] are equivalent here,
// while AreSameLists rejects them on length alone.
bool KyrGMTessformUtilities::AreListsEquivalent(const KyrListPtrKyrEdge& first,
                                                const KyrListPtrKyrEdge& second) {
  return AllIn(first, second) && AllIn(second, first);
}

bool KyrGMTessformUtilities::AreAllEdgesConnected(const KyrListPtrKyrEdge& edges, KyrBody& body) {
  KyrListPtrKyrCell cells;
  // GroupCells works on cells, so the edges are first copied into a cell list.
  for (KyrEdge* edge : edges) cells.Append(edge);
  KyrRawCollKyrLONG32 sizes;
  body.GroupCells(&cells, sizes);
  // The answer is yes only for exactly one group size; a result with no group at all gives false,
  // just like one with two.
  return sizes.Size() == 1;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrCell& first,
                                          const KyrListPtrKyrCell& second) {
  return SameEntries(first, second);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrCell& cells,
                                          const KyrListPtrKyrFace& faces) {
  if (cells.Size() != faces.Size()) return false;
  // The faces are looked up among the cells, not the other way round. The equal length tested
  // above is what rules out extra cells when no face is repeated.
  for (KyrFace* face : faces)
    if (cells.Locate(face) == 0) return false;
  return true;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrEdge& first,
                                          const KyrListPtrKyrEdge& second) {
  return SameEntries(first, second);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrDomain& first,
                                          const KyrListPtrKyrDomain& second) {
  return SameEntries(first, second);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrGeometry& first,
                                          const KyrListPtrKyrGeometry& second) {
  return SameEntries(first, second);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListValShort& first,
                                          const KyrListValShort& second) {
  // The arguments are swapped on purpose of the scan: the values of `second` are looked for in
  // `first`. With repeated values the direction can change the answer, so it is not
  // interchangeable with the pointer-list overloads, which scan `first`.
  return SameValues(second, first);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrRawCollint& first, const KyrRawCollint& second) {
  return SameValues(second, first);
}

bool KyrGMTessformUtilities::AreSameLists(const KyrRawColldouble& first,
                                          const KyrRawColldouble& second, double tolerance) {
  if (first.Size() != second.Size()) return false;
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  for (int i = 1; i <= second.Size(); ++i) {
    const double b = second[i];
    bool found = false;
    for (int k = 1; k <= first.Size() && !found; ++k) {
      const double a = first[k];
      // The allowance is the absolute tolerance plus a share of the larger magnitude, so it grows
      // with the values. With a tolerance of 0.5, 1000 and 1000.4 match on the absolute part
      // alone. One value of `first` may serve several values of `second`.
      found = std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * relative + tolerance;
    }
    if (!found) return false;
  }
  return true;
}

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrCell& first,
                                                const KyrListPtrKyrCell& second) {
  return Share(first, second);
}

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrEdge& first,
                                                const KyrListPtrKyrEdge& second) {
  return Share(first, second);
}

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrFace& first,
                                                const KyrListPtrKyrFace& second) {
  return Share(first, second);
}

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrVertex& first,
                                                const KyrListPtrKyrVertex& second) {
  return Share(first, second);
}

bool KyrGMTessformUtilities::IsListIncluded(const KyrListPtrKyrFace& first,
                                            const KyrListPtrKyrFace& second) {
  // An empty `second` includes nothing, not even an empty `first`. The length test also counts
  // repeats, so [a, a] is not included in [a], although AreAllFacesContainedInList accepts that
  // pair.
  if (second.Size() == 0 || second.Size() < first.Size()) return false;
  for (KyrFace* face : first)
    if (second.Locate(face) == 0) return false;
  return true;
}

bool KyrGMTessformUtilities::HasOnlyNullElements(
    const KyrListPtrOf<KyrListPtrKyrCellManifold>& lists) {
  // Looks at the pointers, not at what the lists hold: a pointer to an empty list already gives
  // false, while an outer list without entries gives true.
  for (KyrListPtrKyrCellManifold* list : lists)
    if (list) return false;
  return true;
}

void KyrGMTessformUtilities::GetAllFaces(const KyrListPtrListPOfKyrFace& lists,
                                         KyrListPtrKyrFace& faces) {
  // The result is emptied before the inner lists are read, so `faces` must not itself be one of
  // them.
  faces.RemoveAll();
  for (KyrListPtrKyrFace* list : lists)
    if (list) faces.Append(*list);
  faces.RemoveNulls();
  faces.RemoveDuplicates();
}

void KyrGMTessformUtilities::RemoveDuplicates(KyrListPtrKyrCell& cells) { Deduplicate(cells); }

void KyrGMTessformUtilities::RemoveFaceDuplicates(KyrListPtrKyrFace& faces) { Deduplicate(faces); }

void KyrGMTessformUtilities::RemoveDMDuplicates(KyrListPtrKyrDeclarativeManifold& manifolds) {
  Deduplicate(manifolds);
}

void KyrGMTessformUtilities::RemoveValues(KyrListPtrKyrCell& list, const KyrListPtrKyrCell& values) {
  RemoveEach(list, values);
}

void KyrGMTessformUtilities::RemoveValues(KyrListPtrKyrCellManifold& list,
                                          const KyrListPtrKyrCellManifold& values) {
  RemoveEach(list, values);
}

void KyrGMTessformUtilities::RemoveValues(KyrListPtrKyrDomain& list,
                                          const KyrListPtrKyrDomain& values) {
  RemoveEach(list, values);
}

void KyrGMTessformUtilities::RemoveValues(KyrListPtrKyrEdge& list, const KyrListPtrKyrEdge& values) {
  RemoveEach(list, values);
}

void KyrGMTessformUtilities::RemoveValues(KyrListPtrKyrFace& list, const KyrListPtrKyrFace& values) {
  RemoveEach(list, values);
}

// ---- Conversions.

void KyrGMTessformUtilities::ConvertListOfCellsToListOfEdges(const KyrListPtrKyrCell& cells,
                                                             KyrListPtrKyrEdge& edges) {
  // The dimension picks out the edges (1); faces use 2 and vertices 0 in the functions below. The
  // result is emptied first, so nothing is added to earlier contents.
  Convert(cells, edges, [](KyrCell* cell) { return DimensionOf(cell) == 1; });
}

void KyrGMTessformUtilities::ConvertListOfCellsToListOfFaces(const KyrListPtrKyrCell& cells,
                                                             KyrListPtrKyrFace& faces) {
  Convert(cells, faces, [](KyrCell* cell) { return DimensionOf(cell) == 2; });
}

void KyrGMTessformUtilities::ConvertListOfCellsToListOfVertices(const KyrListPtrKyrCell& cells,
                                                                KyrListPtrKyrVertex& vertices) {
  Convert(cells, vertices, [](KyrCell* cell) { return DimensionOf(cell) == 0; });
}

void KyrGMTessformUtilities::ConvertListOfEdgesToListOfCells(const KyrListPtrKyrEdge& edges,
                                                             KyrListPtrKyrCell& cells) {
  // An edge is already a cell, so the test lets everything through; nulls and repeats are still
  // dropped, and the cell list can be shorter than the edge list.
  Convert(edges, cells, [](KyrEdge*) { return true; });
}

void KyrGMTessformUtilities::ConvertListOfFacesToListOfCells(const KyrListPtrKyrFace& faces,
                                                             KyrListPtrKyrCell& cells) {
  Convert(faces, cells, [](KyrFace*) { return true; });
}

void KyrGMTessformUtilities::ConvertListOfVerticesToListOfCells(const KyrListPtrKyrVertex& vertices,
                                                                KyrListPtrKyrCell& cells) {
  // Unlike the edge and face versions, this one also checks the dimension of its input before
  // taking it as a cell.
  Convert(vertices, cells, [](KyrVertex* vertex) { return DimensionOf(vertex) == 0; });
}
