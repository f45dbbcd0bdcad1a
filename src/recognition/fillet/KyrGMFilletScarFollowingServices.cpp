// The fillet scar's edges followed through thickening, pattern, trim and relimitation: each new
// edge is linked to at most one old edge, logically through the persistent faces around it, then
// by the nearest edge centre, and the links are handed to the persistent-cell infrastructure as a
// journal.

#include "KyrGMFilletScarFollowingServices.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilTrace.h"

namespace {
constexpr int kModification = 23;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

void CollectItems(KyrOrxJournalList* journal, std::vector<KyrOrxJournalItem*>& items) {
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem())
      items.push_back(item);
    else if (KyrOrxJournalList* nested = child->CastToReportList())
      CollectItems(nested, items);
  }
}

// The border edges of `faces`, each with its face (an edge of two faces twice).
void BordersWithFaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& edges,
                      KyrListPtrKyrFace& ofEdges) {
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    for (KyrEdge* edge : borders) {
      edges.Append(edge);
      ofEdges.Append(face);
    }
  }
}

// The entries of `list` that `others` holds, in the order of `list`.
KyrListPtrKyrEdge CommonEdges(const KyrListPtrKyrEdge& list, const KyrListPtrKyrEdge& others) {
  KyrListPtrKyrEdge common;
  for (int i = 1; i <= list.Size(); ++i)
    if (others.Locate(list[i]) > 0) common.Append(list[i]);
  return common;
}

// The estimated centre of an edge (the origin for an edge without implementation).
KyrMathPoint CentreOf(KyrEdge* edge) {
  KyrMathPoint centre;
  if (KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge)) impl->EstimateCenter(centre);
  return centre;
}
}  // namespace

KyrGMFilletScarFollowingServices::KyrGMFilletScarFollowingServices(
    KyrPersistentCellInfra* infrastructure, bool parentMode)
    : infrastructure_(infrastructure), parentMode_(parentMode) {}

KyrGMFilletScarFollowingServices::~KyrGMFilletScarFollowingServices() {
  infrastructure_ = nullptr;
  parentMode_ = false;
}

// The border edges of the offset faces follow those of the faces they come from: logically,
// then by the nearest edge through each face's transformation.
void KyrGMFilletScarFollowingServices::RematchAfterThick(
    KyrPersistentBody* input, KyrPersistentBody* output, const KyrListPtrKyrFace& faces,
    const KyrListPtrKyrMathTransformation& transformations, KyrOrxJournalList*) {
  if (!infrastructure_ || !input || !output) Invalid(__LINE__);
  KyrListPtrKyrEdge oldEdges;
  KyrListPtrKyrFace oldFaces;
  BordersWithFaces(faces, oldEdges, oldFaces);
  KyrListPtrKyrMathTransformation moves;
  for (KyrFace* face : oldFaces) {
    const int at = faces.Locate(face);
    moves.Append(at > 0 && at <= transformations.Size() ? transformations[at] : nullptr);
  }
  KyrListPtrKyrFace inputFaces = oldFaces;
  KyrListPtrKyrPersistentFace persistent;
  infrastructure_->GetListOfPersistentFacesInContainer(inputFaces, persistent, input);
  KyrListPtrKyrFace standing;
  infrastructure_->GetListOfPersistentFacesRepresentation(output, persistent, standing);
  KyrListPtrKyrEdge newEdges;
  KyrListPtrKyrFace newFaces;
  BordersWithFaces(standing, newEdges, newFaces);
  KyrRawCollint links;
  ComputeLinksBetweenEdges_Logical(input, output, newEdges, input, oldEdges, links);
  DrawTrace(links);
  ComputeLinksBetweenEdges_Numerical(output, newEdges, newFaces, input, oldEdges, oldFaces, links,
                                     &moves);
  Rematch(ComputeJournalFromLinkList(oldEdges, input, newEdges, output, links), output, input);
}

