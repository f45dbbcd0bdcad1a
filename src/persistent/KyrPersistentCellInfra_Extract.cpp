// Extraction: a body made of some cells of a persistent body, the modeler journal from the
// persistent body to it, and the output persistent body made from that journal so that the
// cells kept keep their persistent cells and the new cells get persistent cells with parents.

#include <memory>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFile.h"

// A macro, so that the error carries the file and line of the check that failed. A helper function
// would report its own place each time.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
// The type of the journal items that CreateOrxJournalForExtract gives parents to. Items of another
// type pass through it unchanged.
constexpr int kCreation = 21;

// A null configuration counts as the current level, so a caller without a configuration is
// compared like an up-to-date one.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// The orientations of the faces of `cells` in their shells of `body`; false at the first cell
// that is no face or whose shell cannot be told.
bool ShellOrientations(KyrBody* body, const KyrListPtrKyrCell& cells, KyrRawCollint& out) {
  // On a false result `out` still holds the orientations found so far, so callers must go by the
  // return value. For a face followed by an edge, `out` has one entry and the result is false.
  out.RemoveAll();
  for (KyrCell* cell : cells) {
    if (!cell) KYR_INVALID_DATA();
    if (!dynamic_cast<KyrFace*>(cell)) return false;
    short orientation = 0;
    try {
      if (!KyrTopTools::GetShell(body, cell, &orientation)) return false;
    } catch (KyrError& error) {
      // An error that says something is not yet built has to reach the caller. Other errors are
      // flushed and become a plain false, which lets the extraction go on without these
      // orientations.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      return false;
    }
    out.Append(orientation);
  }
  return true;
}
}  // namespace

// The orientations of `cells` in the views of their persistent cells in `pb`: for each cell,
// the first of its persistent cells there that is no union; false at the first cell that has
// none or whose view gives no orientation at its place.
bool KyrPersistentCellInfra::ViewOrientations(const KyrAutoBaseThreadContext& context,
                                              KyrPersistentCellFactory& factory,
                                              KyrPersistentBody* pb, const KyrListPtrKyrCell& cells,
                                              KyrRawCollint& out) {
  out.RemoveAll();
  for (KyrCell* cell : cells) {
    if (!cell) KYR_INVALID_DATA();
    // Each cell is asked for alone, because a single query for the whole list would not tell which
    // persistent cell belongs to which cell.
    KyrListPtrKyrCell one;
    one.Append(cell);
    KyrListPtrKyrPersistentCell persistent;
    KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, &factory, one, pb,
                                                                         persistent);
    KyrPersistentCell* leaf = nullptr;
    for (KyrPersistentCell* p : persistent)
      if (p && !p->IsAUnionPersistentCell()) {
        leaf = p;
        break;
      }
    if (!leaf) return false;
    KyrListPtrKyrPersistentCell single;
    single.Append(leaf);
    KyrListPtrKyrCell representation;
    KyrRawCollint orientations;
    // The orientations run parallel to the representation, and positions count from 1. With cells
    // A, B and orientations 1, -1, cell B is at position 2 and gives -1. With only one
    // orientation, 2 is past the end and the result is false.
    GetListOfPersistentCellsRepresentation(pb, single, representation, &orientations, nullptr);
    const int position = representation.Locate(cell);
    // The persistent cell was found from this very cell in the same persistent body, so its
    // representation there must contain the cell. Its absence is broken data and throws, while a
    // missing orientation is an ordinary false.
    if (position == 0) KYR_INVALID_DATA();
    if (position > orientations.Size()) return false;
    out.Append(orientations[position]);
  }
  return true;
}

