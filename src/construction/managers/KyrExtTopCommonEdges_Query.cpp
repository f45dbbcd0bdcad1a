// The edges common to lists of faces as records of generic naming: the entries over lists of
// cells and of topologies, the direct computation, and the dump, stream and equality of the
// records.

#include "KyrExtTopCommonEdges_Query.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqTopology.h"

namespace {
constexpr long kFailed = static_cast<long>(0x80004005);
constexpr uint32_t kLongBytes = 4;

int CheckSameList() {
  // The value is kept for the whole process, so later changes to the environment have no effect.
  // Text that is not a number gives 0, the same as an unset variable.
  static KyrReadOnce<int> once;
  return once.Get([] {
    const char* text = KyrGetEnv("KyrTopGNCommonEdges_CheckSameList");
    return text ? std::atoi(text) : 0;
  });
}

int TagOf(const KyrIOrxObject* object) {
  const KyrVqTopology* vq =
      object ? KyrOrxTopologyImpl::GetImplementVqTopology(dynamic_cast<const KyrTopology*>(object))
             : nullptr;
  // 0 stands for a null object as well as for one without an implementation, so callers can
  // compare or print tags without testing for null first.
  return vq ? vq->GetTag() : 0;
}

// Whether the two lists hold the same cells (each of one found in the other, sizes equal).
bool AreSameLists(const KyrListPtrKyrTopology& first, const KyrListPtrKyrTopology& second) {
  // Order plays no part, and repeats count only towards the size: {A, A, B} and {A, B, B} both
  // have three entries and the set {A, B}, so they are taken as the same.
  if (first.Size() != second.Size()) return false;
  const std::set<KyrTopology*> a(first.begin(), first.end());
  const std::set<KyrTopology*> b(second.begin(), second.end());
  return a == b;
}

// Runs the question through the service manager and appends its records to `data`.
long RunThroughManager(KyrBody* body, KyrSoftwareConfiguration* configuration,
                       const KyrListPtrListPOfKyrTopology& lists,
                       KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  const KyrTopData topData(configuration ? configuration : own, nullptr);
  // The local reference is dropped at once, so the configuration lives on only through the
  // reference that topData holds.
  if (own) own->Release();
  KyrTopGenericServiceManager* manager = nullptr;
  long answer = kFailed;
  try {
    manager =
        KyrTopGenericServiceManager::Create_CommonEdges(body->GetFactory(), &topData, body, lists);
    // A manager that cannot be made, or a run that answers anything but 0, leaves `data` untouched
    // and the answer at kFailed.
    if (manager && manager->Run() == 0) {
      // GetResult_CommonEdges empties the list it is given. A local list therefore takes the
      // records first, and what `data` already held is kept. The reference added for each record
      // passes to the caller of this function.
      KyrListPtrKyrIPGMTopGNCommonEdgeData computed;
      manager->GetResult_CommonEdges(computed);
      data.Append(computed);
      answer = 0;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      // The manager is a plain counted pointer, so it must be released by hand before the error
      // leaves; the release at the end is not reached on this path.
      if (manager) manager->Release();
      throw;
    }
    error.Flush();
    answer = kFailed;
  }
  if (manager) manager->Release();
  return answer;
}

// The topology lists of the cell lists (null lists kept); the caller deletes them.
std::vector<std::unique_ptr<KyrListPtrKyrTopology>> AsTopologies(
    const KyrListPtrListPOfKyrCell& lists, KyrListPtrListPOfKyrTopology& topologies) {
  // `topologies` gets plain pointers to these lists, so the caller must keep the returned vector
  // alive as long as it uses them. Returning the vector does not move the lists themselves.
  std::vector<std::unique_ptr<KyrListPtrKyrTopology>> owned;
  for (KyrListPtrKyrCell* list : lists) {
    if (!list) {
      // The null entry keeps later lists at their positions, which become the list indices in the
      // records.
      topologies.Append(nullptr);
      continue;
    }
    owned.push_back(std::make_unique<KyrListPtrKyrTopology>());
    for (KyrCell* cell : *list) owned.back()->Append(cell);
    topologies.Append(owned.back().get());
  }
  return owned;
}

// Whether every element of the lists is non-null and of the kind of the first element of the
// first list, which is a cell.
bool AreListsOfCells(const KyrListPtrListPOfKyrTopology& lists) {
  // The reference element is the first one met in any non-null list, and it is compared across
  // lists, not per list. Faces in one list and edges in another are refused, because dimension 2
  // differs from 1.
  const KyrVqTopology* first = nullptr;
  for (KyrListPtrKyrTopology* list : lists) {
    if (!list) continue;
    for (KyrTopology* topology : *list) {
      const KyrVqTopology* vq =
          topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
      if (!vq) return false;
      if (!first) {
        first = vq;
        if (vq->IsDomain() || vq->IsBody()) return false;
      } else if (vq->GetDimension() != first->GetDimension() ||
                 vq->GetHighDimension() != first->GetHighDimension()) {
        return false;
      }
    }
  }
  // With no elements at all there is nothing to refuse, so empty or null lists pass.
  return true;
}

KyrListPtrKyrCell CellsOf(const KyrListPtrKyrTopology& list) {
  KyrListPtrKyrCell cells;
  // An element that is not a cell becomes a null entry, so the result has as many entries as
  // `list`.
  for (KyrTopology* topology : list) cells.Append(dynamic_cast<KyrCell*>(topology));
  return cells;
}

}  // namespace

