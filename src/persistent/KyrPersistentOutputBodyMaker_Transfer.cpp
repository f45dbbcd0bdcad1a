// Transfers of the user persistent edges and vertices into an output persistent body: which
// followed cells of the inputs still need a representation in the output, and the sharing of
// the found output vertices between persistent vertices.

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentUtilities.h"
#include "KyrPoint.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

using namespace KyrPersistentOutputBodyMakerTools;
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTopJournalSpy.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {

// The faces that stand in `output` for the persistent faces of `face`; without any, with a
// journal (`spy` set), the images through it of the faces standing for them in `input`, less
// those.
KyrListPtrKyrCell ImagesOfFace(const KyrAutoBaseThreadContext& context,
                               KyrPersistentCellFactory* factory, KyrFace* face,
                               KyrPersistentBody& input, KyrPersistentBody& output,
                               KyrOrxJournalList* journal, KyrTopJournalSpy* spy) {
  KyrListPtrKyrPersistentFace persistentFaces;
  KyrPersistentFace::GetPersistentFaceListFromKyrFace(factory, face, persistentFaces);
  KyrListPtrKyrFace faces;
  KyrPersistentFace::GetListPOfPersistentFacesRepresentation(context, persistentFaces, &output,
                                                             faces);
  KyrListPtrKyrCell images;
  for (KyrFace* f : faces) images.Append(f);
  // The journal is consulted only when no persistent face of `face` stands in `output`. A caller
  // that passes a null `journal` therefore gets an empty list instead of journal images.
  if (images.Size() == 0 && journal && spy) {
    KyrListPtrKyrFace inputFaces;
    KyrPersistentFace::GetListPOfPersistentFacesRepresentation(context, persistentFaces, &input,
                                                               inputFaces);
    KyrListPtrKyrCell spied;
    for (KyrFace* f : inputFaces) spied.Append(f);
    spy->SpyCells(spied, journal, images);
    // The spied input faces are taken out of the result, so that an input face handed back by the
    // spy does not pass for its own image.
    for (KyrCell* f : spied) images.RemoveValue(f);
  }
  return images;
}

// The side of `edge` on `face` (0 when either is not of this model).
int SideOn(KyrCell* edge, KyrCell* face) {
  // The cast is unchecked, so the caller must pass an edge or null; `face` is tested and may be of
  // another kind.
  KyrVqEdge* vq =
      edge ? KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(edge)) : nullptr;
  auto* f = dynamic_cast<KyrFace*>(face);
  // The result is used as a factor in orientation products, so a 0 here makes the whole product 0.
  return vq && f ? vq->GetSideOnFace(f) : 0;
}

// The orientation of `cell` in the representation of `p` in `body` (0 when not in it).
int OrientationIn(const KyrAutoBaseThreadContext& context, KyrPersistentCell* p, KyrCell* cell,
                  KyrPersistentBody* body) {
  KyrListPtrKyrCell rep;
  KyrRawCollint orientations;
  p->GetRepresentationInContainer(context, body, rep, &orientations);
  // `Locate` gives a rank starting at 1, or 0 when the cell is absent; the same rank reads the
  // parallel orientation list. A cell at rank 2 of a view with a single orientation gives 0.
  const int at = rep.Locate(cell);
  return at && at <= orientations.Size() ? orientations[at] : 0;
}

// The final edges when the candidates or the common input edges make several connected sets.
// The faces limiting the ends of each set of the input representation are gathered (an input
// set without two ends gives no final edge at all); a set of candidates is accepted when every
// input face standing for the persistent faces that limit its ends is one of them. An accepted
// set is appended as it stands, or, from the level that compares the candidates with the input
// edges common to the two faces, as `choose` decides for it alone.
template <class Choose>
void ChooseAmongGroups(const KyrAutoBaseThreadContext& context, KyrSoftwareConfiguration* config,
                       KyrPersistentCellFactory* factory, KyrBody* inputBody, KyrBody* outputBody,
                       KyrPersistentBody* input, const KyrListPtrKyrCell& inRep,
                       const KyrListPtrKyrCell& candidates, bool compare, Choose& choose,
                       KyrListPtrKyrCell& finals) {
  // Runs `work` on each connected set of `cells` in `body`, and stops with false as soon as `work`
  // returns false. `GroupCells` gives the cells laid out set by set, with the sizes apart: cells
  // a, b, c with sizes 2 and 1 give the sets {a, b} and {c}.
  auto forEachGroup = [](KyrBody* body, const KyrListPtrKyrCell& cells, auto&& work) {
    KyrRawCollKyrLONG32 sizes;
    const KyrListPtrKyrCell grouped = body->GroupCells(&cells, sizes);
    int at = 1;
    for (int g = 1; g <= sizes.Size(); ++g) {
      KyrListPtrKyrCell group;
      // `at` is not reset between sets, since it walks the single grouped list from end to end;
      // the second test keeps it within that list if the sizes add up to more.
      for (long k = 0; k < sizes[g] && at <= grouped.Size(); ++k) group.Append(grouped[at++]);
      if (!work(group)) return false;
    }
    return true;
  };
  KyrListPtrKyrFace limiting;
  // `limiting` mixes the end faces of all the input sets, so a candidate set may match faces
  // coming from different input sets.
  const bool inputSides = forEachGroup(inputBody, inRep, [&](const KyrListPtrKyrCell& group) {
    KyrListPtrKyrFace sides[2];
    if (!KyrPersistentUtilities::GetLimitingFaces(config, group, inputBody, sides)) return false;
    limiting.Append(sides[0]);
    limiting.Append(sides[1]);
    return true;
  });
  // Leaving here keeps `finals` as the caller gave it, because nothing has been appended yet.
  if (!inputSides) return;
  // In this walk the lambda returns true on every path: `return true` before the end rejects the
  // current set alone and goes on with the next one.
  forEachGroup(outputBody, candidates, [&](const KyrListPtrKyrCell& group) {
    KyrListPtrKyrCell edges;
    for (KyrCell* c : group)
      if (dynamic_cast<KyrEdge*>(c)) edges.Append(c);
    KyrListPtrKyrFace sides[2];
    if (!KyrPersistentUtilities::GetLimitingFaces(config, edges, outputBody, sides)) return true;
    KyrListPtrKyrFace both = sides[0];
    both.Append(sides[1]);
    KyrListPtrKyrPersistentFace persistentFaces;
    KyrPersistentFace::GetPersistentFaces(factory, both, persistentFaces);
    // The comparison goes back through the persistent faces because the end faces of the
    // candidates are output faces while `limiting` holds input faces. A persistent face without a
    // view in `input` has nothing to contradict and does not reject the set.
    for (KyrPersistentFace* pf : persistentFaces) {
      if (!pf) continue;
      KyrListPtrKyrCell rep;
      pf->GetRepresentationInContainer(context, input, rep);
      for (KyrCell* f : rep)
        if (!limiting.Locate(dynamic_cast<KyrFace*>(f))) return true;
    }
    // `choose` sees this set alone, so one set may be replaced by the input representation while
    // another is kept as found.
    if (compare)
      choose(edges, finals);
    else
      finals.Append(edges);
    return true;
  });
}

}  // namespace

