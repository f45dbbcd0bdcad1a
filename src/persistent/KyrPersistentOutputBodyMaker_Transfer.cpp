// Transfers of the user persistent edges and vertices into an output persistent body: which
// followed cells of the inputs still need a representation in the output, and the sharing of
// the found output vertices between persistent vertices.

#include <cmath>
#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrPoint.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentUtilities.h"
#include "KyrVertex.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTopJournalSpy.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// Gives the user persistent edges of every input their representation in `output`, then the
// followed edges two inputs share.
void KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy) {
  if (!output) return;
  const KyrAutoBaseThreadContext& context = Context();
  const int level = LevelOf("KyrPersistentCellInfra");
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  for (KyrPersistentBody* input : inputs) {
    if (!input) continue;
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02 && spy.IsUsingCellTracker()) continue;
    if (!input->GetBody(context) || !output->GetBody(context)) continue;
    KyrListPtrKyrPersistentCell edges;
    input->GetAllCells(edges, 1, nullptr);
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02) edges.RemoveDuplicates();
    for (KyrPersistentCell* p : edges) {
      KyrPersistentEdge* edge = p ? p->GetAsPersistentEdge() : nullptr;
      if (!edge || !users.Locate(edge)) continue;
      KYR_NOT_YET_BUILT(
          "KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation (followed edge)");
    }
  }
  (void)journal;
  for (int a = 1; a <= inputs.Size(); ++a) {
    if (!inputs[a]) continue;
    KyrListPtrKyrPersistentCell ofA;
    inputs[a]->GetAllCells(ofA, 1, nullptr);
    for (int b = a + 1; b <= inputs.Size(); ++b) {
      if (!inputs[b]) continue;
      for (KyrPersistentCell* p : ofA) {
        KyrPersistentEdge* edge = p ? p->GetAsPersistentEdge() : nullptr;
        if (!edge || !users.Locate(edge) || !inputs[b]->IsPersistentInside(p)) continue;
        KYR_NOT_YET_BUILT(
            "KyrPersistentOutputBodyMaker::TransferPersistentEdgeRepresentation (twin edges of "
            "two inputs)");
      }
    }
  }
}

namespace {

// A decision deferred until every input is walked: the persistent vertex, its found vertices
// with their orientations, and whether the vertices are created from it (else they are its view).
struct Deferred {
  KyrPersistentVertex* vertex;
  KyrListPtrKyrCell found;
  KyrRawCollint orientations;
  bool creation;
};

KyrVertex* AsVertex(KyrCell* cell) { return dynamic_cast<KyrVertex*>(cell); }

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

}  // namespace