// The border edges of the patterned faces follow, instance by instance, the edges that the
// pattern's journal gives their faces.
void KyrGMFilletScarFollowingServices::RematchAfterTopPattern(
    KyrPersistentBody* input, KyrPersistentBody* output, const KyrListPtrKyrFace& faces,
    const KyrListPtrKyrMathTransformation& transformations, KyrOrxJournalList* journal) {
  if (!infrastructure_ || !input || !output || !journal) Invalid(__LINE__);
  KyrListPtrKyrEdge edges;
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    for (KyrEdge* edge : borders)
      if (edge && !edges.Locate(edge)) edges.Append(edge);
  }
  KyrListPtrListPOfKyrFace faceLists;
  KyrRawCollint flags;
  KyrOrxJournalList* rematch = nullptr;
  try {
    GetLocalEdgeToFaces(edges, journal, faceLists, flags);
    rematch = GenerateEdgeJournal(edges, faceLists, journal, flags, faces, transformations, output);
  } catch (...) {
    for (KyrListPtrKyrFace* list : faceLists) delete list;
    throw;
  }
  for (KyrListPtrKyrFace* list : faceLists) delete list;
  if (!rematch) return;
  std::unique_ptr<KyrOrxJournalList> held(rematch);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  infrastructure_->RematchPersistentCellsInPersistentBody(output, *held, inputs);
}

// The border edges of the faces of `b` that stand for those of the reference `c` follow the
// border edges of `c`.
void KyrGMFilletScarFollowingServices::RematchPersistentEdgesAfterXTrim(KyrPersistentBody* a,
                                                                        KyrPersistentBody* b,
                                                                        KyrOrxJournalList*,
                                                                        KyrPersistentBody* c) {
  if (!infrastructure_ || !a || !b || !c) Invalid(__LINE__);
  KyrBody* reference = infrastructure_->GetBodyFromPersistentBody(c);
  if (!reference) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  reference->GetAllCells(cells, 2);
  KyrListPtrKyrFace referenceFaces;
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) referenceFaces.Append(face);
  KyrListPtrKyrEdge oldEdges, newEdges;
  KyrListPtrKyrFace oldFaces, newFaces;
  BordersWithFaces(referenceFaces, oldEdges, oldFaces);
  GetModifiedEdgeListAfterXTrim(c, b, newEdges, newFaces);
  KyrRawCollint links;
  ComputeLinksBetweenEdges_Logical(a, b, newEdges, c, oldEdges, links);
  DrawTrace(links);
  ComputeLinksBetweenEdges_Numerical(b, newEdges, newFaces, c, oldEdges, oldFaces, links, nullptr);
  Rematch(ComputeJournalFromLinkList(oldEdges, c, newEdges, b, links), b, c);
}

// The free border edges of the relimited body `p5` follow those of `p4`.
void KyrGMFilletScarFollowingServices::RematchRelimitedPersistentBody(
    KyrPersistentBody* p1, KyrPersistentBody* p2, KyrPersistentBody* p3, KyrPersistentBody* p4,
    KyrPersistentBody* p5, KyrOrxJournalList* journal) {
  if (!infrastructure_) Invalid(__LINE__);
  Rematch(ComputeFreeBorderEdgesJournalForRematch(p1, p2, p3, p4, p5, journal), p5, p4);
}