// Gives the user persistent edges of every input their representation in `output`, then the
// followed edges two inputs share.
void KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy) {
  if (!output) return;
  // This is a reference to the host's list. The per-input passes below append the edges they start
  // to follow to it, so the twin search tests those edges too.
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  for (KyrPersistentBody* input : inputs)
    if (input) TransferPersistentEdgeRepresentation(*input, *output, journal, spy);
  // Twin edges: a followed edge that two inputs share along a border of each is represented by
  // the output edge common to the images of the two border faces.
  const KyrAutoBaseThreadContext& context = Context();
  KyrPersistentCellFactory* factory = &Factory();
  KyrPersistentUtilities utilities(&context.Factory(), Configuration());
  const bool aster = LevelOf("") >= KyrOrxVersionLevel_GMTessform_Aster_02;
  // With `b` starting after `a`, each pair of inputs is treated once: three inputs give (1,2),
  // (1,3) and (2,3).
  for (int a = 1; a <= inputs.Size(); ++a) {
    if (!inputs[a]) continue;
    KyrListPtrKyrPersistentCell ofA;
    inputs[a]->GetAllCells(ofA, 1, nullptr);
    for (int b = a + 1; b <= inputs.Size(); ++b) {
      if (!inputs[b]) continue;
      for (KyrPersistentCell* p : ofA) {
        KyrPersistentEdge* edge = p ? p->GetAsPersistentEdge() : nullptr;
        if (!edge || !users.Locate(edge) || !inputs[b]->IsPersistentInside(p)) continue;
        KyrListPtrKyrCell combined;
        KyrRawCollint combinedOrientations;
        KyrListPtrKyrFace sides[2];
        for (int side = 0; side < 2; ++side) {
          KyrPersistentBody* body = side == 0 ? inputs[a] : inputs[b];
          KyrListPtrKyrCell rep;
          KyrRawCollint orientations;
          edge->GetRepresentationInContainer(context, body, rep, &orientations);
          combined.Append(rep);
          // A missing orientation is filled in as 1 to keep this list parallel to `combined`;
          // without it the ranks of the second input's edges would be shifted.
          for (int i = 1; i <= rep.Size(); ++i)
            combinedOrientations.Append(i <= orientations.Size() ? orientations[i] : 1);
          for (KyrCell* cell : rep) {
            auto* e = dynamic_cast<KyrEdge*>(cell);
            if (!e) continue;
            KyrListPtrKyrFace bounded;
            body->GetBnddFaces(context, e, bounded);
            // An edge bounded by one face lies on a border of its input. Edges with two or more
            // faces are not where the two inputs meet, and give no face to this side.
            if (bounded.Size() != 1 || !bounded[1]) continue;
            KyrListPtrKyrPersistentFace persistentFaces;
            KyrPersistentFace::GetPersistentFaceListFromKyrFace(factory, bounded[1],
                                                                persistentFaces);
            KyrListPtrKyrFace images;
            KyrPersistentFace::GetListPOfPersistentFacesRepresentation(context, persistentFaces,
                                                                       output, images);
            sides[side].Append(images);
          }
          sides[side].RemoveDuplicates();
        }
        if (aster) {
          // The loop runs on a copy because it removes values from `sides[0]`. Sides {F, G} and
          // {G, H} become {F} and {H}, so the pairing below does not search for the edges a face
          // has in common with itself.
          const KyrListPtrKyrFace first = sides[0];
          for (KyrFace* f : first)
            if (sides[1].Locate(f)) {
              sides[0].RemoveValue(f);
              sides[1].RemoveValue(f);
            }
        }
        KyrListPtrKyrCell common;
        // Every image on one side is paired with every image on the other, as a border face may
        // have several images; the same edge can come out of several pairs, hence the removal of
        // duplicates afterwards.
        for (KyrFace* f0 : sides[0])
          for (KyrFace* f1 : sides[1]) {
            KyrListPtrKyrCell of;
            KyrPersistentUtilities::GetCommonEdges(f0, f1, of);
            common.Append(of);
          }
        common.RemoveDuplicates();
        KyrListPtrKyrCell cells;
        KyrRawCollint orientations;
        for (KyrCell* c : common) {
          auto* ce = dynamic_cast<KyrEdge*>(c);
          if (!ce) continue;
          int orientation = 0;
          // The search stops at the first input edge that is a twin of `ce` with a known relative
          // orientation. That sign times the input edge's own gives the output one: a twin running
          // the opposite way (-1) to an edge held with 1 is stored with -1. An edge without a twin
          // is dropped.
          for (int i = 1; i <= combined.Size() && orientation == 0; ++i) {
            auto* tried = dynamic_cast<KyrEdge*>(combined[i]);
            if (tried && utilities.FindOrientationBetweenTwinEdges(ce, tried, orientation) &&
                orientation != 0) {
              cells.Append(c);
              orientations.Append(orientation * combinedOrientations[i]);
            }
          }
        }
        // Without a matching twin the view that `edge` may already have in `output` is left as it
        // is.
        if (cells.Size() > 0)
          edge->SetRepresentationInContainerFromList(context, output, cells, orientations, nullptr,
                                                     1);
      }
    }
  }
}