// Settles the orientations, packs the cells into a body and inserts the extract journal into
// `journal`. If no body can be made, the result is null and `journal` is left untouched. Mode 0
// keeps the minimal journal. A nonzero mode also gives created edges and vertices their parents,
// and mode 2 leaves the extracted cells out of those parents.
KyrBody* KyrPersistentCellInfra::CreateExtractBodyMain(KyrPersistentBody* pb,
                                                       KyrListPtrKyrCell& cells,
                                                       KyrRawCollint* orientations, int mode,
                                                       KyrOrxJournalList& journal) {
  if (!pb) KYR_INVALID_DATA();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrBody* source = GetBodyFromPersistentBody(pb);
  KyrRawCollint used;
  bool oriented = false;
  // Orientations are matched to cells by position, so a list of another length is ignored and they
  // are worked out anew: three orientations for four cells count as none given.
  if (orientations && orientations->Size() == cells.Size()) {
    used = *orientations;
    oriented = true;
  } else if (LevelOf(configuration, "CreateExtractBodyMain") <
             KyrOrxVersionLevel_AllOperators_NewPersistentCells) {
    oriented = ViewOrientations(context, GetPersistentCellFactory(), pb, cells, used);
  } else {
    oriented = ShellOrientations(source, cells, used);
  }
  if (mode != 0) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cells, faces);
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetEdges(cells, edges);
    if (faces.Size() > 0) {
      KyrListPtrKyrCell faceCells, borders, borderFaces;
      for (KyrFace* face : faces) faceCells.Append(face);
      // Border edges of the faces are added to the edges taken from the cells, and Locate keeps an
      // edge from entering twice. The bounding faces of these edges are asked of the persistent
      // body before the cells are packed; CreateOrxJournalForExtract asks the same question after
      // the packing.
      KyrTopTools::GetBorderEdges(faceCells, borders, borderFaces);
      for (KyrCell* border : borders)
        if (auto* edge = dynamic_cast<KyrEdge*>(border))
          if (!edges.Locate(edge)) edges.Append(edge);
    }
    for (KyrEdge* edge : edges) {
      KyrListPtrKyrFace bounded;
      pb->GetBnddFaces(context, edge, bounded);
    }
  }
  KyrPersistentUtilities utilities(GetFactory(), configuration);
  KyrBody* body = nullptr;
  if (oriented) {
    body = utilities.CreateBodyFromCellPack(cells, &used);
    // A failed packing is tried again with less demanding input: first with orientations read from
    // the shells of the source, then with none. The second set goes into its own list because
    // `used` may hold the caller's values or those of the views. An empty cell list is not
    // retried.
    if (!body && cells.Size() > 0) {
      KyrRawCollint again;
      if (ShellOrientations(source, cells, again))
        body = utilities.CreateBodyFromCellPack(cells, &again);
      if (!body) body = utilities.CreateBodyFromCellPack(cells, nullptr);
    }
  } else {
    body = utilities.CreateBodyFromCellPack(cells, nullptr);
  }
  if (body) {
    KyrOrxJournalList* extract = CreateOrxJournalForExtract(pb, body, mode, cells);
    if (!extract) KYR_INVALID_DATA();
    journal.InsertJournal(extract);
  }
  return body;
}

// Starts from the minimal valid journal and then fills in parents on its creation items in place.
// The journal is allocated here and returned as a raw pointer, which CreateExtractBodyMain hands
// to InsertJournal.
KyrOrxJournalList* KyrPersistentCellInfra::CreateOrxJournalForExtract(KyrPersistentBody* pb,
                                                                      KyrBody* body, int mode,
                                                                      KyrListPtrKyrCell& cells) {
  if (!pb || !body) KYR_INVALID_DATA();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  auto* journal = new KyrOrxJournalList(configuration);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(pb);
  KyrPersistentUtilities::CreateMinimalValidJournal(inputs, body, this, *journal);
  if (mode == 0) return journal;
  journal->Tass();
  // The table is only read here and must not be deleted. When it is null, no edge passes the test
  // below and created vertices keep an empty parent list.
  const KyrCellHashTable* expected = pb->GetExpectedCellsForReporting_NoDeleteHashTable(context);
  KyrBody* source = GetBodyFromPersistentBody(pb);
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) KYR_INVALID_DATA();
    // Only a creation of exactly one object is completed. The object is then read at index 1, the
    // first place in these lists.
    if (item->GetType() != kCreation || item->GetLastObjs().Size() != 1) continue;
    auto* cell = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
    KyrListPtrKyrIOrxObject parents;
    // A created edge comes from the faces it bounds in the persistent body, and a created vertex
    // from the adjacent source edges that are themselves cells to report. A created cell of
    // another kind finds no parents, so its item stays a creation from nothing.
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
      KyrListPtrKyrFace faces;
      pb->GetBnddFaces(context, edge, faces);
      for (KyrFace* face : faces)
        if (face && !parents.Locate(face)) parents.Append(face);
    } else if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetAdjacentEdges(configuration, vertex, source, edges);
      for (KyrEdge* at : edges)
        if (at && expected && expected->Locate(at)) parents.Append(at);
    }
    // RemoveValue is repeated until it finds nothing more, so that no second occurrence survives.
    // Take an edge between F1 and F2 with only F1 extracted: mode 1 gives the parents F1 and F2,
    // mode 2 gives F2 alone. If both faces are extracted, mode 2 leaves no parents.
    if (mode == 2)
      for (KyrCell* extracted : cells)
        while (parents.RemoveValue(extracted)) {
        }
    // The creation from nothing of the minimal journal takes the parents: a second creation
    // item of the same cell would give it two creation orders, which the making of the output
    // persistent body refuses.
    if (parents.Size() > 0) item->SetFirstObjs(parents);
  }
  journal->Tass();
  return journal;
}