// The old edge that the persistent faces around a new edge border in the old body: the
// candidates are narrowed face after face, the first old edge among them is the link. When the
// old edges are of another body than the first, an old edge must also meet the faces that only
// the first body represents.
void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical(
    KyrPersistentBody* p1, KyrPersistentBody* p2, const KyrListPtrKyrEdge& newEdges,
    KyrPersistentBody* p3, const KyrListPtrKyrEdge& oldEdges, KyrRawCollint& links) {
  if (!infrastructure_ || !p1 || !p2 || !p3) Invalid(__LINE__);
  KyrBody* body = infrastructure_->GetBodyFromPersistentBody(p2);
  if (!body) Invalid(__LINE__);
  KyrSoftwareConfiguration* configuration = infrastructure_->GetSoftwareConfiguration();
  links.RemoveAll();
  for (KyrEdge* edge : newEdges) {
    if (!edge) Invalid(__LINE__);
    KyrListPtrKyrEdge one;
    one.Append(edge);
    KyrListPtrKyrFace adjacent;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, one, body, adjacent);
    if (adjacent.Size() == 1) {
      links.Append(0);
      continue;
    }
    KyrListPtrKyrEdge candidates;
    KyrListPtrKyrFace fallback;
    for (KyrFace* face : adjacent) {
      KyrListPtrKyrFace onlyThis;
      onlyThis.Append(face);
      KyrListPtrKyrPersistentFace persistent;
      infrastructure_->GetListOfPersistentFacesInContainer(onlyThis, persistent, p2);
      KyrListPtrKyrFace inOld;
      infrastructure_->GetListOfPersistentFacesRepresentationByModificationAndCreation(
          p3, persistent, inOld);
      if (inOld.Size() == 0) {
        KyrListPtrKyrFace inFirst;
        infrastructure_->GetListOfPersistentFacesRepresentationByModificationAndCreation(
            p1, persistent, inFirst);
        fallback.Append(inFirst);
        continue;
      }
      KyrListPtrKyrEdge borders;
      KyrListPtrKyrFace ofBorders;
      BordersWithFaces(inOld, borders, ofBorders);
      candidates = candidates.Size() == 0 ? borders : CommonEdges(candidates, borders);
    }
    KyrListPtrKyrEdge fallbackBorders;
    if (p3 != p1) {
      KyrListPtrKyrFace ofBorders;
      BordersWithFaces(fallback, fallbackBorders, ofBorders);
    }
    int link = 0;
    for (int k = 1; k <= oldEdges.Size() && link == 0; ++k) {
      KyrEdge* old = oldEdges[k];
      if (!old || !candidates.Locate(old)) continue;
      if (p3 != p1) {
        KyrListPtrKyrEdge oneOld;
        oneOld.Append(old);
        KyrListPtrKyrPersistentEdge persistent;
        infrastructure_->GetListOfPersistentEdgesInContainer(oneOld, persistent, p3);
        KyrListPtrKyrEdge inFirst;
        infrastructure_->GetListOfPersistentEdgesRepresentationByModificationAndCreation(
            p1, persistent, inFirst);
        if (CommonEdges(inFirst, fallbackBorders).Size() == 0) continue;
      }
      link = k;
    }
    links.Append(link);
  }
}

// Through the relimitation's journal: the faces that a new edge came from, in the bodies of
// `p2` and `p3`, stand in `p1` for faces whose borders meet; the old edge that such a common edge
// stands for in `p4` is the link.
void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical_ForRelim(
    KyrPersistentBody* p1, KyrPersistentBody* p2, KyrPersistentBody*,
    const KyrListPtrKyrEdge& newEdges, KyrPersistentBody* p3, KyrPersistentBody* p4,
    const KyrListPtrKyrEdge& oldEdges, KyrOrxJournalList* journal, KyrRawCollint& links) {
  if (!infrastructure_ || !p1 || !p2 || !p3 || !p4 || !journal) Invalid(__LINE__);
  KyrBody* second = infrastructure_->GetBodyFromPersistentBody(p2);
  KyrBody* third = infrastructure_->GetBodyFromPersistentBody(p3);
  if (!second || !third) Invalid(__LINE__);
  journal->Tass();
  links.RemoveAll();
  // The border edges of the faces that `origins` of `body` (persistent body `container`) stand
  // for in `p1`.
  const auto bordersInFirst = [&](KyrBody* body, KyrPersistentBody* container,
                                  const KyrListPtrKyrFace& origins) {
    KyrListPtrKyrFace selected;
    KyrGMTessformUtilities::SelectFacesFromBody(body, origins, selected);
    KyrListPtrKyrPersistentFace persistent;
    infrastructure_->GetListOfPersistentFacesInContainer(selected, persistent, container);
    KyrListPtrKyrFace inFirst;
    infrastructure_->GetListOfPersistentFacesRepresentationByModificationAndCreation(p1, persistent,
                                                                                     inFirst);
    KyrListPtrKyrEdge borders;
    KyrListPtrKyrFace ofBorders;
    BordersWithFaces(inFirst, borders, ofBorders);
    return borders;
  };
  for (KyrEdge* edge : newEdges) {
    if (!edge) Invalid(__LINE__);
    KyrListPtrKyrIOrxObject firsts;
    journal->FindFirsts(edge, firsts);
    KyrListPtrKyrFace origins;
    for (KyrIOrxObject* first : firsts)
      if (auto* face = dynamic_cast<KyrFace*>(first)) origins.Append(face);
    const KyrListPtrKyrEdge common =
        CommonEdges(bordersInFirst(second, p2, origins), bordersInFirst(third, p3, origins));
    int link = 0;
    if (common.Size() > 0) {
      KyrListPtrKyrEdge one;
      one.Append(common[1]);
      KyrListPtrKyrPersistentEdge persistent;
      infrastructure_->GetListOfPersistentEdgesInContainer(one, persistent, p1);
      KyrListPtrKyrEdge inFourth;
      infrastructure_->GetListOfPersistentEdgesRepresentationByModificationAndCreation(
          p4, persistent, inFourth);
      if (inFourth.Size() > 0) link = oldEdges.Locate(inFourth[1]);
    }
    links.Append(link);
  }
}