// Works in two passes. The first gathers the common edges of all pairs of lists with their
// orientations and domains; the second makes one record per distinct edge and searches every list
// for the faces it borders. No record is made before all pairs have succeeded, so a failed pair
// leaves `data` as it was.
long KyrTopGN_ComputeCommonEdges(KyrBody* body, KyrSoftwareConfiguration*,
                                 const KyrListPtrListPOfKyrTopology& lists,
                                 KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  if (!body || !AreListsOfCells(lists)) return kFailed;
  // One list or none forms no pair, which is a success with no records.
  if (lists.Size() < 2) return 0;

  KyrListPtrKyrCell edges;
  KyrRawCollKyrLONG32 orientations;
  KyrListPtrKyrDomain domains;
  for (int i = 1; i <= lists.Size(); ++i) {
    // Starting at i + 1 asks each pair once and never a list against itself: three lists give
    // (1,2), (1,3) and (2,3).
    for (int j = i + 1; j <= lists.Size(); ++j) {
      if (!lists[i] || !lists[j]) continue;
      const int sameList = CheckSameList();
      // With the setting at 0 the comparison is skipped, and equal lists are queried like any
      // other pair.
      if (sameList != 0 && AreSameLists(*lists[i], *lists[j])) {
        if (sameList == 2)
          for (KyrTopology* cell : *lists[i])
            if (!cell) return kFailed;
        continue;
      }
      const KyrListPtrKyrCell first = CellsOf(*lists[i]);
      const KyrListPtrKyrCell second = CellsOf(*lists[j]);
      // The pairwise query empties its outputs first: each pair gets its own, appended after.
      KyrListPtrKyrCell pairEdges;
      KyrRawCollKyrLONG32 pairOrientations, sizes;
      KyrListPtrKyrDomain pairDomains;
      const long answer =
          KyrTopGN_CommonEdges(body, &first, &second, pairEdges, pairOrientations, pairDomains,
                               sizes, KyrOrxVersionCommonEdges_New, 1, nullptr);
      if (answer != 0) return answer;
      // The three lists grow together, so entry n of each describes the same edge. The second pass
      // relies on this.
      edges.Append(pairEdges);
      for (int n = 1; n <= pairOrientations.Size(); ++n) orientations.Append(pairOrientations[n]);
      domains.Append(pairDomains);
    }
  }

  // Unequal sizes would pair an edge with another edge's orientation or domain, or index past the
  // end below.
  if (edges.Size() != orientations.Size() || edges.Size() != domains.Size()) return kFailed;
  std::set<KyrCell*> met;
  for (int n = 1; n <= edges.Size(); ++n) {
    KyrCell* edge = edges[n];
    KyrVqTopology* vq = edge ? KyrOrxTopologyImpl::GetImplementVqTopology(edge) : nullptr;
    // An entry must be a true edge, of dimension 1, with a domain and a known orientation. 2 is
    // neither of the values 1 and -1 that the dump names, and it fails the whole computation.
    if (!vq || vq->IsDomain() || vq->GetDimension() != 1 || !domains[n] || orientations[n] == 2)
      return kFailed;
    // The first meeting decides the orientation and the domain. An edge shared by lists 1, 2 and 3
    // can come from all three pairs, but its one record keeps the values of pair (1,2).
    if (!met.insert(edge).second) continue;
    KyrListPtrKyrTopology bording;
    KyrRawCollint indices;
    for (int k = 1; k <= lists.Size(); ++k) {
      if (!lists[k]) return kFailed;
      for (KyrTopology* cell : *lists[k]) {
        KyrVqTopology* cellVq = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
        KyrListPtrKyrCell cellEdges;
        // Collects the cells of dimension 1 of this face; the face borders the edge when the edge
        // is among them.
        if (cellVq) cellVq->GetAllCells(cellEdges, 1);
        if (cellEdges.Locate(edge)) {
          bording.Append(cell);
          // Appended together with the face, so both lists stay equally long. A face F held by
          // lists 1 and 3 gives two entries, (F, 1) and (F, 3).
          indices.Append(k);
        }
      }
    }
    KyrIPGMTopGNCommonEdgeData* record = KyrIPGMCreateTopGNCommonEdgeData(
        edge, bording, indices, static_cast<short>(orientations[n]), domains[n]);
    // Records appended for earlier edges stay in `data`, so a caller that gets a failure may still
    // have references to release.
    if (!record) return kFailed;
    data.Append(record);
  }
  return 0;
}

