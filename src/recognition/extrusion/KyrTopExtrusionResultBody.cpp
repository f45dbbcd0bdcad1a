/*
 * Turns the faces of extrusion primitives into one coloured result body and describes that body in
 * a journal. A caller collects the cells of one primitive, adds its decoration faces, and passes
 * them on with the same result pointer for each primitive in turn. The first body made becomes the
 * result and later ones give up their shells to it. The journal comes last, because it compares
 * the cells of the finished result with those of the input body.
 */
#include "KyrTopExtrusionResultBody.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqTools.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

void KyrExtrusionTypeColour(int type, int& red, int& green, int& blue) {
  // Row 0 is the colour of any type other than 1 to 4.
  static const int kColours[5][3] = {{10, 4, 4}, {5, 15, 5}, {5, 5, 15}, {0, 10, 15}, {2, 5, 2}};
  const int* colour = kColours[type >= 1 && type <= 4 ? type : 0];
  red = colour[0];
  green = colour[1];
  blue = colour[2];
}

void KyrAppendExtrusionDecorationFaces(KyrGMLiveExtrusionPrimitive& primitive,
                                       KyrListPtrKyrCell& cells) {
  if (primitive.GetDecorationType() == 0) return;
  primitive.ResetPrimAdjacentFaces();
  KyrListPtrKyrFace adjacent, decoration;
  KyrGMLiveExtrusionPrimitive::AdjConvexityType type = KyrGMLiveExtrusionPrimitive::AdjUnknown;
  while (primitive.NextPrimAdjacentFaces(adjacent, type, decoration))
    for (KyrFace* face : decoration) {
      if (!face) continue;
      cells.Append(face);
      if (KyrOrxObject* impl = face->GetImpl()) impl->PutColor(10, 10, 15);
    }
}

bool KyrGatherExtrusionBody(KyrBody* made, KyrBody*& result) {
  // A null result marks the first body, so the caller must start with a null pointer and pass the
  // same one each time.
  if (!result) {
    result = made;
    if (result->GetNbDomains() != 1)
      KyrOrxOutput::GetOut() << "\nCreateResult avec " << result->GetNbDomains() << " domaines\n";
    return false;
  }
  KyrListPtrKyrDomain shells;
  made->GetAllDomains(2, 3, shells);
  // A shell listed twice would otherwise be removed and added twice in the loop below.
  shells.RemoveDuplicates();
  if (shells.Size() != 1)
    KyrOrxOutput::GetOut() << "\nCreateResult avec " << shells.Size() << " shells\n";
  for (KyrDomain* shell : shells) {
    // The shell leaves its old body before it joins the result, so it is not held by both.
    made->RemoveDomain(shell, 0);
    result->AddDomain(shell, 1);
  }
  return true;
}

void KyrAddExtrusionCellsBody(KyrPersistentUtilities& utilities, KyrGeoFactory* factory,
                              const KyrListPtrKyrCell& cells, KyrBody*& result) {
  KyrBody* made = utilities.CreateBodyFromCellPack(cells);
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The shells of a later body move into the result.
  if (KyrGatherExtrusionBody(made, result))
    if (KyrOrxObject* impl = made->GetImpl()) factory->Remove(impl);
}

void KyrFillExtrusionResultJournal(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrBody* result, KyrOrxJournalList& journal) {
  KyrListPtrKyrCell before, after;
  KyrVqTools::GetExpectedCellsForReporting(body, before, 0);
  KyrVqTools::GetExpectedCellsForReporting(result, after, 0);
  for (KyrCell* cell : after) {
    // Locate answers a position counted from 1, so 0 means the cell is new. Kept edges are passed
    // over without a report.
    if (before.Locate(cell) != 0) {
      if (dynamic_cast<KyrFace*>(cell)) journal.ReportKeeping(cell);
      continue;
    }
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    // A new cell that is not an edge, a new face included, gets no entry.
    if (!edge) continue;
    KyrListPtrKyrEdge one;
    one.Append(edge);
    KyrListPtrKyrFace bounded;
    // The neighbours are sought in the input body, and only its own expected cells count as
    // parents; the list may stay empty and the creation is still reported.
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, one, body, bounded);
    KyrListPtrKyrIOrxObject parents;
    for (KyrFace* face : bounded)
      if (before.Locate(face) != 0) parents.Append(face);
    journal.ReportCreation(parents, cell);
  }
}

bool KyrTryFillExtrusionResultJournal(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                      KyrBody* result, KyrOrxJournalList& journal) {
  try {
    KyrFillExtrusionResultJournal(configuration, body, result, journal);
  } catch (KyrError& error) {
    // Entries reported before the error stay in the journal, so a caller that gets false should
    // not use it.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
  return true;
}