// A new edge without logical link takes the nearest old edge on a face that stands for its own
// face in the old body (through parent persistent cells in parent mode); a later old edge wins
// only when it is clearly nearer.
void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Numerical(
    KyrPersistentBody* newBody, const KyrListPtrKyrEdge& newEdges,
    const KyrListPtrKyrFace& newFaces, KyrPersistentBody* oldBody,
    const KyrListPtrKyrEdge& oldEdges, const KyrListPtrKyrFace& oldFaces, KyrRawCollint& links,
    const KyrListPtrKyrMathTransformation* transformations) {
  if (!infrastructure_ || !newBody || !oldBody) Invalid(__LINE__);
  if (newEdges.Size() != newFaces.Size() || newEdges.Size() != links.Size() ||
      oldEdges.Size() != oldFaces.Size() ||
      (transformations && transformations->Size() != oldEdges.Size()))
    Invalid(__LINE__);
  for (int i = 1; i <= newEdges.Size(); ++i) {
    if (links[i] != 0) continue;
    KyrEdge* edge = newEdges[i];
    KyrFace* face = newFaces[i];
    if (!edge || !face) Invalid(__LINE__);
    KyrListPtrKyrFace one;
    one.Append(face);
    KyrListPtrKyrPersistentFace persistent;
    infrastructure_->GetListOfPersistentFacesInContainer(one, persistent, newBody);
    if (parentMode_) {
      KyrListPtrKyrPersistentFace parents;
      for (KyrPersistentFace* cell : persistent) {
        if (!cell) continue;
        KyrListPtrKyrPersistentCell all;
        cell->GetAllParents(all);
        for (KyrPersistentCell* parent : all)
          if (KyrPersistentFace* parentFace = parent ? parent->GetAsPersistentFace() : nullptr)
            if (!parents.Locate(parentFace)) parents.Append(parentFace);
      }
      persistent = parents;
    }
    KyrListPtrKyrFace standing;
    infrastructure_->GetListOfPersistentFacesRepresentationByModificationAndCreation(
        oldBody, persistent, standing);
    int chosen = 0;
    double best = 0.0;
    for (int k = 1; k <= oldEdges.Size(); ++k) {
      if (!oldEdges[k] || !oldFaces[k]) Invalid(__LINE__);
      if (!standing.Locate(oldFaces[k])) continue;
      const KyrMathTransformation* transformation =
          transformations ? (*transformations)[k] : nullptr;
      const double distance = GetDistanceBetweenTwoEdges(oldEdges[k], edge, transformation);
      if (chosen == 0 || ClearlySmaller(distance, best)) {
        chosen = k;
        best = distance;
      }
    }
    links[i] = chosen;
  }
}