long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          KyrListPtrListPOfKyrCell& lists,
                          KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  if (!body) return kFailed;
  KyrListPtrListPOfKyrTopology topologies;
  // Must stay in scope until the answer is computed, since `topologies` only points into it. The
  // kind of the elements is not checked here because the computation does it on both paths.
  const auto owned = AsTopologies(lists, topologies);
  if (KyrTopGenericServiceManager::IsRecordModeON())
    return RunThroughManager(body, configuration, topologies, data);
  return KyrTopGN_ComputeCommonEdges(body, configuration, topologies, data);
}

long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          KyrListPtrListPOfKyrTopology& lists,
                          KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  // Unlike the form over cells, this one refuses a null configuration before RunThroughManager
  // could make one.
  if (!body || !configuration) return kFailed;
  // Tested before the kind of the elements, so while recording is on even a question with mixed
  // elements reaches the service, whose run then refuses it.
  if (KyrTopGenericServiceManager::IsRecordModeON())
    return RunThroughManager(body, configuration, lists, data);
  if (!AreListsOfCells(lists)) return kFailed;
  return KyrTopGN_ComputeCommonEdges(body, configuration, lists, data);
}

void KyrTopGNCommonEdgeData_Dump(KyrOrxOutput& out,
                                 const KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  for (int n = 1; n <= data.Size(); ++n) {
    const KyrIPGMTopGNCommonEdgeData* record = data[n];
    if (!record) continue;
    // The number is the position in `data`, so a null record leaves a gap: with a null second
    // entry, the output shows #1 and then #3.
    out << "CommonEdgeData#" << n << "\n";
    out << " - Common Edge : ";
    if (record->GetCommonEdge())
      out << "E" << TagOf(record->GetCommonEdge());
    else
      out << "NULL";
    out << "\n - Orientation : "
        << (record->GetOrientation() == 1    ? "Positive"
            : record->GetOrientation() == -1 ? "Negative"
                                             : "Unknown")
        << "\n - Upper Domain : ";
    if (record->GetUpperDomain())
      out << "Dom" << TagOf(record->GetUpperDomain());
    else
      out << "NULL";
    out << "\n - Bording Topology List\n";
    KyrListPtrKyrTopology bording;
    KyrRawCollint indices;
    record->GetBordingTopologies(bording);
    record->GetSubListIndices(indices);
    for (int j = 1; j <= bording.Size(); ++j) {
      out << "  BordTopo";
      if (bording[j])
        out << TagOf(bording[j]);
      else
        out << "NULL";
      // List indices start at 1, so 0 marks a topology that has no index in the record.
      out << " from SubList#" << (j <= indices.Size() ? indices[j] : 0) << "\n";
    }
    out << "\n";
  }
}