// Each user persistent edge E of `input` collects candidate output edges from its input edges
// (the edge kept, its images through the journal, the edges created from it becoming followed
// edges of their own), the candidates making one connected set become E's representation, and
// several new edges each a new persistent edge modified from E.
void KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation(KyrPersistentBody& input,
                                                                        KyrPersistentBody& output,
                                                                        KyrOrxJournalList* journal,
                                                                        KyrTopJournalSpy& spy) {
  const int level = LevelOf("KyrPersistentCellInfra");
  const bool aster = level >= KyrOrxVersionLevel_GMTessform_Aster_02;
  if (aster && spy.IsUsingCellTracker()) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrPersistentCellFactory* factory = &Factory();
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();

  KyrListPtrKyrPersistentEdge outputEdges;
  output.GetAllEdges(outputEdges);
  // `used` holds the output cells already standing for a persistent edge. It is filled before the
  // walk and extended as views are set, so that a cell met again among several does not receive a
  // second new persistent edge.
  KyrListPtrKyrCell used;
  for (KyrPersistentEdge* pe : outputEdges) {
    KyrListPtrKyrCell rep;
    if (pe) pe->GetRepresentationInContainer(context, &output, rep);
    used.Append(rep);
  }
  KyrBody* inputBody = input.GetBody(context);
  KyrBody* outputBody = output.GetBody(context);
  if (!inputBody || !outputBody) return;
  KyrListPtrKyrCell expected;
  output.GetExpectedCellsForReporting(context, expected);
  // The tracker is created by the first one-face search that needs it and then shared by the
  // remaining edges of this call, as it depends on the output body and journal alone.
  std::unique_ptr<KyrOrxCellTracker> tracker;

  KyrListPtrKyrPersistentCell edges;
  input.GetAllCells(edges, 1, nullptr);
  if (aster) edges.RemoveDuplicates();
  for (KyrPersistentCell* p : edges) {
    KyrPersistentEdge* e0 = p ? p->GetAsPersistentEdge() : nullptr;
    if (!e0 || !users.Locate(e0)) continue;
    // Preparation: the output representation, the derived edges followed where they stand only
    // in the output, the input representation.
    KyrListPtrKyrCell outRep;
    KyrRawCollint outOrientations;
    e0->GetRepresentationInContainer(context, &output, outRep, &outOrientations);
    // Read before anything is added. An edge already represented skips the searches for images
    // further down, but the edges created from it are still looked for.
    const bool represented = outRep.Size() > 0;
    // Edges modified or created from this one join the followed edges when `output` is the sole
    // body where they have a view. An edge that also stands elsewhere, or has an empty view here,
    // is left out.
    if (cellsJournal) {
      KyrListPtrKyrPersistentCell one, derived, created;
      one.Append(e0);
      cellsJournal->GetModifiedCells(one, derived);
      KyrListPtrKyrPersistentBody none;
      cellsJournal->GetCreatedCells(e0, created, none, INT_MIN, 0, nullptr);
      derived.Append(created);
      for (KyrPersistentCell* d : derived) {
        if (!d) KYR_INVALID_DATA();
        KyrPersistentEdge* de = d->GetAsPersistentEdge();
        if (!de || !de->HasOnlyRepresentationInTheBody(&output)) continue;
        KyrListPtrKyrCell rep;
        de->GetRepresentationInContainer(context, &output, rep);
        if (rep.Size() > 0 && !users.Locate(de)) users.Append(de);
      }
    }
    KyrListPtrKyrCell inRep;
    KyrRawCollint inOrientations;
    e0->GetRepresentationInContainer(context, &input, inRep, &inOrientations);

    // These lists gather over the whole input representation, not per input edge. `candidates` and
    // `candidateOrientations` grow together through `addCandidate` and must keep the same ranks.
    KyrListPtrKyrCell candidates, commonInputEdges;
    KyrRawCollint candidateOrientations;
    auto addCandidate = [&](KyrCell* c, int orientation) {
      candidates.Append(c);
      candidateOrientations.Append(orientation);
    };
    for (int k = 1; k <= inRep.Size(); ++k) {
      auto* e = dynamic_cast<KyrEdge*>(inRep[k]);
      if (!e) continue;
      const int inOri = k <= inOrientations.Size() ? inOrientations[k] : 1;
      // An input edge that is still a cell of the output body is its own image, with its
      // orientation unchanged.
      const bool inOutput =
          KyrOrxTopologyImpl::GetImplementVqCell(e) &&
          KyrOrxTopologyImpl::GetImplementVqCell(e)->IsInside(outputBody, nullptr, 0);
      if (inOutput) addCandidate(e, inOri);
      KyrListPtrKyrFace bounded;
      input.GetBnddFaces(context, e, bounded);
      // An inner edge whose two faces both left no image cannot be found through them, and the
      // rest of the treatment is skipped for it, creation reports included. An edge kept in the
      // output, or an earlier one that gave a candidate, makes the list non-empty and avoids this
      // test.
      if (bounded.Size() == 2 && bounded[1] && bounded[2] && candidates.Size() == 0) {
        KyrListPtrKyrCell images2 = ImagesOfFace(context, factory, bounded[2], input, output,
                                                 aster ? journal : nullptr, &spy);
        if (images2.Size() == 0 &&
            ImagesOfFace(context, factory, bounded[1], input, output, journal, &spy).Size() == 0)
          continue;
      }
      if (journal) {
        std::vector<KyrOrxJournalItem*> reports;
        journal->SearchReportsAbout(e, &reports);
        // Collects what the journal says was created from `e`: `e` must be among the first objects
        // of a creation report, and the last objects of that report are the results.
        KyrListPtrKyrCell made;
        for (KyrOrxJournalItem* item : reports) {
          if (!item) KYR_INVALID_DATA();
          if (item->GetType() != KyrOrxJournal::Creation || !item->HasFirst(e)) continue;
          made.Append(CellsOf(item->GetLastObjs()));
        }
        made.RemoveDuplicates();
        for (KyrCell* g : made) {
          auto* ge = dynamic_cast<KyrEdge*>(g);
          // Cells the output expects to report are left out here, as are the edge itself and
          // results that are not edges.
          if (!ge || g == e || expected.Locate(g)) continue;
          KyrListPtrKyrPersistentCell holders;
          KyrListPtrKyrCell one;
          one.Append(g);
          KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
              context, factory, one, &output, holders);
          // A created edge that already belongs to a persistent edge of `output` is not given
          // another one, so a cell reached from several input edges is followed once.
          bool hasEdge = false;
          for (KyrPersistentCell* h : holders)
            if (h && h->GetAsPersistentEdge()) hasEdge = true;
          if (hasEdge) continue;
          KyrPersistentEdge* followed = CreatePersistentEdge(&output, ge);
          if (!followed) KYR_INVALID_DATA();
          if (!users.Locate(followed)) users.Append(followed);
          // The parents are read from all the creation reports about `g`, not just those naming
          // `e`, so an edge created from two input edges is reported with both of their persistent
          // cells.
          KyrListPtrKyrCell parentCells;
          bool hasInfo = false;
          int smallest = 0;
          std::vector<KyrOrxJournalItem*> about;
          journal->SearchReportsAbout(g, &about);
          for (KyrOrxJournalItem* item : about) {
            if (!item) KYR_INVALID_DATA();
            if (item->GetType() != KyrOrxJournal::Creation) continue;
            parentCells.Append(CellsOf(item->GetFirstObjs()));
            if (item->HasLast(g) && item->GetAssociatedInfo()) {
              const int number = item->GetAssociatedInfo()->GetNumber();
              // The smallest number among the reports is kept, whatever their order: 7, 3 and 5
              // give 3. `hasInfo` tells a real number from the initial 0.
              smallest = hasInfo ? std::min(smallest, number) : number;
              hasInfo = true;
            }
          }
          parentCells.RemoveDuplicates();
          KyrListPtrKyrPersistentCell parents;
          KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
              context, factory, parentCells, &input, parents);
          // `e0` has to be found again here: `e` belongs to its input view and is a first object
          // of a report that led to `g`. Its absence means the journal and the persistent cells
          // disagree.
          if (!parents.Locate(e0)) KYR_INVALID_DATA();
          if (cellsJournal)
            cellsJournal->ReportCreation(parents, followed, hasInfo ? &smallest : nullptr);
        }
      }
      // From here on only images for the representation of `e0` are searched, which an edge
      // already present in `output` does not need.
      if (represented) continue;
      if (journal) {
        KyrListPtrKyrIOrxObject lasts;
        journal->FindLasts(e, lasts, 0);
        for (KyrCell* last : CellsOf(lasts)) {
          if (!dynamic_cast<KyrEdge*>(last)) continue;
          // `e` coming back as its own last state counts only if it really is in the output body.
          // When it is, it has been added above as well, and the consolidation removes the double.
          if (last == e && !inOutput) continue;
          addCandidate(last, inOri);
        }
      }
      if (bounded.Size() == 2 && bounded[1] && bounded[2] && candidates.Size() == 0) {
        // Two-face search: the edges that the images of one face share with those of the other.
        KyrFace* f1 = bounded[1];
        KyrListPtrKyrCell images2 = ImagesOfFace(context, factory, bounded[2], input, output,
                                                 aster ? journal : nullptr, &spy);
        KyrListPtrKyrPersistentFace persistentFaces;
        KyrPersistentFace::GetPersistentFaceListFromKyrFace(factory, f1, persistentFaces);
        for (KyrPersistentFace* pf : persistentFaces) {
          if (!pf) continue;
          // `o1` is the orientation of `f1` in this persistent face's input view; it becomes one
          // factor of the sign given to the edges found below.
          const int o1 = OrientationIn(context, pf, f1, &input);
          KyrListPtrKyrCell rep;
          KyrRawCollint repOrientations;
          pf->GetRepresentationInContainer(context, &output, rep, &repOrientations);
          bool withOrientations = rep.Size() > 0;
          // With no view in `output`, the faces are taken from the journal, starting from the
          // whole input view of the persistent face. They come without orientations, which are
          // then worked out one by one.
          if (rep.Size() == 0 && journal && aster) {
            KyrListPtrKyrCell own;
            pf->GetRepresentationInContainer(context, &input, own);
            spy.SpyCells(own, journal, rep);
            withOrientations = false;
          }
          for (int j = 1; j <= rep.Size(); ++j) {
            auto* f = dynamic_cast<KyrFace*>(rep[j]);
            // A face that is an image of both sides is skipped, because pairing it with itself
            // would not give an edge between the two.
            if (!f || images2.Locate(f)) continue;
            int o2 = 0;
            if (withOrientations && j <= repOrientations.Size()) {
              o2 = repOrientations[j];
            } else {
              // The orientation is first looked for in the output view of the first persistent
              // cell holding `f`. Failing that, the first input orientation of `e0` is used, or 1
              // when it has none.
              KyrListPtrKyrCell one;
              one.Append(f);
              KyrListPtrKyrPersistentCell holders;
              KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
                  context, factory, one, &output, holders);
              if (holders.Size() > 0 && holders[1] && journal && aster)
                o2 = OrientationIn(context, holders[1], f, &output);
              if (o2 == 0) o2 = inOrientations.Size() ? inOrientations[1] : 1;
            }
            for (KyrCell* other : images2) {
              KyrListPtrKyrCell common;
              KyrPersistentUtilities::GetCommonEdges(f, other, common);
              // The sign compares how `c` lies on `f` with how `e` lies on `f1`, corrected by the
              // orientations of both faces and of `e`. With `o2`, `inOri` and `o1` at 1, sides of
              // -1 for `c` and 1 for `e` give -1; a single unknown factor gives 0.
              for (KyrCell* c : common)
                if (c) addCandidate(c, o2 * inOri * o1 * SideOn(c, f) * SideOn(e, f1));
            }
          }
        }
        // `candidates` was empty on entry, so they come from this search alone. The edges the two
        // input faces share are noted for the consolidation, which compares the candidates with
        // them.
        if (candidates.Size() > 0) {
          KyrListPtrKyrCell common;
          KyrPersistentUtilities::GetCommonEdges(f1, bounded[2], common);
          commonInputEdges.Append(common);
        }
      }
      // Applies to an edge on a border of the input, when nothing has been found yet for the
      // representation. With one face there is no second side to pair, so the source of each
      // border has to decide.
      if (bounded.Size() == 1 && bounded[1] && candidates.Size() == 0 &&
          level >= KyrOrxVersionLevel_GMTessform_Ember_FD05) {
        // One-face search: the borders of the face's images that the tracker traces back to e.
        KyrFace* f1 = bounded[1];
        // The output body and journal must be given to the tracker before its first `GetSource`,
        // so the whole setup is done on creation.
        if (!tracker) {
          tracker.reset(KyrOrxCellTrackerImp::KyrCreateCellTracker(Configuration()));
          if (!tracker) KYR_INVALID_DATA();
          tracker->AddOutputBody(outputBody, journal);
          tracker->SetMultiDimensionTrack(1);
        }
        // The orientation of `face` in the view, in `body`, of its first persistent face there.
        auto firstFaceOrientation = [&](KyrFace* face, KyrPersistentBody& body) {
          KyrListPtrKyrCell one;
          one.Append(face);
          KyrListPtrKyrPersistentCell holders;
          KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, factory,
                                                                               one, &body, holders);
          // Holders that are not persistent faces are passed over. A face without a persistent
          // face in `body` is an error here, since the sign of the candidate could not be worked
          // out.
          KyrPersistentCell* first = nullptr;
          for (KyrPersistentCell* h : holders)
            if (h && h->GetAsPersistentFace()) {
              first = h;
              break;
            }
          if (!first) KYR_INVALID_DATA();
          return OrientationIn(context, first, face, &body);
        };
        KyrListPtrKyrCell images;
        spy.SpyCell(f1, journal, images);
        KyrListPtrKyrFace imageFaces;
        KyrGMTessformUtilities::GetFaces(images, imageFaces);
        for (KyrFace* f : imageFaces) {
          if (!f) KYR_INVALID_DATA();
          KyrListPtrKyrCell borders;
          KyrGMTessformUtilities::GetBorders(*f, borders);
          for (KyrCell* b : borders) {
            auto* be = dynamic_cast<KyrEdge*>(b);
            if (!b) KYR_INVALID_DATA();
            if (!be) continue;
            KyrListPtrKyrFace around;
            output.GetBnddFaces(context, be, around);
            // The border must have two faces in the output: the search is for an input border edge
            // that has become an inner edge. A border still bounded by one face is ignored.
            if (around.Size() != 2 || !around[1] || !around[2]) continue;
            KyrListPtrKyrCell sources;
            // Being a border of an image of `f1` is not enough, as the other borders of that face
            // qualify too; `e` must be among the sources of this one.
            tracker->GetSource(b, inputBody, outputBody, sources, nullptr, nullptr);
            if (!sources.Locate(e)) continue;
            const int o1 = firstFaceOrientation(f1, input);
            const int o2 = firstFaceOrientation(f, output);
            // Built like the sign of the two-face search: `e` on `f1` is compared with `b` on `f`,
            // then corrected by both faces and by `inOri`. Sides of 1 and -1 with all the other
            // factors at 1 give -1.
            addCandidate(b, o2 * o1 * SideOn(e, f1) * SideOn(b, f) * inOri);
          }
        }
      }
    }

    // Consolidation: candidates making one connected set are the final edges (from the level
    // that compares them with the input edges common to the two faces, those the whole input
    // representation or none of them stands for).
    KyrListPtrKyrCell n = candidates;
    // Duplicates are removed from the copy alone. `candidates` must stay whole, since its ranks
    // give access to `candidateOrientations` when the view is set.
    n.RemoveDuplicates();
    KyrListPtrKyrCell finals;
    if (n.Size() > 0) {
      const bool cobalt = level >= KyrOrxVersionLevel_GMTessform_Cobalt_06;
      // Counts the connected sets; zero or one cell needs no grouping and is its own count.
      auto groups = [](KyrBody* body, const KyrListPtrKyrCell& cells) {
        if (cells.Size() <= 1) return cells.Size();
        KyrRawCollKyrLONG32 sizes;
        body->GroupCells(&cells, sizes);
        return sizes.Size();
      };
      // The choice among a connected set of candidates (from the level that compares them with
      // the input edges common to the two faces): the whole input representation when the set
      // holds all of it, the set when it holds some, else the set less those common edges.
      auto choose = [&](const KyrListPtrKyrCell& set, KyrListPtrKyrCell& into) {
        // Take an input representation {a, b} whose edges are both common to the two faces. The
        // set {a, b, c} gives {a, b}, and {a, c} stays {a, c}. With a common edge x outside the
        // representation, {x, c} gives {c}.
        KyrListPtrKyrCell shared, kept;
        for (KyrCell* c : set)
          if (commonInputEdges.Locate(c)) shared.Append(c);
        for (KyrCell* c : inRep)
          if (shared.Locate(c)) kept.Append(c);
        // `inRep` is not empty here, because candidates come from its edges; equal sizes therefore
        // mean that the set holds the whole input representation.
        if (kept.Size() == inRep.Size()) {
          into.Append(inRep);
        } else {
          into.Append(set);
          if (kept.Size() == 0)
            for (KyrCell* c : shared) into.RemoveValue(c);
        }
      };
      // Several sets on either side make the choice ambiguous, and the faces limiting the ends
      // then decide. The common edges are input edges, and from the later level they are grouped
      // in the input body.
      if (groups(outputBody, n) > 1 ||
          groups(cobalt ? inputBody : outputBody, commonInputEdges) > 1) {
        ChooseAmongGroups(context, Configuration(), factory, inputBody, outputBody, &input, inRep,
                          n, cobalt, choose, finals);
      } else if (!cobalt) {
        finals = n;
      } else {
        choose(n, finals);
      }
    }

    // Setting: E's output representation and the final edges it lacks.
    KyrListPtrKyrCell cells = outRep;
    KyrRawCollint orientations = outOrientations;
    for (KyrCell* f : finals) {
      if (cells.Locate(f)) continue;
      // The rank is looked up in `candidates`, not in `n`, whose ranks no longer match the
      // orientations once duplicates are gone.
      const int at = candidates.Locate(f);
      cells.Append(f);
      orientations.Append(at ? candidateOrientations[at] : 1);
    }
    // A single edge lets `e0` keep its identity in the output. With several, `e0` gets no view
    // from here and each free edge becomes a persistent edge of its own; with none, the loop below
    // does nothing.
    if (cells.Size() == 1) {
      used.Append(cells[1]);
      e0->SetRepresentationInContainerFromList(context, &output, cells, orientations, nullptr, 1);
    } else {
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrCell* c = cells[i];
        if (!c) KYR_INVALID_DATA();
        // For cells x and y with x already standing for another persistent edge, only y gets a new
        // persistent edge modified from `e0`.
        if (used.Locate(c)) continue;
        used.Append(c);
        KyrPersistentCell* made =
            output.AddKyrCell(context, c, orientations[i], nullptr, true, nullptr);
        if (!made) continue;
        if (cellsJournal) cellsJournal->ReportModification(e0, made, nullptr);
        // The new edge joins the followed edges, so that a later transfer starting from this
        // output can follow it in turn.
        if (KyrPersistentEdge* pe = made->GetAsPersistentEdge()) users.Append(pe);
      }
    }
  }
}