// The list form: each user persistent vertex of the inputs that has no representation in
// `output` yet is followed through the persistent edges of the edges it bounds: the image of
// such a persistent edge is one output edge or a chain, and the output vertex is the end of it
// that the tracker, the distances or the orientations pick. The decisions wait until every
// input is walked so that an output vertex found for several persistent vertices becomes one new
// persistent vertex reported from all of them.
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
  std::vector<Deferred> deferred;

  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrPersistentBody* input = inputs[i];
    KyrBody* inputBody = input ? input->GetBody(context) : nullptr;
    if (!inputBody) KYR_INVALID_DATA();
    const bool spyMode = !(i <= copyInputModes.Size() && copyInputModes[i] == 1) &&
                         spy.IsFollowerOnlyUsingModifyOrdersSet();
    // Whether `v` is among the sources of the output vertex `candidate`.
    auto comesFrom = [&](KyrVertex* v, KyrVertex* candidate) {
      if (!candidate) return false;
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
      KyrListPtrKyrVertex own;
      pv->GetVertexRepresentationInContainer(context, input, own);
      for (KyrVertex* v : own) {
        if (!v) continue;
        KyrListPtrKyrFace faces;
        KyrListPtrKyrEdge edges;
        KyrRawCollint sides;
        input->GetBnddCells(context, v, faces, edges, sides);
        for (int j = 1; j <= edges.Size(); ++j) {
          KyrEdge* e = edges[j];
          const int ov = j <= sides.Size() ? sides[j] : 0;
          KyrListPtrKyrPersistentEdge persistentEdges;
          KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory, e, persistentEdges);
          for (KyrPersistentEdge* pe : persistentEdges) {
            if (!pe) continue;
            KyrListPtrKyrCell inRep;
            KyrRawCollint inOrientations;
            pe->GetRepresentationInContainer(context, input, inRep, &inOrientations);
            const int at = inRep.Locate(e);
            const int o = at ? inOrientations[at] : 0;
            if (o == 0) continue;
            KyrListPtrKyrCell images;
            KyrRawCollint imageOrientations;
            pe->GetRepresentationInContainer(context, output, images, &imageOrientations);
            if (spyMode && (images.Size() == 0 || images.Size() >= 2))
              KYR_NOT_YET_BUILT(
                  "KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation "
                  "(created and exclusive edges in the journal-spy mode)");
            KyrVertex* image = nullptr;
            if (images.Size() != 1) {
              KyrVertex* a = nullptr;
              KyrVertex* b = nullptr;
              if (!KyrPersistentUtilities::FindPseudoWireExtremities(images, a, b,
                                                                     &imageOrientations))
                continue;
              if (level < KyrOrxVersionLevel_GMTessform_Fjord_01) {
                image = o * ov == 1 ? a : b;
              } else {
                if (comesFrom(v, a)) image = a;
                if (comesFrom(v, b)) image = b;
              }
            } else {
              auto* f = dynamic_cast<KyrEdge*>(images[1]);
              if (!f) continue;
              const int q = imageOrientations.Size() ? imageOrientations[1] : 1;
              KyrVertex* s = nullptr;
              KyrVertex* t = nullptr;
              f->GetVertices(&s, &t);
              if (spyMode && level >= KyrOrxVersionLevel_GMTessform_Dune_02) {
                KyrVertex* e1 = nullptr;
                KyrVertex* e2 = nullptr;
                if (!e) KYR_INVALID_DATA();
                e->GetVertices(&e1, &e2);
                if (v != e1 && v != e2) KYR_INVALID_DATA();
                KyrVertex* w = v == e1 ? e2 : e1;
                KyrMathPoint pv0, pw, ps, pt;
                if (!w || !PointOf(v, pv0) || !PointOf(w, pw) || !PointOf(s, ps) ||
                    !PointOf(t, pt))
                  KYR_INVALID_DATA();
                image = Distance(pv0, pt) + Distance(pw, ps) > Distance(pw, pt) + Distance(pv0, ps)
                            ? s
                            : t;
              } else {
                if (level >= KyrOrxVersionLevel_GMTessform_Fjord_01) {
                  if (comesFrom(v, s)) image = s;
                  if (comesFrom(v, t)) image = t;
                }
                if (!image) image = q * ov * o == 1 ? s : t;
              }
            }
            if (image) found.Append(image);
          }
        }
      }
      found.RemoveDuplicates();
      const bool creation =
          spyMode && level < KyrOrxVersionLevel_RemoveFaceG1G2_NewPersistentCells;
      if (!creation && found.Size() == 0) continue;
      Deferred entry{pv, found, {}, creation};
      for (int k = 1; k <= found.Size(); ++k) entry.orientations.Append(creation ? 1 : 0);
      deferred.push_back(entry);
    }
  }

  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  const unsigned char noCheck = level >= KyrOrxVersionLevel_GMTessform_Cobalt_10 ? 1 : 0;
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
      for (size_t later = k + 1; later < deferred.size(); ++later)
        if (deferred[later].found.Locate(c)) from.Append(deferred[later].vertex);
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

void KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation(
    KyrPersistentBody*, KyrPersistentBody*, KyrOrxJournalList*, KyrTopJournalSpy&) {
  KYR_NOT_YET_BUILT("KyrPersistentOutputBodyMaker::TransferPersistentVertexRepresentation");
}

void KyrPersistentOutputBodyMaker::TransferUserPersistentCellsRepresentation_V3(
    const KyrListPtrKyrPersistentBody&, KyrPersistentBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrPersistentOutputBodyMaker::TransferUserPersistentCellsRepresentation_V3");
}