// Mode 0 keeps the minimal journal, so created edges and vertices get no parents on this path.
KyrBody* KyrPersistentCellInfra::CreateExtractBody(KyrPersistentBody& pb, KyrListPtrKyrCell& cells,
                                                   KyrOrxJournalList& journal) {
  return CreateExtractBodyMain(&pb, cells, nullptr, 0, journal);
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBodyMain(
    KyrPersistentBody* pb, KyrListPtrKyrCell& cells, KyrRawCollint* orientations, int mode,
    unsigned char createManifolds) {
  if (!pb) KYR_INVALID_DATA();
  KyrOrxJournalList journal(GetSoftwareConfiguration());
  KyrBody* body = CreateExtractBodyMain(pb, cells, orientations, mode, journal);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(pb);
  // One entry for the one input body; both lists have to grow together if an input is added.
  KyrRawCollint modes;
  modes.Append(1);
  KyrPersistentBody* result =
      CreatePersistentBodyFromJournal(body, inputs, modes, &journal, true, false, true);
  if (createManifolds && result)
    CreateManifolds(result, nullptr, nullptr, nullptr, nullptr, &inputs, nullptr, nullptr, false,
                    false, nullptr, nullptr, nullptr, false, nullptr, false);
  return result;
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrCell& cells, KyrRawCollint* orientations,
    unsigned char createManifolds) {
  // Mode 2 carries the rule of the older path below into the common one: a cell that was itself
  // extracted is not a parent.
  if (LevelOf(GetSoftwareConfiguration(), "ExtractMain") >=
      KyrOrxVersionLevel_GMTessform_Ember_FD03)
    return CreateExtractPersistentBodyMain(pb, cells, orientations, 2, createManifolds);

  // Older configurations: the journal compares the cells to report of the source and of the
  // packed body; a created edge or vertex comes from the faces or edges along it in the source
  // that were not extracted. A platform error gives no result.
  if (!pb) KYR_INVALID_DATA();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrPersistentBody* result = nullptr;
  try {
    KyrPersistentUtilities utilities(GetFactory(), configuration);
    // The caller's orientations, null included, go to the packing as they are. Without a body
    // nothing is reported and the result stays null.
    KyrBody* body = utilities.CreateBodyFromCellPack(cells, orientations);
    if (body) {
      KyrListPtrKyrCell in;
      pb->GetExpectedCellsForReporting(context, in);
      KyrListPtrKyrCell out;
      KyrVqTools::GetExpectedCellsForReporting(body, out, 0, 0);
      KyrListPtrKyrCell created;
      // Suppose the source reports F1, F2, L1 and L2, and packing F1 gives a body that reports F1,
      // L1 and E, the edge F1 shared with F2. Then E is created, while F2 and L2 are deleted.
      for (KyrCell* cell : out)
        if (!in.Locate(cell)) created.Append(cell);
      KyrOrxJournalList journal(configuration);
      for (KyrCell* cell : in)
        if (!out.Locate(cell)) {
          KyrListPtrKyrIOrxObject one;
          one.Append(cell);
          journal.ReportDeletion(one);
        }
      // From here on `in` holds the possible parents, not the cells to report of the source. This
      // must come after both comparisons: removed earlier, an extracted face would look newly
      // created, and an extracted cell that the new body does not report would miss its deletion.
      for (KyrCell* cell : cells)
        while (in.RemoveValue(cell)) {
        }
      KyrBody* source = GetBodyFromPersistentBody(pb);
      for (KyrCell* cell : created) {
        if (!cell) KYR_INVALID_DATA();
        KyrListPtrKyrCell neighbours;
        // Neighbours are looked up in the source body, where the cells that were not extracted are
        // still attached. A created cell that is neither vertex nor edge has no neighbours and is
        // reported with an empty parent list.
        if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
          KyrListPtrKyrEdge edges;
          KyrGMTessformUtilities::GetAdjacentEdges(configuration, vertex, source, edges);
          for (KyrEdge* edge : edges) neighbours.Append(edge);
        } else if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
          KyrListPtrKyrEdge one;
          one.Append(edge);
          KyrListPtrKyrFace faces;
          KyrGMTessformUtilities::GetAdjacentFaces(configuration, one, source, faces);
          for (KyrFace* face : faces) neighbours.Append(face);
        }
        KyrListPtrKyrIOrxObject parents;
        // In the example above, E has the neighbours F1 and F2. F1 was taken out of `in` as an
        // extracted cell, so E is created from F2 alone.
        for (KyrCell* neighbour : neighbours)
          if (in.Locate(neighbour)) parents.Append(neighbour);
        journal.ReportCreation(parents, cell);
      }
      KyrListPtrKyrPersistentBody inputs;
      inputs.Append(pb);
      KyrRawCollint modes;
      modes.Append(1);
      result = CreatePersistentBodyFromJournal(body, inputs, modes, &journal, true, false, true);
      if (createManifolds && result) CreateManifolds(result, nullptr, nullptr);
    }
  } catch (KyrError& error) {
    // An error before the assignment of `result` leaves it null. One raised later, while the
    // manifolds are created, leaves the persistent body already made, and that is what is
    // returned.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  return result;
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentEdge& edges) {
  KyrListPtrKyrCell pack;
  KyrListPtrKyrPersistentCell persistent;
  for (KyrPersistentEdge* edge : edges) persistent.Append(edge);
  // The persistent edges are replaced by the cells that represent them in the source, so that the
  // extraction by cells can do the rest. Since these are not faces, ShellOrientations gives none
  // for them.
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(GetThreadContext(), persistent, pb,
                                                             pack);
  return CreateExtractPersistentBody(pb, pack, nullptr, 0);
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, int mode,
    unsigned char createManifolds) {
  KyrListPtrKyrFace represented;
  // Only the faces that represent the persistent faces in the source go into the pack. The
  // configuration level is not tested here, so callers that need the older behaviour must branch
  // before this call.
  GetListOfPersistentFacesRepresentation(pb, faces, false, false, represented);
  KyrListPtrKyrCell pack;
  for (KyrFace* face : represented) pack.Append(face);
  return CreateExtractPersistentBodyMain(pb, pack, nullptr, mode, createManifolds);
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, unsigned char reportEdgeCreations,
    unsigned char createManifolds) {
  // The conditional yields an int, which selects the overload taking a mode. Passing the unsigned
  // char itself would select this same overload again and recurse without end. A true flag becomes
  // mode 1, so extracted faces do count as parents of the created edges.
  if (LevelOf(GetSoftwareConfiguration(), "ExtractMain") >=
      KyrOrxVersionLevel_GMTessform_Ember_FD03)
    return CreateExtractPersistentBody(pb, faces, reportEdgeCreations ? 1 : 0, createManifolds);

  // Older configurations: the persistent body extracts the faces and their modified faces
  // itself; each cell to report gets a persistent cell there, and a new edge between two source
  // faces is created from their persistent cells.
  if (!pb) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrListPtrKyrPersistentCell extracted = WithModifiedFaces(faces);
  KyrPersistentBody* result = pb->CreatePersistentExtractBody(context, extracted, true, true);
  // The second journal exists only while a data output is open. It records the same creations in
  // terms of cells, for the dump further down, and has no effect on the result.
  std::unique_ptr<KyrOrxJournalList> debug;
  if (TFOFileGetOutput(this, KyrtfoFileData))
    debug = std::make_unique<KyrOrxJournalList>(GetSoftwareConfiguration());
  if (result) {
    KyrListPtrKyrCell expected;
    result->GetExpectedCellsForReporting(context, expected);
    for (KyrCell* cell : expected) {
      if (!cell) continue;
      // This has to come before the tests that skip the rest of the loop: each non-null cell to
      // report needs its persistent cell, whether or not a creation is reported for it. The
      // returned persistent cell then serves as the child of the creation.
      KyrPersistentCell* added = result->AddKyrCell(context, cell, 1, nullptr, true, nullptr);
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      if (!edge || !persistentCellsJournal_ || !reportEdgeCreations) continue;
      KyrListPtrKyrFace bounded;
      pb->GetBnddFaces(context, edge, bounded);
      // Only an edge with exactly two bounding faces in the source is reported as created. A
      // border edge with one face, or an edge where three faces meet, gets its persistent cell but
      // no creation.
      if (bounded.Size() != 2) continue;
      KyrListPtrKyrCell pair;
      for (KyrFace* face : bounded) pair.Append(face);
      KyrListPtrKyrPersistentCell parents;
      KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
          context, &GetPersistentCellFactory(), pair, pb, parents);
      persistentCellsJournal_->ReportCreation(parents, added, nullptr);
      if (debug) {
        KyrListPtrKyrIOrxObject from;
        for (KyrFace* face : bounded) from.Append(face);
        debug->ReportCreation(from, cell);
      }
    }
    AddToCreatedPersistentBodiesList(result);
  }
  if (debug && result) {
    KyrBody* sourceBody = GetBodyFromPersistentBody(pb);
    KyrBody* resultBody = GetBodyFromPersistentBody(result);
    if (!sourceBody || !resultBody) KYR_INVALID_DATA();
    debug->Tass();
    KyrOrxOutput& out = *TFOFileGetOutput(this, KyrtfoFileData);
    out << "Infra " << static_cast<const void*>(this) << "\n"
        << KyrPersistentCellTools::TagOf(sourceBody) << "->"
        << KyrPersistentCellTools::TagOf(resultBody) << "\n";
    debug->Dump(out);
    out << "\n\n";
  }
  if (createManifolds && result) CreateManifolds(result, nullptr, nullptr);
  return result;
}