namespace {

// A decision deferred until every input is walked: the persistent vertex, its found vertices
// with their orientations, and whether the vertices are created from it (else they are its view).
struct Deferred {
  // Must not be null; the second pass raises an error otherwise.
  KyrPersistentVertex* vertex;
  KyrListPtrKyrCell found;
  // Parallel to `found`: one orientation per vertex, read by the same rank.
  KyrRawCollint orientations;
  bool creation;
};

KyrVertex* AsVertex(KyrCell* cell) { return dynamic_cast<KyrVertex*>(cell); }

// Returns false and leaves `point` untouched when the vertex is null or has no point.
bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* p = vertex ? vertex->GetPoint() : nullptr;
  if (!p) return false;
  point = p->GetMathPoint();
  return true;
}

double Distance(const KyrMathPoint& a, const KyrMathPoint& b) {
  const KyrMathVector d = b - a;
  return std::sqrt(d.SquareNorm());
}

// Calls `visit(v, e, ov, pe, persistentEdges)` for every vertex `v` of the view of `pv` in
// `input`, every edge `e` that `v` bounds there (`ov` its side, 0 when not given), and every
// persistent edge `pe` of `e` (`persistentEdges` holds them all, nulls included).
template <class Visit>
void ForEachPersistentEdgeAtVertex(const KyrAutoBaseThreadContext& context,
                                   KyrPersistentCellFactory* factory, KyrPersistentVertex* pv,
                                   KyrPersistentBody* input, Visit&& visit) {
  KyrListPtrKyrVertex own;
  pv->GetVertexRepresentationInContainer(context, input, own);
  for (KyrVertex* v : own) {
    if (!v) continue;
    KyrListPtrKyrFace faces;
    KyrListPtrKyrEdge edges;
    KyrRawCollint sides;
    // `sides` is parallel to `edges`; the faces are returned by the same call but play no part
    // here.
    input->GetBnddCells(context, v, faces, edges, sides);
    for (int j = 1; j <= edges.Size(); ++j) {
      KyrEdge* e = edges[j];
      const int ov = j <= sides.Size() ? sides[j] : 0;
      KyrListPtrKyrPersistentEdge persistentEdges;
      KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory, e, persistentEdges);
      // The same persistent edge can be visited several times, once for each pair of vertex and
      // edge leading to it, so visitors must accept repeated results.
      for (KyrPersistentEdge* pe : persistentEdges)
        if (pe) visit(v, e, ov, pe, persistentEdges);
    }
  }
}

}  // namespace