// Each new edge continues the old edge its link names (a modification), or comes from nothing;
// the old edges that nothing continues are deleted. The lists name an edge once per face it
// borders: an edge that one entry links is neither created nor deleted through another entry.
KyrOrxJournalList* KyrGMFilletScarFollowingServices::ComputeJournalFromLinkList(
    const KyrListPtrKyrEdge& oldEdges, KyrPersistentBody* oldBody,
    const KyrListPtrKyrEdge& newEdges, KyrPersistentBody* newBody, const KyrRawCollint& links) {
  if (!infrastructure_ || !oldBody || !newBody || newEdges.Size() != links.Size())
    Invalid(__LINE__);
  KyrListPtrKyrEdge linkedOld, linkedNew;
  for (int i = 1; i <= newEdges.Size(); ++i) {
    const int link = links[i];
    if (!newEdges[i] || link < 0 || link > oldEdges.Size() || (link > 0 && !oldEdges[link]))
      Invalid(__LINE__);
    if (link == 0) continue;
    if (!linkedOld.Locate(oldEdges[link])) linkedOld.Append(oldEdges[link]);
    if (!linkedNew.Locate(newEdges[i])) linkedNew.Append(newEdges[i]);
  }
  auto* journal = new KyrOrxJournalList(infrastructure_->GetSoftwareConfiguration());
  KyrListPtrKyrEdge created;
  for (int i = 1; i <= newEdges.Size(); ++i) {
    KyrEdge* edge = newEdges[i];
    const int link = links[i];
    if (link == 0) {
      if (linkedNew.Locate(edge) || created.Locate(edge)) continue;
      created.Append(edge);
      journal->ReportCreation(KyrListPtrKyrIOrxObject(), edge);
      continue;
    }
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(oldEdges[link]);
    lasts.Append(edge);
    journal->Report(kModification, firsts, lasts);
  }
  KyrListPtrKyrIOrxObject deleted;
  for (KyrEdge* edge : oldEdges)
    if (edge && !linkedOld.Locate(edge) && !deleted.Locate(edge)) deleted.Append(edge);
  if (deleted.Size() > 0) journal->ReportDeletion(deleted);
  journal->Tass();
  return journal;
}

// The journal that carries the free border edges of `p4` onto those of `p5`.
KyrOrxJournalList* KyrGMFilletScarFollowingServices::ComputeFreeBorderEdgesJournalForRematch(
    KyrPersistentBody* p1, KyrPersistentBody* p2, KyrPersistentBody* p3, KyrPersistentBody* p4,
    KyrPersistentBody* p5, KyrOrxJournalList* journal) {
  if (!infrastructure_ || !p4 || !p5) Invalid(__LINE__);
  KyrBody* fourth = infrastructure_->GetBodyFromPersistentBody(p4);
  KyrBody* fifth = infrastructure_->GetBodyFromPersistentBody(p5);
  if (!fourth || !fifth) Invalid(__LINE__);
  KyrListPtrKyrEdge oldEdges, newEdges;
  KyrListPtrKyrFace oldFaces, newFaces;
  KyrGMTessformUtilities::GetBorderEdgeList(*fourth, oldEdges, &oldFaces);
  KyrGMTessformUtilities::GetBorderEdgeList(*fifth, newEdges, &newFaces);
  KyrRawCollint links;
  ComputeLinksBetweenEdges_Logical_ForRelim(p1, p2, p5, newEdges, p3, p4, oldEdges, journal, links);
  DrawTrace(links);
  ComputeLinksBetweenEdges_Numerical(p5, newEdges, newFaces, p4, oldEdges, oldFaces, links,
                                     nullptr);
  return ComputeJournalFromLinkList(oldEdges, p4, newEdges, p5, links);
}

// The border edges, each with its face, of the faces of `b` that stand by modification or
// creation for the persistent faces of `c`.
void KyrGMFilletScarFollowingServices::GetModifiedEdgeListAfterXTrim(KyrPersistentBody* c,
                                                                     KyrPersistentBody* b,
                                                                     KyrListPtrKyrEdge& edges,
                                                                     KyrListPtrKyrFace& faces) {
  if (!infrastructure_ || !c || !b) Invalid(__LINE__);
  KyrListPtrKyrPersistentCell cells;
  c->GetAllCells(cells, 2, nullptr);
  KyrListPtrKyrPersistentFace persistent;
  for (KyrPersistentCell* cell : cells)
    if (KyrPersistentFace* face = cell ? cell->GetAsPersistentFace() : nullptr)
      persistent.Append(face);
  KyrListPtrKyrFace standing;
  infrastructure_->GetListOfPersistentFacesRepresentationByModificationAndCreation(b, persistent,
                                                                                   standing);
  for (KyrFace* face : standing) {
    if (!face) Invalid(__LINE__);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    for (KyrEdge* edge : borders) {
      edges.Append(edge);
      faces.Append(face);
    }
  }
}

