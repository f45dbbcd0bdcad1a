// Journals of cell manifolds made during a make-live run, and the cell manifolds and faces
// around cells.

#include <climits>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxnull.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Reports the images of cell manifolds to a journal, reads created manifolds and direct cell
// images back from one, and collects the cells, manifolds and faces around given topology.
// Manifold lists are first turned into lists of journal objects, the form in which reports are
// written, and dynamic casts bring journal objects back to cells or manifolds. Some methods add to
// the caller's list and others empty it first, so what the list holds on entry matters.
KyrListPtrKyrIOrxObject Objects(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= manifolds.Size(); ++i) objects.Append(manifolds[i]);
  return objects;
}
}  // namespace

// Writes one report per image, each naming all the parents, so parents {P, Q} with images {A, B}
// give P, Q to A and P, Q to B. An empty image list means that the parents were deleted.
void KyrGMTessformUtilities::AddCellManifoldImage(KyrOrxJournalList* journal,
                                                  const KyrListPtrKyrCellManifold& parents,
                                                  const KyrListPtrKyrCellManifold& images,
                                                  int number, int type) {
  if (journal == nullptr) return;
  if (images.Size() == 0) {
    // Number 0 stands for no info at all, so a null pointer is handed over instead of an info
    // numbered 0.
    KyrOrxJournalInfo* info = number != 0 ? new KyrOrxJournalInfo(number) : nullptr;
    journal->ReportDeletion(Objects(parents), info);
    if (info != nullptr) info->Release();
    return;
  }
  KyrSoftwareConfiguration* configuration = journal->GetConfiguration();
  // Without a configuration the level is the highest integer, so the version test below passes as
  // it would for the newest level.
  const int level =
      configuration != nullptr ? configuration->GetOrxLevel("ReportInfoForSubdiv") : INT_MAX;
  // From this level on, a creation numbered -7 is reported without info. The same number on
  // another report type, or a creation with any other non-zero number, keeps its info.
  const bool dropMark = type == KyrOrxJournal::Creation && number == -7 &&
                        level >= KyrOrxVersionLevel_GMTessform_Jovem_02;
  const KyrListPtrKyrIOrxObject firsts = Objects(parents);
  for (int i = 1; i <= images.Size(); ++i) {
    // Null images are skipped one by one. A list holding nothing but nulls is not empty, so it
    // produces neither an image report nor a deletion.
    if (images[i] == nullptr) continue;
    KyrListPtrKyrIOrxObject lasts;
    lasts.Append(images[i]);
    KyrOrxJournalInfo* info = number != 0 && !dropMark ? new KyrOrxJournalInfo(number) : nullptr;
    journal->Report(type, firsts, lasts, info);
    // A new info is made for each image, and the reference held here is given up once the report
    // is made; the pointer must not be used after this.
    if (info != nullptr) info->Release();
  }
}

// Below 11 entries the list's own removal (one null kept); from 11 on through a table, which
// holds no null.
void KyrGMTessformUtilities::RemoveCMDuplicates(KyrListPtrKyrCellManifold& manifolds) {
  if (manifolds.Size() < 11) {
    manifolds.RemoveDuplicates();
    return;
  }
  // The table answers whether a manifold was met before without searching the kept list, and the
  // first occurrence keeps its place in the order.
  KyrOrxHashTable seen(manifolds.Size());
  KyrListPtrKyrCellManifold kept;
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i] != nullptr && seen.Insert(manifolds[i]) != 0) kept.Append(manifolds[i]);
  manifolds = kept;
}

namespace {
// The dimension that callers of the persistent cells hand for every dimension.
constexpr int kEveryDimension = 65535;
}  // namespace