namespace {
// One linked object (null allowed) as a list of one under `label`.
void WriteOneLinked(KyrOrxStream& stream, KyrIOrxObject* object, const char* label) {
  // Wrapping the object in a list lets a null one go through the same call as the lists of bording
  // topologies, and ReadOneLinked expects the same form.
  KyrListPtrKyrIOrxObject one;
  one.Append(object);
  stream.GetImpl()->WriteListOfLinkedObjects(one, label, 0);
}

KyrIOrxObject* ReadOneLinked(KyrOrxStream& stream, const char* label) {
  KyrListPtrKyrIOrxObject one;
  stream.GetImpl()->ReadListOfLinkedObjects(one, label, 0);
  // Anything but exactly one object counts as null, which leaves the report to the caller.
  return one.Size() == 1 ? one[1] : nullptr;
}
}  // namespace

void KyrTopGNCommonEdgeData_Write(KyrOrxStream& stream,
                                  const KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  // Null records are skipped below, so the count must leave them out too, or the reader would
  // expect more records than were written.
  int count = 0;
  for (const KyrIPGMTopGNCommonEdgeData* record : data)
    if (record) ++count;
  stream.WriteLong(count, "NbData");
  for (const KyrIPGMTopGNCommonEdgeData* record : data) {
    if (!record) continue;
    // The order of the fields from here to the upper domain is the format:
    // KyrTopGNCommonEdgeData_Read takes them back in the same order, and a change on one side
    // needs the same change on the other.
    WriteOneLinked(stream, record->GetCommonTopology(), "CommonTopology");
    KyrListPtrKyrTopology bording;
    KyrRawCollint indices;
    record->GetBordingTopologies(bording);
    record->GetSubListIndices(indices);
    KyrListPtrKyrIOrxObject written;
    for (KyrTopology* topology : bording)
      if (topology) written.Append(topology);
    stream.GetImpl()->WriteListOfLinkedObjects(written, "BordTopoList", 0);
    stream.WriteLong(indices.Size(), "NbBordTopo");
    for (int i = 1; i <= indices.Size(); ++i) stream.WriteLong(indices[i], "");
    stream.WriteShort(record->GetOrientation(), "CommonEdgeOrientation");
    WriteOneLinked(stream, record->GetUpperDomain(), "CommonEdgeUpperDomain");
  }
}