// For each old edge, the faces it bounds among the first objects of the journal's items; the
// numbers of the items' informations mark the instances met.
void KyrGMFilletScarFollowingServices::GetLocalEdgeToFaces(const KyrListPtrKyrEdge& oldEdges,
                                                           KyrOrxJournalList* journal,
                                                           KyrListPtrListPOfKyrFace& faceLists,
                                                           KyrRawCollint& instanceFlags) {
  if (!journal) Invalid(__LINE__);
  std::vector<KyrOrxJournalItem*> items;
  CollectItems(journal, items);
  for (KyrEdge* edge : oldEdges) {
    if (!edge) Invalid(__LINE__);
    auto* faces = new KyrListPtrKyrFace;
    faceLists.Append(faces);
    for (KyrOrxJournalItem* item : items) {
      if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
        const int number = info->GetNumber();
        while (number >= 1 && instanceFlags.Size() < number) instanceFlags.Append(0);
        if (number >= 1) instanceFlags[number] = 1;
      }
      for (KyrIOrxObject* first : item->GetFirstObjs()) {
        auto* face = dynamic_cast<KyrFace*>(first);
        if (!face || faces->Locate(face)) continue;
        KyrListPtrKyrEdge borders;
        KyrGMTessformUtilities::GetBorders(face, borders);
        if (borders.Locate(edge)) faces->Append(face);
      }
    }
  }
}

// For each old edge, one candidate list per instance met, narrowed by the faces that the
// journal's reports about the edge's faces give; the children chosen from them are journaled.
KyrOrxJournalList* KyrGMFilletScarFollowingServices::GenerateEdgeJournal(
    const KyrListPtrKyrEdge& oldEdges, const KyrListPtrListPOfKyrFace& faceLists,
    KyrOrxJournalList* journal, const KyrRawCollint& instanceFlags, const KyrListPtrKyrFace& faces,
    const KyrListPtrKyrMathTransformation& transformations, KyrPersistentBody* output) {
  if (!infrastructure_ || !journal || oldEdges.Size() != faceLists.Size()) Invalid(__LINE__);
  auto made = std::make_unique<KyrOrxJournalList>(infrastructure_->GetSoftwareConfiguration());
  for (int i = 1; i <= oldEdges.Size(); ++i) {
    KyrEdge* edge = oldEdges[i];
    const KyrListPtrKyrFace* edgeFaces = faceLists[i];
    if (!edge || !edgeFaces) Invalid(__LINE__);
    KyrListPtrListPOfKyrEdge candidates;
    for (int k = 1; k <= instanceFlags.Size(); ++k)
      candidates.Append(instanceFlags[k] == 1 ? new KyrListPtrKyrEdge : nullptr);
    try {
      for (KyrFace* face : *edgeFaces) {
        std::vector<KyrOrxJournalItem*> items;
        journal->SearchReportsAbout(face, &items);
        for (KyrOrxJournalItem* item : items) {
          if (!item) continue;
          KyrListPtrKyrFace lasts;
          for (KyrIOrxObject* last : item->GetLastObjs())
            if (auto* result = dynamic_cast<KyrFace*>(last)) lasts.Append(result);
          bool fromGiven = false;
          for (KyrIOrxObject* first : item->GetFirstObjs())
            if (auto* origin = dynamic_cast<KyrFace*>(first))
              if (faces.Locate(origin)) fromGiven = true;
          KyrOrxJournalInfo* info = item->GetAssociatedInfo();
          UpdateInfoToEdge(candidates, lasts, info && fromGiven ? info->GetNumber() : 0);
        }
      }
      GenerateJournalFromInfoToEdgeList(edge, candidates, made.get(), transformations, output);
    } catch (...) {
      for (KyrListPtrKyrEdge* list : candidates) delete list;
      throw;
    }
    for (KyrListPtrKyrEdge* list : candidates) delete list;
  }
  made->Tass();
  return made.release();
}

