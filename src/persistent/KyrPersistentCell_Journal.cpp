// A persistent cell's representation in a target persistent body built from its representation
// in a source persistent body and an operator's journal, and the carrying over of the
// representations of the persistent cells of its boundary.

#include <cstdlib>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentImplCell.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalSpy.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"

// Rebuilds the set of modeler cells standing for a persistent cell in a target body, starting from
// its set in a source body and following each cell through an operator's journal. The entry method
// picks one of two algorithms by level; both read the source set, replace each cell by its live
// images, correct the orientations by comparing twins, and hand parallel lists to
// SetRepresentationInContainerFromList. Source and target may be the same body, so the old set is
// read before it is removed. When no cell changed and the bodies differ, the persistent cells of
// the boundary can be carried over too. Zero is returned when no image is left.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {

using KyrPersistentCellTools::DimensionOf;
using KyrPersistentCellTools::IsAlive;

// The switch "DebugModeForIsInside", read once at load.
const bool kDebugModeForIsInside = [] {
  // An unset variable and a text without leading digits both leave the switch off, since atoi
  // gives 0 for the latter; "1" turns it on.
  const char* value = KyrGetEnv("DebugModeForIsInside");
  return value && std::atoi(value) != 0;
}();

// Without a factory or a configuration the current level is used, so callers can pass a null
// factory and still compare levels.
int LevelOf(KyrPersistentCellFactory* factory, const char* name) {
  KyrSoftwareConfiguration* configuration = factory ? factory->GetSoftwareConfiguration() : nullptr;
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// A null cell, a null body or a cell without implementation counts as not inside, which makes the
// callers drop such a cell rather than keep it.
bool BelongsTo(KyrCell* cell, KyrBody* body) {
  KyrVqCell* impl = cell && body ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl && impl->IsInside(body, nullptr, 0);
}

// Both bodies are dereferenced at once, so the caller has to rule out null first.
bool SameDomains(KyrBody* a, KyrBody* b) {
  KyrListPtrKyrDomain ofA, ofB;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrDomain more;
    a->GetAllDomains(d, 3, more);
    ofA.Append(more);
    // Emptied between the two calls so that domains of the first body cannot end up in the list of
    // the second.
    more.RemoveAll();
    b->GetAllDomains(d, 3, more);
    ofB.Append(more);
  }
  // With lists free of repeats, equal sizes plus membership in one direction prove equal sets,
  // whatever the order in which the domains were collected.
  if (ofA.Size() != ofB.Size()) return false;
  for (KyrDomain* domain : ofA)
    if (!ofB.Locate(domain)) return false;
  return true;
}

// Every cell bounding `cell`, at every depth, each once.
void BoundingCells(KyrCell* cell, KyrCellHashTable& out) {
  KyrListPtrKyrCell borders;
  KyrGMTessformUtilities::GetBorders(*cell, borders);
  // Insert tells whether the cell is new, and only a new cell is explored further. In a closed
  // loop of four edges each vertex is reached from two edges but expanded once, which also ends
  // the recursion.
  for (KyrCell* border : borders)
    if (border && out.Insert(border)) BoundingCells(border, out);
}

// Keeps the parallel lists aligned when one image is dropped. The types can be fewer than the
// cells: with none collected, position 3 is beyond size 0 and only the cells and orientations
// shrink.
void RemoveAt(KyrListPtrKyrCell& cells, KyrRawCollint& orientations, KyrRawCollint& types,
              int position) {
  cells.RemovePosition(position);
  orientations.RemovePosition(position);
  if (position <= types.Size()) types.RemovePosition(position);
}

}  // namespace