// The list form: each user persistent vertex of the inputs that has no representation in
// `output` yet is followed through the persistent edges of the edges it bounds: the image of
// such a persistent edge is one output edge or a chain, and the output vertex is the end of it
// that the tracker, the distances or the orientations pick. The decisions wait until every
// input is walked so that an output vertex found for several persistent vertices becomes one new
// persistent vertex reported from all of them.
void KyrPersistentOutputBodyMaker::CreatedEdgeImages(const KyrListPtrKyrPersistentEdge& edges,
                                                     KyrPersistentBody* output, bool exclusive,
                                                     KyrListPtrKyrCell& images,
                                                     KyrRawCollint& orientations) {
  // Both results are emptied first, so a call replaces what an earlier one found, and one that
  // leaves early for want of a journal or output returns two empty lists.
  images.RemoveAll();
  orientations.RemoveAll();
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!cellsJournal || !output) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentBody inputs = host_.GetInputPersistentBodies();
  KyrListPtrKyrPersistentCell created;
  for (KyrPersistentEdge* pe : edges) {
    if (!pe) continue;
    KyrListPtrKyrPersistentCell of;
    cellsJournal->GetCreatedCells(pe, of, inputs, INT_MIN, exclusive ? 1 : 0, nullptr);
    created.Append(of);
  }
  created.RemoveDuplicates();
  // The created edges are widened in two steps, and the order matters: the cells modified from
  // them are added first, and the previous states are then sought from both groups together.
  KyrListPtrKyrPersistentCell modified, previous;
  cellsJournal->GetModifiedCells(created, modified);
  KyrListPtrKyrPersistentCell widened = created;
  widened.Append(modified);
  cellsJournal->GetPreviousModifiedCells(widened, previous);
  widened.Append(previous);
  widened.RemoveDuplicates();
  for (KyrPersistentCell* p : widened) {
    if (!p || !p->GetAsPersistentEdge()) continue;
    KyrListPtrKyrCell rep;
    KyrRawCollint repOrientations;
    p->GetRepresentationInContainer(context, output, rep, &repOrientations);
    for (int k = 1; k <= rep.Size(); ++k) {
      // A cell held by several persistent edges is kept once, with the orientation of the first.
      // Both lists grow together, a missing orientation counting as 1.
      if (!rep[k] || images.Locate(rep[k])) continue;
      images.Append(rep[k]);
      orientations.Append(k <= repOrientations.Size() ? repOrientations[k] : 1);
    }
  }
}

void KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, KyrRawCollint& copyInputModes) {
  if (!output) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrBody* outputBody = output->GetBody(context);
  if (!outputBody) return;
  const int level = LevelOf("KyrPersistentCellInfra");
  KyrPersistentCellFactory* factory = &Factory();
  KyrListPtrKyrPersistentVertex& users = host_.GetUserPersistentVertices();
  std::unique_ptr<KyrOrxCellTracker> tracker;
  // Filled while the inputs are walked and read afterwards. Deciding at once would miss a later
  // persistent vertex that leads to the same output vertex.
  std::vector<Deferred> deferred;

  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrPersistentBody* input = inputs[i];
    KyrBody* inputBody = input ? input->GetBody(context) : nullptr;
    // Here a null input or one without a body is an error, whereas a missing output or output body
    // simply ends the call above.
    if (!inputBody) KYR_INVALID_DATA();
    // An input whose copy mode is 1 is not followed through created edges. An input beyond the end
    // of `copyInputModes` is treated as having another mode.
    const bool spyMode = !(i <= copyInputModes.Size() && copyInputModes[i] == 1) &&
                         spy.IsFollowerOnlyUsingModifyOrdersSet();
    // Whether `v` is among the sources of the output vertex `candidate`.
    auto comesFrom = [&](KyrVertex* v, KyrVertex* candidate) {
      if (!candidate) return false;
      // Created on first use and kept for all the inputs, since it is bound to the output body and
      // journal; the input body is given anew at each query.
      if (!tracker) {
        tracker.reset(KyrOrxCellTrackerImp::KyrCreateCellTracker(Configuration()));
        if (!tracker) KYR_INVALID_DATA();
        tracker->AddOutputBody(outputBody, journal);
        tracker->SetMultiDimensionTrack(1);
      }
      KyrListPtrKyrCell sources;
      tracker->GetSource(candidate, inputBody, outputBody, sources, nullptr, nullptr);
      return sources.Locate(v) != 0;
    };
    KyrListPtrKyrPersistentCell vertices;
    input->GetAllCells(vertices, 0, nullptr);
    for (KyrPersistentCell* p : vertices) {
      KyrPersistentVertex* pv = p ? p->GetAsPersistentVertex() : nullptr;
      if (!pv || !users.Locate(pv)) continue;
      KyrListPtrKyrCell already;
      pv->GetRepresentationInContainer(context, output, already);
      if (already.Size() > 0) continue;
      KyrListPtrKyrCell found;
      // Set once for the whole vertex: a single edge followed through created edges is enough to
      // make its result a creation.
      bool throughCreated = false;
      ForEachPersistentEdgeAtVertex(
          context, factory, pv, input,
          [&](KyrVertex* v, KyrEdge* e, int ov, KyrPersistentEdge* pe,
              const KyrListPtrKyrPersistentEdge& persistentEdges) {
            const int o = OrientationIn(context, pe, e, input);
            // Without an orientation of `e` in its persistent edge the ends of the image cannot be
            // told apart, so this edge contributes nothing.
            if (o == 0) return;
            KyrListPtrKyrCell images;
            KyrRawCollint imageOrientations;
            pe->GetRepresentationInContainer(context, output, images, &imageOrientations);
            if (spyMode && images.Size() == 0) {
              CreatedEdgeImages(persistentEdges, output, false, images, imageOrientations);
              if (images.Size() > 0) throughCreated = true;
            }
            // Two or more images are searched again in the exclusive form, whose result replaces
            // them even if it is empty. The number of images is therefore tested after this step.
            if (spyMode && images.Size() >= 2)
              CreatedEdgeImages(persistentEdges, output, true, images, imageOrientations);
            KyrVertex* image = nullptr;
            // Zero or several images are treated as a chain, and those without two ends give no
            // vertex. Other edges at the same vertex may still give one.
            if (images.Size() != 1) {
              KyrVertex* a = nullptr;
              KyrVertex* b = nullptr;
              if (!KyrPersistentUtilities::FindPseudoWireExtremities(images, a, b,
                                                                     &imageOrientations))
                return;
              // In the older form the product of the edge's orientation and the vertex's side
              // picks the end: 1 and 1 give `a`, while 1 and -1 give `b`.
              if (level < KyrOrxVersionLevel_GMTessform_Fjord_01) {
                image = o * ov == 1 ? a : b;
              } else {
                // Here the tracker alone decides: if `v` is a source of both ends `b` is retained,
                // and if it is a source of neither the edge gives no vertex.
                if (comesFrom(v, a)) image = a;
                if (comesFrom(v, b)) image = b;
              }
            } else {
              auto* f = dynamic_cast<KyrEdge*>(images[1]);
              if (!f) return;
              const int q = imageOrientations.Size() ? imageOrientations[1] : 1;
              KyrVertex* s = nullptr;
              KyrVertex* t = nullptr;
              f->GetVertices(&s, &t);
              if (spyMode && level >= KyrOrxVersionLevel_GMTessform_Dune_02) {
                KyrVertex* e1 = nullptr;
                KyrVertex* e2 = nullptr;
                if (!e) KYR_INVALID_DATA();
                e->GetVertices(&e1, &e2);
                // `v` was reached as a vertex bounding `e`, so it has to be one of its ends; the
                // other end is needed for the comparison below.
                if (v != e1 && v != e2) KYR_INVALID_DATA();
                KyrVertex* w = v == e1 ? e2 : e1;
                KyrMathPoint pv0, pw, ps, pt;
                if (!w || !PointOf(v, pv0) || !PointOf(w, pw) || !PointOf(s, ps) || !PointOf(t, pt))
                  KYR_INVALID_DATA();
                // Compares the two ways to match the ends and keeps the one with the smaller sum.
                // With v at 0, w at 10, s at 1 and t at 9 on a line, 9 + 9 is greater than 1 + 1,
                // so v goes to s. Equal sums give t, which is also what a closed edge yields since
                // w is then v.
                image = Distance(pv0, pt) + Distance(pw, ps) > Distance(pw, pt) + Distance(pv0, ps)
                            ? s
                            : t;
              } else {
                // The tracker is asked first, and `t` is retained if `v` is a source of both ends.
                // Orientations are the fallback when it settles on neither.
                if (level >= KyrOrxVersionLevel_GMTessform_Fjord_01) {
                  if (comesFrom(v, s)) image = s;
                  if (comesFrom(v, t)) image = t;
                }
                // A product of 1 means the start of the image edge: with `ov` and `o` at 1, an
                // image held with orientation 1 gives `s` and one held with -1 gives `t`.
                if (!image) image = q * ov * o == 1 ? s : t;
              }
            }
            if (image) found.Append(image);
          });
      // The edges meeting at one vertex normally lead to the same output vertex; what remains
      // after this is the number of distinct ones, on which the second pass relies.
      found.RemoveDuplicates();
      const bool creation =
          spyMode &&
          (throughCreated || level < KyrOrxVersionLevel_RemoveFaceG1G2_NewPersistentCells);
      // A vertex marked as a creation is queued even with nothing found; the second pass loops
      // over its found vertices and so does nothing for it.
      if (!creation && found.Size() == 0) continue;
      Deferred entry{pv, found, {}, creation};
      for (int k = 1; k <= found.Size(); ++k) entry.orientations.Append(creation ? 1 : 0);
      deferred.push_back(entry);
    }
  }

  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  const unsigned char noCheck = level >= KyrOrxVersionLevel_GMTessform_Cobalt_10 ? 1 : 0;
  // Holds the output vertices already decided. Each is settled at the first entry that found it,
  // together with the later entries that share it.
  KyrCellHashTable handled;
  for (size_t k = 0; k < deferred.size(); ++k) {
    Deferred& entry = deferred[k];
    if (!entry.vertex) KYR_INVALID_DATA();
    for (int j = 1; j <= entry.found.Size(); ++j) {
      KyrVertex* c = AsVertex(entry.found[j]);
      if (!c) KYR_INVALID_DATA();
      if (handled.Locate(c)) continue;
      KyrListPtrKyrPersistentCell from;
      from.Append(entry.vertex);
      // Looking forward is enough: had an earlier entry found `c`, it would already be in
      // `handled`. For entries P {x} and Q {x, y}, x becomes one new vertex reported from P and Q,
      // and y one reported from Q.
      for (size_t later = k + 1; later < deferred.size(); ++later)
        if (deferred[later].found.Locate(c)) from.Append(deferred[later].vertex);
      // A persistent vertex is kept as it is only when it has one found vertex that no later entry
      // shares. Otherwise a new one is made, and the flag of this first entry chooses the kind of
      // report for all its parents.
      if (entry.creation || from.Size() > 1 || entry.found.Size() > 1) {
        KyrPersistentVertex* made = CreatePersistentVertex(output, c);
        if (made && cellsJournal) {
          if (entry.creation)
            cellsJournal->ReportCreation(from, made, nullptr);
          else
            cellsJournal->ReportModification(from, made, nullptr);
        }
      } else {
        entry.vertex->SetRepresentationInContainer(context, output, c, entry.orientations[j],
                                                   nullptr, noCheck);
      }
      handled.Insert(c);
    }
  }
}