namespace {
// The entries of `list` that `others` holds, in the order of `list`.
KyrListPtrKyrEdge CommonPart(const KyrListPtrKyrEdge& list, const KyrListPtrKyrEdge& others) {
  KyrListPtrKyrEdge common;
  for (int i = 1; i <= list.Size(); ++i)
    if (others.Locate(list[i]) > 0) common.Append(list[i]);
  return common;
}
}  // namespace

void KyrGMFilletScarFollowingServices::UpdateInfoToEdge(KyrListPtrListPOfKyrEdge& candidates,
                                                        const KyrListPtrKyrFace& faces,
                                                        int number) {
  KyrListPtrKyrEdge borders;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(faces[i], edges);
    for (int k = 1; k <= edges.Size(); ++k)
      if (edges[k] && borders.Locate(edges[k]) == 0) borders.Append(edges[k]);
  }
  if (number == 0) {
    // Every existing list narrows to the borders, unless that would leave it empty.
    for (int k = 1; k <= candidates.Size(); ++k) {
      KyrListPtrKyrEdge* list = candidates[k];
      if (!list) continue;
      if (list->Size() == 0) {
        *list = borders;
        continue;
      }
      KyrListPtrKyrEdge common = CommonPart(*list, borders);
      if (common.Size() > 0) *list = common;
    }
    return;
  }
  // The list of the instance narrows to the borders, or takes them when nothing is common.
  if (number < 1 || number > candidates.Size() || !candidates[number]) return;
  KyrListPtrKyrEdge& list = *candidates[number];
  KyrListPtrKyrEdge common = list.Size() == 0 ? KyrListPtrKyrEdge() : CommonPart(list, borders);
  list = common.Size() > 0 ? common : borders;
}

// The child of `edge` in each instance with candidates: the single candidate, or the one nearest
// to the edge's image through the instance's transformation. A child that already has a
// persistent edge of its own in the output is left.
void KyrGMFilletScarFollowingServices::GenerateJournalFromInfoToEdgeList(
    KyrEdge* edge, KyrListPtrListPOfKyrEdge& candidates, KyrOrxJournalList* journal,
    const KyrListPtrKyrMathTransformation& transformations, KyrPersistentBody* output) {
  if (!edge || !journal) Invalid(__LINE__);
  for (int k = 1; k <= candidates.Size(); ++k) {
    const KyrListPtrKyrEdge* list = candidates[k];
    if (!list) continue;
    KyrEdge* child = nullptr;
    if (list->Size() == 1) {
      child = (*list)[1];
    } else if (k <= transformations.Size()) {
      const KyrMathTransformation* transformation = transformations[k];
      if (!transformation) Invalid(__LINE__);
      child = GetChildrenEdgeThroughTransfo(edge, *list, *transformation);
    }
    if (!child || HasAlreadyAPersistentEdge(child, output)) continue;
    KyrListPtrKyrIOrxObject firsts;
    firsts.Append(edge);
    if (parentMode_) {
      auto* info = new KyrOrxJournalInfo(k);
      journal->ReportCreation(firsts, child, info);
      info->Release();
    } else {
      KyrListPtrKyrIOrxObject lasts;
      lasts.Append(child);
      journal->Report(kModification, firsts, lasts);
    }
  }
}

// The candidate nearest to the image of `edge` through `transformation`; a later candidate wins
// only when it is clearly nearer.
KyrEdge* KyrGMFilletScarFollowingServices::GetChildrenEdgeThroughTransfo(
    KyrEdge* edge, const KyrListPtrKyrEdge& candidates,
    const KyrMathTransformation& transformation) {
  if (!edge) Invalid(__LINE__);
  KyrEdge* chosen = nullptr;
  double best = 0.0;
  for (KyrEdge* candidate : candidates) {
    if (!candidate) Invalid(__LINE__);
    const double distance = GetDistanceBetweenTwoEdges(edge, candidate, &transformation);
    if (!chosen || ClearlySmaller(distance, best)) {
      chosen = candidate;
      best = distance;
    }
  }
  return chosen;
}