// From the Juniper level on, the whole job goes to the second algorithm. The older path below does
// not read useNumbers, copyInputMode, expected, sameDomains or setBounding, so those arguments
// matter only to the newer one.
unsigned char KyrPersistentCell::SetRepresentationInContainerFromContainerAndJournal(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrPersistentBody* source,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char checkInside, const int* type,
    unsigned char useNumbers, int copyInputMode, const KyrListPtrKyrCell* expected,
    const unsigned char* sameDomains, unsigned char setBounding) {
  if (LevelOf(GetPersistentCellFactory(), "") >= KyrOrxVersionLevel_AutoDraft_Juniper)
    return SetRepresentationInContainerFromContainerAndJournal2(
        context, target, source, journal, spy, checkInside, type, useNumbers, copyInputMode,
        expected, sameDomains, setBounding);

  // Older algorithm: every source cell's images, oriented by the twin-cell orientations.
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations, types;
  GetRepresentationInContainer(context, source, cells, &orientations, target == source ? 1 : 0,
                               &types);
  // An empty list means that the source view has no types. New types are then collected only when
  // the caller gives one for the whole set.
  const bool sourceTypes = types.Size() > 0;
  KyrPersistentCellFactory* factory = GetPersistentCellFactory();
  KyrPersistentUtilities utilities(&context.Factory(),
                                   factory ? factory->GetSoftwareConfiguration() : nullptr);
  KyrListPtrKyrCell newCells;
  KyrRawCollint newOrientations, newTypes;
  bool allSame = true;
  int keptAsItself = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* c = cells[i];
    if (!c) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    int o = orientations[i];
    KyrListPtrKyrCell images;
    if (journal)
      spy.SpyCell(c, journal, images);
    else
      images.Append(c);
    bool kept = false;
    // The twin comparison needs exactly one image here; a cell split into several passes its own
    // orientation unchanged to each of them.
    if (journal && IsAlive(c) && images.Size() == 1) {
      if (DimensionOf(c) == 1) {
        // An edge that the journal leaves as itself must still be found in the target body,
        // otherwise it loses its only image and adds nothing to the new set.
        if (checkInside && images[1] == c && target) {
          if (BelongsTo(c, target->GetBody(context)))
            kept = true;
          else
            images.RemoveAll();
        }
        // The size is tested again because the inside check just above may have emptied the list.
        if (images.Size() == 1 && DimensionOf(images[1]) == 1) {
          // The relative orientation counts only when the comparison succeeds. A source
          // orientation of -1 with a relative one of -1 gives 1; after a failed comparison it
          // stays -1.
          int relative = 0;
          if (utilities.FindOrientationBetweenTwinEdges(static_cast<KyrEdge*>(c),
                                                        static_cast<KyrEdge*>(images[1]),
                                                        relative))
            o *= relative;
        }
      } else if (LevelOf(factory, "") >= KyrOrxVersionLevel_Fillet_Garnet && DimensionOf(c) == 2 &&
                 DimensionOf(images[1]) == 2) {
        int relative = 0;
        if (utilities.FindOrientationBetweenTwinFaces(static_cast<KyrFace*>(c),
                                                      static_cast<KyrFace*>(images[1]), relative))
          o *= relative;
      }
    }
    // Walked from the end so that a removal does not shift the positions still to be visited.
    for (int j = images.Size(); j >= 1; --j)
      if (!IsAlive(images[j])) images.RemovePosition(j);
    // Stays true only while each source cell has itself as its single live image; one split,
    // replaced or vanished cell is enough to stop the boundary from being carried over.
    if (!(images.Size() == 1 && images[1] == c)) allSame = false;
    if (kept) ++keptAsItself;
    // All images of one source cell get the same orientation and type, so a cell split in three
    // adds three entries that differ only in the cell.
    for (KyrCell* image : images) {
      newOrientations.Append(o);
      if (type)
        newTypes.Append(*type);
      else if (sourceTypes)
        newTypes.Append(types[i]);
      newCells.Append(image);
    }
  }
  // The old set goes only now, after it has been read and mapped. This also happens when no image
  // is left, so returning 0 then leaves the body without a representation of this cell.
  if (target == source) RemoveRepresentation(target);
  if (newCells.Size() == 0) return 0;
  // The last argument is 1 when each new cell is an edge already found in the target body as
  // itself. With two such edges and one replaced edge, 2 differs from 3 and 0 is passed.
  SetRepresentationInContainerFromList(context, target, newCells, newOrientations,
                                       sourceTypes || type ? &newTypes : nullptr,
                                       keptAsItself == newCells.Size() ? 1 : 0);
  if (allSame && source != target) {
    if (!source || !target) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    SetRepresentationOfBoundingCells(context, source, target);
  }
  return 1;
}