// The per-body form of older levels: every persistent vertex of `input` is followed through the
// persistent edges of the edges it bounds, the end of each image chosen by orientations.
void KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation(KyrPersistentBody* input,
                                                                          KyrPersistentBody* output,
                                                                          KyrOrxJournalList*,
                                                                          KyrTopJournalSpy& spy) {
  const KyrAutoBaseThreadContext& context = Context();
  // Unlike the list form, a missing input or input body ends the call quietly here.
  if (!input || !output || !input->GetBody(context) || !output->GetBody(context)) return;
  const int level = LevelOf("KyrPersistentCellInfra");
  // The copy mode comes from the spy and holds for the whole call, not input by input.
  const bool spyMode = !spy.GetJournalCopyMode() && spy.IsFollowerOnlyUsingModifyOrdersSet();
  KyrPersistentCellFactory* factory = host_.GetPersistentCellFactory();
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  KyrListPtrKyrPersistentCell vertices;
  input->GetAllCells(vertices, 0, nullptr);
  for (KyrPersistentCell* p : vertices) {
    KyrPersistentVertex* pv = p ? p->GetAsPersistentVertex() : nullptr;
    if (!pv) continue;
    KyrListPtrKyrCell found;
    // The search starts from the vertices already in the output view, if there are some, and adds
    // the ends found below; a represented vertex is not skipped.
    pv->GetRepresentationInContainer(context, output, found);
    ForEachPersistentEdgeAtVertex(
        context, factory, pv, input,
        [&](KyrVertex*, KyrEdge* e, int ov, KyrPersistentEdge* pe,
            const KyrListPtrKyrPersistentEdge& persistentEdges) {
          const int o = OrientationIn(context, pe, e, input);
          if (o == 0) return;
          KyrListPtrKyrCell images;
          KyrRawCollint imageOrientations;
          // In this mode the images come from the created edges alone, and the persistent edge's
          // own output view is not consulted. Two or more images are searched again in the
          // exclusive form.
          if (spyMode) {
            CreatedEdgeImages(persistentEdges, output, false, images, imageOrientations);
            if (images.Size() >= 2)
              CreatedEdgeImages(persistentEdges, output, true, images, imageOrientations);
          } else {
            pe->GetRepresentationInContainer(context, output, images, &imageOrientations);
          }
          KyrVertex* image = nullptr;
          if (images.Size() != 1) {
            KyrVertex* a = nullptr;
            KyrVertex* b = nullptr;
            if (!KyrPersistentUtilities::FindPseudoWireExtremities(images, a, b,
                                                                   &imageOrientations))
              return;
            // The orientations alone choose the end, with the same rule as the older levels of the
            // list form: a product of 1 gives the first end, another value the second.
            image = o * ov == 1 ? a : b;
          } else if (auto* f = dynamic_cast<KyrEdge*>(images[1])) {
            const int q = imageOrientations.Size() ? imageOrientations[1] : 1;
            KyrVertex* s = nullptr;
            KyrVertex* t = nullptr;
            f->GetVertices(&s, &t);
            image = q * ov * o == 1 ? s : t;
          }
          if (image) found.Append(image);
        });
    found.RemoveDuplicates();
    if (spyMode) {
      // The view of `pv` is not changed in this mode. The persistent vertices standing on each
      // found vertex in `output` are reported as created from `pv`, and one is made when there is
      // none.
      for (KyrCell* c : found) {
        if (!c) continue;
        if (!factory) KYR_INVALID_DATA();
        KyrListPtrKyrPersistentVertex of;
        KyrPersistentVertex::GetPersistentVertexListFromKyrVertex(
            context, factory, static_cast<KyrVertex*>(c), of, output);
        if (of.Size() == 0) of.Append(CreatePersistentVertex(output, static_cast<KyrVertex*>(c)));
        KyrListPtrKyrPersistentCell from;
        from.Append(pv);
        for (KyrPersistentVertex* made : of)
          if (made && cellsJournal) cellsJournal->ReportCreation(from, made, nullptr);
      }
      continue;
    }
    if (found.Size() == 0) continue;
    // From this level on, vertices that already stand for a persistent cell of `output` are not
    // taken over: with x held and y free, {x, y} becomes {y}. If nothing is left, the view of `pv`
    // is not touched.
    if (level >= KyrOrxVersionLevel_GMTessform_Cobalt_12) {
      KyrListPtrKyrPersistentCell holders;
      KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, found,
                                                                           output, holders);
      KyrListPtrKyrCell taken;
      KyrPersistentCell::GetListPOfPersistentCellsRepresentation(context, holders, output, taken);
      for (KyrCell* c : taken) found.RemoveValue(c);
      if (found.Size() == 0) continue;
    }
    // One orientation per remaining vertex is needed, so this list is built after the removals
    // above.
    KyrRawCollint zeros;
    for (int k = 1; k <= found.Size(); ++k) zeros.Append(0);
    // Several vertices may end up in the view of the one persistent vertex here, where the list
    // form makes a new persistent vertex for each.
    pv->SetRepresentationInContainerFromList(context, output, found, zeros, nullptr, 1);
  }
}
