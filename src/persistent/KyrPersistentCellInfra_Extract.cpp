// Extraction: a body made of some cells of a persistent body, the modeler journal from the
// persistent body to it, and the output persistent body made from that journal so that the
// cells kept keep their persistent cells and the new cells get persistent cells with parents.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
constexpr int kCreation = 21;

int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// The orientations of the faces of `cells` in their shells of `body`; false at the first cell
// that is no face or whose shell cannot be told.
bool ShellOrientations(KyrBody* body, const KyrListPtrKyrCell& cells, KyrRawCollint& out) {
  out.RemoveAll();
  for (KyrCell* cell : cells) {
    if (!cell) KYR_INVALID_DATA();
    if (!dynamic_cast<KyrFace*>(cell)) return false;
    short orientation = 0;
    try {
      if (!KyrTopTools::GetShell(body, cell, &orientation)) return false;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      return false;
    }
    out.Append(orientation);
  }
  return true;
}
}  // namespace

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
  if (orientations && orientations->Size() == cells.Size()) {
    used = *orientations;
    oriented = true;
  } else if (LevelOf(configuration, "CreateExtractBodyMain") <
             KyrOrxVersionLevel_AllOperators_NewPersistentCells) {
    KYR_NOT_YET_BUILT(
        "KyrPersistentCellInfra::CreateExtractBodyMain (orientations from the views, older "
        "configurations)");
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
    if (!body && cells.Size() > 0) {
      KyrRawCollint again;
      if (ShellOrientations(source, cells, again)) body = utilities.CreateBodyFromCellPack(cells, &again);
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
  const KyrCellHashTable* expected = pb->GetExpectedCellsForReporting_NoDeleteHashTable(context);
  KyrBody* source = GetBodyFromPersistentBody(pb);
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) KYR_INVALID_DATA();
    if (item->GetType() != kCreation || item->GetLastObjs().Size() != 1) continue;
    auto* cell = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
    KyrListPtrKyrIOrxObject parents;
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
  if (LevelOf(GetSoftwareConfiguration(), "ExtractMain") >= KyrOrxVersionLevel_GMTessform_Ember_FD03)
    return CreateExtractPersistentBodyMain(pb, cells, orientations, 2, createManifolds);
  KYR_NOT_YET_BUILT(
      "KyrPersistentCellInfra::CreateExtractPersistentBody (older configurations)");
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentEdge& edges) {
  KyrListPtrKyrCell pack;
  KyrListPtrKyrPersistentCell persistent;
  for (KyrPersistentEdge* edge : edges) persistent.Append(edge);
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(GetThreadContext(), persistent, pb,
                                                            pack);
  return CreateExtractPersistentBody(pb, pack, nullptr, 0);
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, int mode,
    unsigned char createManifolds) {
  KyrListPtrKyrFace represented;
  GetListOfPersistentFacesRepresentation(pb, faces, false, false, represented);
  KyrListPtrKyrCell pack;
  for (KyrFace* face : represented) pack.Append(face);
  return CreateExtractPersistentBodyMain(pb, pack, nullptr, mode, createManifolds);
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBody(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, unsigned char reportEdgeCreations,
    unsigned char createManifolds) {
  if (LevelOf(GetSoftwareConfiguration(), "ExtractMain") >= KyrOrxVersionLevel_GMTessform_Ember_FD03)
    return CreateExtractPersistentBody(pb, faces, reportEdgeCreations ? 1 : 0, createManifolds);
  KYR_NOT_YET_BUILT(
      "KyrPersistentCellInfra::CreateExtractPersistentBody (persistent faces, older "
      "configurations)");
}

KyrPersistentBody* KyrPersistentCellInfra::CreateExtractPersistentBodyWithUserPersistentEdgesOnBothBodies(
    KyrPersistentBody* pb, KyrListPtrKyrCell& cells, CreateUserPEdgesMode mode,
    KyrListPtrKyrPersistentEdge& out, unsigned char createManifolds) {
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
    for (KyrEdge* edge : edges) {
      if (!edge) KYR_INVALID_DATA();
      if (!borders.Locate(edge) && !inner.Locate(edge)) selected.Append(edge);
    }
    for (KyrEdge* edge : selected) {
      KyrPersistentEdge* persistent = CreateUserPersistentEdge(pb, edge);
      if (!persistent) KYR_INVALID_DATA();
      out.Append(persistent);
    }
  }
  return CreateExtractPersistentBodyMain(pb, cells, nullptr, 0, createManifolds);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentExtractBodyFromCommonDomain(
    KyrPersistentBody* pb, KyrListPtrKyrPersistentFace& faces, unsigned char) {
  if (LevelOf(GetSoftwareConfiguration(), "CreatePersistentExtractBodyFromCommonDomain") >=
      KyrOrxVersionLevel_AllOperators_NewPersistentCells)
    return CreateExtractPersistentBody(pb, faces, 0, 0);
  KYR_NOT_YET_BUILT(
      "KyrPersistentCellInfra::CreatePersistentExtractBodyFromCommonDomain (older "
      "configurations)");
}