// The newer algorithm: images through the spy, the cells kept as themselves decided by the copy
// mode and the keep items, types from the journal informations, then the images the operator
// created (or that other persistent cells share) dropped.
unsigned char KyrPersistentCell::SetRepresentationInContainerFromContainerAndJournal2(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrPersistentBody* source,
    KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char checkInside, const int* type,
    unsigned char useNumbers, int copyInputMode, const KyrListPtrKyrCell*,
    const unsigned char* sameDomains, unsigned char setBounding) {
  KyrPersistentCellFactory* factory = GetPersistentCellFactory();
  // This level is read under its own name, not under the empty one used for choosing the
  // algorithm, so the two can differ.
  const int level = LevelOf(factory, "CreateNewPCellForSubdivisions");
  const bool aster = level >= KyrOrxVersionLevel_GMTessform_Aster_02;
  // Only a trace: at this level, mode -1 falls back on the inside test further down.
  if (copyInputMode == -1 && kDebugModeForIsInside && aster)
    KyrOrxOutput::GetOut() << "TFO_CHECK_JOURNAL : CopyInputMode is unintialize" << "\n";

  KyrHashTableWithIntAssoc numbers(16);
  KyrListPtrKyrCell keepList;
  // The journal is walked only when one of its two results is needed: the numbers of the resulting
  // cells, or the cells named by keep items, which mode 0 relies on.
  if (journal && (copyInputMode == 0 || useNumbers)) {
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    for (KyrOrxJournalItem* item : items) {
      // Numbers are filed under the last objects of an item, because they are looked up later by
      // image, not by source cell.
      if (useNumbers)
        if (KyrOrxJournalInfo* info = item->GetAssociatedInfo())
          for (KyrIOrxObject* last : item->GetLastObjs())
            if (KyrCell* cell = dynamic_cast<KyrCell*>(last)) numbers.Insert(cell, info->GetNumber());
      if (copyInputMode == 0 && item->GetType() == KyrOrxJournal::Keep)
        for (KyrIOrxObject* first : item->GetFirstObjs())
          if (KyrCell* cell = dynamic_cast<KyrCell*>(first)) keepList.Append(cell);
    }
  }

  KyrListPtrKyrCell cells;
  KyrRawCollint orientations, types;
  GetRepresentationInContainer(context, source, cells, &orientations, 1, &types);
  const bool sourceTypes = types.Size() > 0;
  KyrPersistentUtilities utilities(&context.Factory(),
                                   factory ? factory->GetSoftwareConfiguration() : nullptr);
  KyrBody* targetBody = target ? target->GetBody(context) : nullptr;
  KyrListPtrKyrCell newCells, kept;
  KyrRawCollint newOrientations, newTypes;
  bool allSame = true;
  bool numberUsed = false;
  // The whole list is checked before the main loop, so a null cell ends the method before the
  // target's representation is touched.
  for (KyrCell* c : cells)
    if (!c) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* c = cells[i];
    KyrListPtrKyrCell images;
    if (!journal) {
      images.Append(c);
    } else {
      spy.SpyCell(c, journal, images);
      // Dead images go before the orientation step, unlike in the older path, so the twin
      // comparisons see only live cells.
      for (int j = images.Size(); j >= 1; --j)
        if (!IsAlive(images[j])) images.RemovePosition(j);
      if (checkInside && targetBody) {
        for (int j = images.Size(); j >= 1; --j) {
          if (images[j] != c) continue;
          const bool inBody = BelongsTo(c, targetBody);
          bool drop = !inBody;
          // For a face, or without source, mode 0 trusts the keep list alone, mode -1 the body
          // alone, and other modes keep the cell. For other cells with a source, mode 0 asks for
          // both and the other modes for the body. An edge inside the target but absent from the
          // keep list is thus dropped in mode 0.
          if (aster) {
            const bool inKeep = keepList.Locate(c) != 0;
            if (!source || DimensionOf(c) == 2)
              drop = copyInputMode == 0 ? !inKeep : copyInputMode == -1 ? !inBody : false;
            else
              drop = copyInputMode == 0 ? (!inBody || !inKeep) : !inBody;
            // Compares the decision with the plain inside test and only writes a trace; the
            // decision stands.
            if (kDebugModeForIsInside && copyInputMode != -1 && drop != !inBody)
              KyrOrxOutput::GetOut() << "TFO_CHECK_JOURNAL : Wrong analyze" << "\n";
          }
          if (drop)
            images.RemovePosition(j);
          else
            kept.Append(c);
        }
      }
    }
    KyrRawCollint imageOrientations;
    for (int j = 1; j <= images.Size(); ++j) imageOrientations.Append(orientations[i]);
    if (IsAlive(c) && images.Size() > 0) {
      if (DimensionOf(c) == 1) {
        KyrRawCollint relative;
        // An edge is compared with its whole image list in one call, and the result runs parallel
        // to the images. If it fails, they keep the source orientation.
        if (utilities.FindOrientationBetweenEdgeAndListOfEdges(static_cast<KyrEdge*>(c), images,
                                                               relative))
          for (int j = 1; j <= images.Size(); ++j) imageOrientations[j] *= relative[j];
      } else if (DimensionOf(c) == 2) {
        for (int j = 1; j <= images.Size(); ++j) {
          // The cast below is valid only for a face, so an image of another dimension keeps the
          // source orientation.
          if (DimensionOf(images[j]) != 2) continue;
          // A face compared with itself needs no search. After a failed search the factor is put
          // back to 1, so the source orientation goes through unchanged.
          int relative = 1;
          if (images[j] != c &&
              !utilities.FindOrientationBetweenTwinFaces(static_cast<KyrFace*>(c),
                                                         static_cast<KyrFace*>(images[j]),
                                                         relative))
            relative = 1;
          imageOrientations[j] *= relative;
        }
      }
    }
    if (!(images.Size() == 1 && images[1] == c)) allSame = false;
    for (int j = 1; j <= images.Size(); ++j) {
      KyrCell* image = images[j];
      if (type) {
        newTypes.Append(*type);
      } else if (!useNumbers || cells.Locate(image)) {
        if (sourceTypes)
          newTypes.Append(types[i]);
        else if (images.Size() >= 2)
          newTypes.Append(0);
      } else {
        // An image missing from the table gets 0. Only a number really found sets numberUsed, so a
        // list made of such zeros alone does not cause types to be stored.
        int32_t number = 0;
        if (numbers.LocateItem(image, &number) >= 0) numberUsed = true;
        newTypes.Append(number);
      }
      newCells.Append(image);
      newOrientations.Append(imageOrientations[j]);
    }
  }
  if (target == source) RemoveRepresentation(target);

  const bool modifyOnly = spy.IsFollowerOnlyUsingModifyOrdersSet();
  // When the set has grown under modify-only following, an image goes if it has reports and each
  // one is a subdivision, modification or creation. A single other report, such as a keep, saves
  // it, and so does having none. One cell split into three reported subdivisions loses all three,
  // and the method returns 0.
  if (aster && newCells.Size() > cells.Size() && modifyOnly && journal) {
    for (int j = newCells.Size(); j >= 1; --j) {
      KyrCell* n = newCells[j];
      if (!n) KYR_INVALID_DATA();
      std::vector<KyrOrxJournalItem*> reports;
      journal->SearchReportsAbout(n, &reports);
      bool made = !reports.empty();
      for (KyrOrxJournalItem* report : reports) {
        if (!report) KYR_INVALID_DATA();
        const int t = report->GetType();
        if (t != KyrOrxJournal::Subdivision && t != KyrOrxJournal::Modification &&
            t != KyrOrxJournal::Creation)
          made = false;
      }
      if (!made) continue;
      RemoveAt(newCells, newOrientations, newTypes, j);
      // The kept list must shrink along with the new cells, because their sizes are compared when
      // the result is stored.
      kept.RemoveValue(n);
    }
  }
  if (newCells.Size() > 0 && journal && modifyOnly) {
    KyrListPtrKyrCell targetExpected;
    bool expectedRead = false;
    for (int j = newCells.Size(); j >= 1; --j) {
      KyrCell* n = newCells[j];
      if (!n) KYR_INVALID_DATA();
      KyrListPtrKyrCell parents;
      spy.SpyCellParents(n, journal, parents);
      bool foreignParent = false;
      // One parent outside this persistent cell's source cells is enough to mark the image as also
      // coming from elsewhere.
      for (KyrCell* parent : parents)
        if (!cells.Locate(parent)) foreignParent = true;
      int m = 0;
      // From the Cobalt level a single source cell skips the sharing count, so only a foreign
      // parent can then put the image in question.
      if (cells.Size() == 1 && level >= KyrOrxVersionLevel_GMTessform_Cobalt_04) {
        m = 1;
      } else if (!foreignParent) {
        // Counts the persistent cells, unions excluded, that hold the source cells in the source
        // body. It is skipped after a foreign parent, which settles the matter by itself. Two
        // holders give m = 2, and the image counts as shared.
        KyrOrxHashTable holders;
        GetPersistentCellHashTableFromKyrCellsInPersistentBody(factory, cells, source, holders);
        for (int h = 0; h < holders.Size(); ++h) {
          auto* holder = static_cast<KyrPersistentCell*>(holders.Get(h));
          if (!holder || !holder->GetImplCell()) KYR_INVALID_DATA();
          if (!holder->IsAUnionPersistentCell()) ++m;
        }
      }
      // An image that is itself one of the source cells stays, whatever its parents or the number
      // of holders.
      if (!((foreignParent || m > 1) && !cells.Locate(n))) continue;
      // A questioned face is dropped outright; a cell of another dimension only when the target
      // expects it for reporting.
      bool drop = DimensionOf(n) == 2;
      if (!drop && target) {
        // The expected cells are the same for each image, so they are read once, and only if some
        // image needs them.
        if (!expectedRead) {
          target->GetExpectedCellsForReporting(context, targetExpected);
          expectedRead = true;
        }
        drop = targetExpected.Locate(n) != 0;
      }
      if (!drop) continue;
      RemoveAt(newCells, newOrientations, newTypes, j);
      kept.RemoveValue(n);
    }
  }
  if (newCells.Size() == 0) return 0;
  // Numbers count as types only when at least one was found; otherwise null is passed unless the
  // source or the caller supplied types.
  const bool passTypes = sourceTypes || type || (useNumbers && numberUsed);
  SetRepresentationInContainerFromList(context, target, newCells, newOrientations,
                                       passTypes ? &newTypes : nullptr,
                                       newCells.Size() == kept.Size() ? 1 : 0);
  if (setBounding && allSame && source != target) {
    bool same = false;
    // A caller that has already compared the domains passes the answer and spares the walk over
    // both bodies. Otherwise both bodies must exist, or the method throws after the new
    // representation has been stored.
    if (sameDomains) {
      same = *sameDomains != 0;
    } else {
      KyrBody* sourceBody = source ? source->GetBody(context) : nullptr;
      if (!sourceBody || !targetBody) KYR_INVALID_DATA();
      same = SameDomains(sourceBody, targetBody);
    }
    // The boundary is carried over only when the domains differ and the spy does not follow modify
    // orders only.
    if (!same && !modifyOnly) SetRepresentationOfBoundingCells(context, source, target);
  }
  return 1;
}