// The persistent faces followed by the faces modified from them, each once, as persistent
// cells.
KyrListPtrKyrPersistentCell KyrPersistentCellInfra::WithModifiedFaces(
    const KyrListPtrKyrPersistentFace& faces) {
  // Works on a copy, so the caller's list stays as it was. Duplicates are removed after the append
  // because a modified face may also be among the given ones.
  KyrListPtrKyrPersistentFace all = faces;
  KyrListPtrKyrPersistentFace modified;
  GetModifiedPersistentFaces(faces, modified);
  all.Append(modified);
  all.RemoveDuplicates();
  KyrListPtrKyrPersistentCell cells;
  for (KyrPersistentFace* face : all) cells.Append(face);
  return cells;
}

KyrPersistentBody*
KyrPersistentCellInfra::CreateExtractPersistentBodyWithUserPersistentEdgesOnBothBodies(
    KyrPersistentBody* pb, KyrListPtrKyrCell& cells, CreateUserPEdgesMode mode,
    KyrListPtrKyrPersistentEdge& out, unsigned char createManifolds) {
  // Cleared before the mode is tested, so that with no edges asked for the caller gets an empty
  // list and not its earlier content.
  out.RemoveAll();
  if (mode != CreateUserPEdgesMode_None) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cells, faces);
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetEdges(cells, edges);
    KyrListPtrKyrEdge borders, inner;
    KyrGMTessformUtilities::GetBorders(faces, borders, &inner, 0, nullptr);
    KyrListPtrKyrEdge selected = borders;
    if (mode == CreateUserPEdgesMode_BordersAndInner)
      for (KyrEdge* edge : inner) selected.Append(edge);
    // Adds the edges of the cells that are neither border nor inner to the faces, such as loose
    // wire edges. For two faces sharing edge E plus a loose edge W, W is selected in both cases,
    // but E only when inner edges are asked for.
    for (KyrEdge* edge : edges) {
      if (!edge) KYR_INVALID_DATA();
      if (!borders.Locate(edge) && !inner.Locate(edge)) selected.Append(edge);
    }
    for (KyrEdge* edge : selected) {
      // The user persistent edges are made on the source persistent body before the extraction
      // runs, so they already exist when the output persistent body is made from it.
      KyrPersistentEdge* persistent = CreateUserPersistentEdge(pb, edge);
      if (!persistent) KYR_INVALID_DATA();
      out.Append(persistent);
    }
  }
  return CreateExtractPersistentBodyMain(pb, cells, nullptr, 0, createManifolds);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentExtractBodyFromCommonDomain(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, unsigned char reportCells) {
  // The literal 0 in the third place is an int and selects the overload with a mode, so this
  // branch extracts with the minimal journal and without manifolds.
  if (LevelOf(GetSoftwareConfiguration(), "CreatePersistentExtractBodyFromCommonDomain") >=
      KyrOrxVersionLevel_AllOperators_NewPersistentCells)
    return CreateExtractPersistentBody(pb, faces, 0, 0);

  // Older configurations: the persistent body extracts the common domain of the faces and their
  // modified faces itself. When cells are reported, each cell to report of the result copies
  // the views of its persistent cells in the source, or gets a new persistent cell; a new edge
  // left with one source face outside the given faces is created from that face's persistent
  // cell.
  if (!pb) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrListPtrKyrPersistentCell extracted = WithModifiedFaces(faces);
  KyrPersistentBody* result =
      pb->CreatePersistentExtractBodyFromCommonDomain(context, extracted, true, true);
  if (!result) return nullptr;
  if (reportCells) {
    KyrPersistentCellFactory& factory = GetPersistentCellFactory();
    KyrListPtrKyrCell expected;
    result->GetExpectedCellsForReporting(context, expected);
    for (KyrCell* cell : expected) {
      if (!cell) continue;
      KyrListPtrKyrPersistentCell persistent;
      KyrPersistentCell::GetPersistentCellListFromKyrCell(&factory, cell, persistent);
      // The loop below calls through each entry, so nulls must go, and each persistent cell should
      // set its view in the result only once.
      persistent.RemoveNulls();
      persistent.RemoveDuplicates();
      if (persistent.Size() > 0) {
        for (int i = persistent.Size(); i >= 1; --i) {
          KyrListPtrKyrCell representation;
          KyrRawCollint orientations, types;
          persistent[i]->GetRepresentationInContainer(context, pb, representation, &orientations, 0,
                                                      &types);
          // Orientation and type are read at the cell's position in the source view, with 1 and no
          // type as defaults. For position 2 with orientations 1, -1 and a single type, the
          // orientation is -1 and the type pointer stays null. `typeValue` is declared outside the
          // branch because `type` may point to it until the call below.
          const int position = representation.Locate(cell);
          int orientation = 1;
          int typeValue = 0;
          const int* type = nullptr;
          if (position > 0) {
            if (position <= orientations.Size()) orientation = orientations[position];
            if (position <= types.Size()) {
              typeValue = types[position];
              type = &typeValue;
            }
          }
          persistent[i]->SetRepresentationInContainer(context, result, cell, orientation, type, 1);
        }
        // A cell that already has persistent cells is finished here: it gets no new one and no
        // creation is reported for it.
        continue;
      }
      KyrPersistentCell* added = result->AddKyrCell(context, cell, 1, nullptr, true, nullptr);
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      if (!edge || !persistentCellsJournal_) continue;
      KyrListPtrKyrFace bounded;
      pb->GetBnddFaces(context, edge, bounded);
      KyrListPtrKyrFace outside;
      for (KyrFace* face : bounded) {
        KyrListPtrKyrPersistentCell of;
        KyrPersistentCell::GetPersistentCellListFromKyrCell(&factory, face, of);
        bool given = false;
        // The inner `face` is a persistent face and hides the source face of the outer loop; the
        // one appended to `outside` is the source face. It counts as given as soon as one of its
        // persistent cells is in the caller's list. Faces modified from those are not looked at
        // here.
        for (KyrPersistentCell* p : of)
          if (auto* face = dynamic_cast<KyrPersistentFace*>(p); face && faces.Locate(face))
            given = true;
        if (!given) outside.Append(face);
      }
      // For an edge between the given F1 and another face F2, `outside` holds F2 alone and the
      // creation is reported from it. With both faces given, or both outside, there is no single
      // origin and nothing is reported.
      if (outside.Size() != 1) continue;
      KyrListPtrKyrPersistentCell parents;
      KyrPersistentCell::GetPersistentCellListFromKyrCell(&factory, outside[1], parents);
      // A source face with several persistent cells leaves the parent ambiguous, and one with none
      // leaves it unknown. In both cases the new persistent cell stays in the result without a
      // creation in the journal.
      if (parents.Size() == 1) persistentCellsJournal_->ReportCreation(parents, added, nullptr);
    }
  }
  AddToCreatedPersistentBodiesList(result);
  return result;
}