// Takes the cells the manifolds hold directly and adds no bounding cells: asked for dimension 1, a
// manifold made of faces gives nothing, whereas GetAllCells would give the edges of those faces.
void KyrGMTessformUtilities::GetAllReps(const KyrListPtrKyrCellManifold& manifolds,
                                        KyrListPtrKyrCell& cells, int dimension) {
  cells.RemoveAll();
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (manifolds[i] == nullptr) continue;
    KyrListPtrKyrCell own;
    manifolds[i]->GetCells(own);
    for (int j = 1; j <= own.Size(); ++j) {
      if (own[j] == nullptr) {
        KyrOrxnull("KyrGMTessformUtilities", __LINE__);
        continue;
      }
      // The topology is consulted only when one dimension is asked for. Otherwise a cell is
      // accepted even if it has no KyrVqCell behind it.
      if (dimension >= 0 && dimension != kEveryDimension) {
        KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(own[j]);
        if (vq == nullptr || vq->GetDimension() != dimension) continue;
      }
      cells.Append(own[j]);
    }
  }
  // Duplicates are removed once at the end, as two manifolds may hold the same cell.
  cells.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetCreatedCellManifolds(KyrOrxJournalList* journal,
                                                     KyrListPtrKyrCellManifold& manifolds) {
  // The caller's list is added to, not emptied: manifolds already in it stay and are not appended
  // a second time. This lets one list gather the creations of several journals.
  if (journal == nullptr) return;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Creation) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int i = 1; i <= lasts.Size(); ++i) {
      auto* created = dynamic_cast<KyrCellManifold*>(lasts[i]);
      if (created != nullptr && manifolds.Locate(created) == 0) manifolds.Append(created);
    }
  }
}

// The direct images (request 1) of each cell: a cell is never its own image, even when the
// journal keeps it; the images of one cell come once each, those of two cells may repeat.
void KyrGMTessformUtilities::FindLastCells(KyrOrxJournalList* journal,
                                           const KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrCell& lasts) {
  if (journal == nullptr)
    KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", __LINE__),
             "KyrGMTessformUtilities", __LINE__);
  for (int i = 1; i <= cells.Size(); ++i) {
    if (cells[i] == nullptr) continue;
    KyrListPtrKyrIOrxObject found;
    journal->FindLasts(cells[i], found, 1);
    // A list per source cell keeps the duplicate test local to that cell. If cells A and B both
    // have the image C, the output receives C twice.
    KyrListPtrKyrCell own;
    for (int j = 1; j <= found.Size(); ++j) {
      auto* cell = dynamic_cast<KyrCell*>(found[j]);
      if (cell != nullptr && cell != cells[i] && own.Locate(cell) == 0) own.Append(cell);
    }
    lasts.Append(own);
  }
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                                              KyrListPtrKyrCellManifold& manifolds) {
  // Works by addition as well, so with a null live body the list is left as it was. Two faces of
  // the same manifold add it once.
  if (liveBody == nullptr) return;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCellManifold* holder =
        faces[i] != nullptr ? liveBody->GetCellManifoldFromCell(faces[i]) : nullptr;
    if (holder != nullptr && manifolds.Locate(holder) == 0) manifolds.Append(holder);
  }
}

void KyrGMTessformUtilities::GetAdjacentFaces(KyrSoftwareConfiguration*,
                                              const KyrListPtrKyrEdge& edges, KyrBody* body,
                                              KyrListPtrKyrFace& faces) {
  // With no body the method returns before the edges are looked at, so a null edge is reported
  // only when there is a body to search.
  if (body == nullptr) return;
  for (int i = 1; i <= edges.Size(); ++i) {
    // A null edge is a fault of the caller's list, as in the table form.
    if (edges[i] == nullptr)
      KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", __LINE__),
               "KyrGMTessformUtilities", __LINE__);
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edges[i], body, bounded);
    faces.Append(bounded);
  }
  // Once each over the whole output, the faces the caller put there included.
  faces.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetAdjacentFaces(KyrSoftwareConfiguration* configuration,
                                              KyrVertex* vertex, KyrBody* body,
                                              KyrListPtrKyrFace& faces) {
  // The answer is the faces around this vertex only, never what the list held before.
  faces.RemoveAll();
  if (vertex == nullptr || body == nullptr) return;
  KyrListPtrKyrCell around;
  TopologicalBasic::GetBnddCells(vertex, body, around);
  // The vertex is taken to its edges first and the edge form then finds the faces. That form adds
  // to its output, which is why the list is emptied at the top here.
  KyrListPtrKyrEdge edges;
  for (int i = 1; i <= around.Size(); ++i)
    if (auto* edge = dynamic_cast<KyrEdge*>(around[i])) edges.Append(edge);
  GetAdjacentFaces(configuration, edges, body, faces);
}