// When this persistent cell's cells did not change, the persistent cells of its boundary in the
// source copy their representations into the target (those whose whole representation bounds
// this persistent cell).
void KyrPersistentCell::SetRepresentationOfBoundingCells(const KyrAutoBaseThreadContext& context,
                                                         KyrPersistentBody* source,
                                                         KyrPersistentBody* target) {
  KyrPersistentCellFactory* factory = GetPersistentCellFactory();
  // With neither persistent vertices nor persistent edges in the factory, no boundary cell can
  // have anything to copy, so the search is skipped.
  if (factory && !factory->HasSomePersistentVertex() && !factory->HasSomePersistentEdge()) return;
  KyrListPtrKyrCell cells;
  GetRepresentationInContainer(context, source, cells, nullptr, 0, nullptr);
  KyrCellHashTable bounding;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    KyrCellHashTable of;
    BoundingCells(cell, of);
    // With several cells, one that also bounds another belongs to this persistent cell already and
    // is left out. A single cell needs no such test.
    for (int i = 0; i < of.Size(); ++i)
      if (cells.Size() == 1 || !cells.Locate(of.Get(i))) bounding.Insert(of.Get(i));
  }
  KyrBody* targetBody = target ? target->GetBody(context) : nullptr;
  for (int i = 0; i < bounding.Size(); ++i) {
    KyrListPtrKyrCell one;
    one.Append(bounding.Get(i));
    KyrListPtrKyrPersistentCell holders;
    GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, one, source, holders);
    for (KyrPersistentCell* q : holders) {
      if (!q) continue;
      KyrListPtrKyrCell rep;
      q->GetRepresentationInContainer(context, source, rep, nullptr, 0, nullptr);
      // A set of one cell is the bounding cell just looked up. A larger one must lie wholly on the
      // boundary: a persistent edge made of two edges, only one of them bounding, is not copied.
      if (rep.Size() > 1) {
        bool allBound = true;
        for (KyrCell* r : rep)
          if (!bounding.Locate(r)) allBound = false;
        if (!allBound) continue;
      }
      // The check runs only when this integrity control is active, and it does not decide whether
      // the copy is made.
      if (IsIntegrityActive("CopyRepresentation", "KyrPersistentCell"))
        for (KyrCell* r : rep)
          if (!BelongsTo(r, targetBody))
            DumpIntegrityError("CopyRepresentation", "KyrPersistentCell",
                               "Cell set in PersistentBody not belonging to it", 1);
      q->CopyRepresentation(context, source, target);
    }
  }
}