void KyrTopGNCommonEdgeData_Read(KyrOrxStream& stream, KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  int32_t count = 0;
  stream.ReadLong(count, "NbData");
  // Refuses a count that the remaining bytes could not hold at four bytes each, before the loop
  // starts.
  KyrCheckRecordCount(stream, count, kLongBytes, "NbData");
  for (int32_t n = 0; n < count; ++n) {
    KyrIOrxObject* common = ReadOneLinked(stream, "CommonTopology");
    auto* topology = dynamic_cast<KyrTopology*>(common);
    // Reading goes on after the report, because the other fields must still be consumed for the
    // next record to start at the right place.
    if (!topology) KyrOrxnull(__FILE__, __LINE__);
    KyrListPtrKyrIOrxObject read;
    stream.GetImpl()->ReadListOfLinkedObjects(read, "BordTopoList", 0);
    KyrListPtrKyrTopology bording;
    for (KyrIOrxObject* object : read)
      if (auto* bord = dynamic_cast<KyrTopology*>(object)) bording.Append(bord);
    int32_t indexCount = 0;
    stream.ReadLong(indexCount, "NbBordTopo");
    // This second count comes from the stream as well, so it is checked in the same way before its
    // loop.
    KyrCheckRecordCount(stream, indexCount, kLongBytes, "NbBordTopo");
    KyrRawCollint indices;
    for (int32_t i = 0; i < indexCount; ++i) {
      int32_t index = 0;
      stream.ReadLong(index, "");
      indices.Append(index);
    }
    // 2 is neither 1 nor -1, so the dump would show it as Unknown if it were kept.
    short orientation = 2;
    stream.ReadShort(orientation, "CommonEdgeOrientation");
    auto* domain = dynamic_cast<KyrDomain*>(ReadOneLinked(stream, "CommonEdgeUpperDomain"));
    if (!domain) KyrOrxnull(__FILE__, __LINE__);
    // The record takes only an edge as its common topology. Any other kind, or a missing one, is
    // passed as null.
    KyrTopology* edge = dynamic_cast<KyrEdge*>(topology) ? topology : nullptr;
    // A record that cannot be made is left out, so `data` may grow by fewer than `count` entries.
    if (KyrIPGMTopGNCommonEdgeData* record =
            KyrIPGMCreateTopGNCommonEdgeData(edge, bording, indices, orientation, domain))
      data.Append(record);
  }
}

bool KyrTopGNCommonEdgeData_AreEqual(const KyrIPGMTopGNCommonEdgeData* first,
                                     const KyrIPGMTopGNCommonEdgeData* second) {
  // Comparing the pointers here is true only when both are null.
  if (!first || !second) return first == second;
  // Objects are matched by tag and not by address, so a record read from a stream can equal a
  // computed one although their objects differ.
  if (TagOf(first->GetCommonTopology()) != TagOf(second->GetCommonTopology())) return false;
  KyrListPtrKyrTopology firstBording, secondBording;
  KyrRawCollint firstIndices, secondIndices;
  first->GetBordingTopologies(firstBording);
  second->GetBordingTopologies(secondBording);
  first->GetSubListIndices(firstIndices);
  second->GetSubListIndices(secondIndices);
  const int size = firstBording.Size();
  // All four lists must have one size. Besides deciding the answer, this keeps the indexing in the
  // loops below within range.
  if (secondBording.Size() != size || firstIndices.Size() != size || secondIndices.Size() != size)
    return false;
  // A multiset keeps repeated pairs apart while ignoring their order. The pairs (5,1), (5,1),
  // (7,2) do not match (5,1), (7,2), (7,2): the first (5,1) uses up the only one there, and the
  // second finds none.
  std::multiset<std::pair<int, int>> pairs;
  for (int j = 1; j <= size; ++j) pairs.insert({TagOf(secondBording[j]), secondIndices[j]});
  for (int j = 1; j <= size; ++j) {
    const auto found = pairs.find({TagOf(firstBording[j]), firstIndices[j]});
    if (found == pairs.end()) return false;
    // Erasing through the iterator removes one pair; erasing by value would remove all equal ones.
    // As the sizes are equal, finding every pair of `first` leaves none of `second` over.
    pairs.erase(found);
  }
  // Two missing upper domains both give tag 0 and so count as equal.
  return first->GetOrientation() == second->GetOrientation() &&
         TagOf(first->GetUpperDomain()) == TagOf(second->GetUpperDomain());
}