// The distance from the estimated centre of `b` to that of `a`, moved by `transformation`.
double KyrGMFilletScarFollowingServices::GetDistanceBetweenTwoEdges(
    KyrEdge* a, KyrEdge* b, const KyrMathTransformation* transformation) {
  if (!a || !b) Invalid(__LINE__);
  KyrMathPoint from = CentreOf(a);
  if (transformation) from = (*transformation) * from;
  return CentreOf(b).DistanceTo(from);
}

void KyrGMFilletScarFollowingServices::Rematch(KyrOrxJournalList* journal,
                                               KyrPersistentBody* output,
                                               KyrPersistentBody* input) {
  if (!journal) return;
  std::unique_ptr<KyrOrxJournalList> held(journal);
  // No edge on either side: nothing to rematch (an empty journal names no cell to follow).
  if (!held->Next()) return;
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  infrastructure_->RematchPersistentCellsInPersistentBody(output, *held, inputs);
}

bool KyrGMFilletScarFollowingServices::ClearlySmaller(double distance, double than) const {
  double resolution = KyrTolerance::kDefaultResolution;
  if (KyrGeoFactory* factory = infrastructure_ ? infrastructure_->GetFactory(1) : nullptr)
    resolution = factory->GetResolution();
  const double epsilon = KyrTolerance::kDefaultEpsgForRelativeTest;
  return than - distance > resolution + epsilon * std::max(std::fabs(distance), std::fabs(than));
}

// Whether `edge` has persistent edges in `body`, none of them a user's.
bool KyrGMFilletScarFollowingServices::HasAlreadyAPersistentEdge(KyrEdge* edge,
                                                                 KyrPersistentBody* body) {
  if (!infrastructure_ || !edge) Invalid(__LINE__);
  KyrListPtrKyrEdge one;
  one.Append(edge);
  KyrListPtrKyrPersistentEdge persistent;
  infrastructure_->GetListOfPersistentEdgesInContainer(one, persistent, body);
  if (persistent.Size() == 0) return false;
  for (KyrPersistentEdge* cell : persistent)
    if (infrastructure_->GetUserPersistentEdges().Locate(cell)) return false;
  return true;
}

// The share of new edges that found a logical link, on the fillet trace at level 1.
void KyrGMFilletScarFollowingServices::DrawTrace(const KyrRawCollint& links) {
  KyrOrxOutput* out = GetTFOTraceOuput(1, KyrtfoUtilTrace_Fillet);
  if (!out || links.Size() == 0) return;
  int found = 0;
  for (int i = 1; i <= links.Size(); ++i)
    if (links[i] != 0) ++found;
  TFOTraceRestoreOrxoutForNoSpam();
  *out << "Fillet Scar. Pourcentage of Logical links found : " << 100.0 * found / links.Size()
       << "%\n";
  TFOTraceDisableOrxoutForNoSpam();
}

// The point of `edge` at `ratio` of the way from its start vertex to its end vertex along its
// curve; a ratio outside [0, 1] beyond the tolerance is invalid.
void KyrGMFilletScarFollowingServices::EstimateRatioPoint(double ratio, KyrEdge* edge,
                                                          KyrMathPoint& point) {
  double resolution = KyrTolerance::kDefaultResolution;
  if (KyrGeoFactory* factory = infrastructure_ ? infrastructure_->GetFactory(1) : nullptr)
    resolution = factory->GetResolution();
  const double epsilon = KyrTolerance::kDefaultEpsgForRelativeTest;
  if (ratio < -(resolution + epsilon * std::fabs(ratio)) ||
      ratio > 1.0 + resolution + epsilon * std::max(1.0, std::fabs(ratio)))
    Invalid(__LINE__);
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) Invalid(__LINE__);
  KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
  edge->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
  KyrCrvParam first, second;
  if (!ends[0] || !ends[1] || !ends[0]->GetParam(curve, first) || !ends[1]->GetParam(curve, second))
    Invalid(__LINE__);
  KyrCrvParam at;
  at.SetParam(ratio, first, second);
  point = curve->EvalPoint(at);
}
