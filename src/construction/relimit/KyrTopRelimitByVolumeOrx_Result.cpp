// The result of every run of the relimitation by a volume: a fresh journal that starts with the
// first run's items, a fresh result body filled by the builder of each part, then the journal
// correction, the face order and the completion of the result.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrOrxHashTable.h"
#include "KyrVqLinkType.h"
#include "KyrTopDomainGraph.h"
#include "KyrOrxJournalItem.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTopRelimitByVolumeOrxShared::PublicOf;

}  // namespace

// Runs once per run and replaces what the previous run left: first the old result and journal are
// disposed of, then the builders of the parts that exist add to one shared _Result and _Journal.
// The correction, the face order and the completion read both, so they have to follow the last
// builder.
void KyrTopRelimitByVolumeOrx::BuildResultOfRun() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  // A result that was already taken stays in the factory; one that nobody took is removed before
  // the pointer is overwritten, since no member would refer to it afterwards.
  if (_Result && !_ResultTaken) RemoveFromFactory(_Result);
  _Result = nullptr;
  _ResultTaken = false;

  KyrSoftwareConfiguration* configuration = Configuration();
  KyrTopData& data = GetTopData();
  if (_Journal) {
    if (IsSelfReportingActivated()) {
      // The journal service made the previous journal: a new one replaces it.
      KyrOrxJournalList* fresh = nullptr;
      // The data is detached before the delete, so that it never holds a pointer to a freed
      // journal while the new one is being made.
      data.SetJournal(nullptr);
      delete _Journal;
      CreateAndManageLifeCycleOfJournal(configuration, fresh);
      data.SetJournal(fresh);
      _Journal = fresh;
    } else {
      // RunOperator may have handed this same journal to the data at the end of the previous run.
      // Another journal found there is left alone.
      if (data.GetJournal() == _Journal) data.SetJournal(nullptr);
      delete _Journal;
      _Journal = nullptr;
    }
  } else if (IsSelfReportingActivated()) {
    // On a first run with self-reporting the journal already held by the data is used as it is, so
    // the run writes straight into it.
    _Journal = data.GetJournal();
  }
  if (!IsSelfReportingActivated()) _Journal = new KyrOrxJournalList(configuration);
  // A duplicate is inserted, which keeps _FirstRunJournal intact for the next run that starts from
  // it.
  if (_FirstRunJournal) _Journal->InsertJournal(_FirstRunJournal->Duplicate());

  KyrBody* made = factory->CreateBody(1, "");
  _Result = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!_Result) KyrSubdBlockThrowInternalError();

  if (_Part3D) BuildFromVolumesAndShells();
  if (_PartShells) BuildFromShells();
  if (_PartWires) BuildFromWires();
  if (_PartVertices) BuildFromVertices();

  // Without a configuration the level counts as 0. The level decides who journals the bounding
  // edges: below the migration level BuildShellsFromKeptFaces does it, from that level on it
  // returns early and CorrectOutputs is called here instead.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  if (level >= KyrOrxVersionLevel_RelimitByVolume_MigrateJournal && (_Part3D || _PartShells)) {
    if (!_Journal || !_Result || !_BodyToRelimit || !_SolidBody) KyrSubdBlockThrowInternalError();
    KyrTopJournalTools tools(_Journal, PublicOf(_Result), nullptr);
    // The relimited body is declared as a copied input and the solid as one that is not copied.
    // The journal check in RunOperator declares the same two roles, so a change here must be made
    // there too.
    tools.AddInputCopyBody(PublicOf(_BodyToRelimit));
    tools.AddInputNoCopyBody(PublicOf(_SolidBody));
    tools.CorrectOutputs(_JournalMode == 1, 1, 0, 0, 0, 1, 1, 0, 0);
  }
  if (level >= KyrOrxVersionLevel_RelByVol_FaceOrder && (_Part3D || _PartShells)) {
    KyrFaceOrder* order = new KyrFaceOrder(
        level < KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans ? nullptr : configuration);
    try {
      if (_Part3D) order->AddInputBody(PublicOf(_Part3D));
      int lumps = 0, shells = 0, wires = 0, vertices = 0;
      // The solid becomes an input of the face order only when the 3D part holds at least one
      // lump. A 3D part made of shells alone, with lumps equal to 0, leaves it out.
      if (_Part3D) _Part3D->CountDomainsPerType(lumps, shells, wires, vertices);
      if (lumps > 0) order->AddInputBody(PublicOf(_SolidBody));
      if (_PartShells) order->AddInputBody(PublicOf(_PartShells));
      order->SetJournal(_Journal);
      order->SetOutputBody(PublicOf(_Result));
      order->Run();
    } catch (KyrError& error) {
      delete order;
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
    delete order;
  }
  // The completion comes last because the steps above still work on the body and on the journal
  // that it receives.
  try {
    KyrTopData completion(configuration, _Journal);
    _Result->Completed(1, kClassName, &completion);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

// Tells whether the result, as filled so far, already holds the skin, judged by its first face
// alone: a skin is taken as entirely in or entirely out. An empty skin or one whose first face is
// not live gives false. The answer depends on the moment of the call, so AddKeptVolumes must have
// run before.
bool KyrTopRelimitByVolumeOrx::InKeptVolume(KyrSubdIntersectionSkin* skin) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() == 0 || !KyrSubdOccurence::IsLive(faces[0])) return false;
  KyrVqCell* face = faces[0]->GetClass();
  if (!face || !_Result) return false;
  KyrListPtrKyrCell resultFaces;
  _Result->GetAllCells(resultFaces, 2);
  return resultFaces.Locate(static_cast<KyrCell*>(face->GetInterface())) != 0;
}

// Works in a fixed order: whole volumes first, then the skins that cut the part, then the pieces
// of the solid's boundary, and last the shells made from the collected faces. The later steps ask
// InKeptVolume what the first one brought, so moving AddKeptVolumes down would add faces twice.
void KyrTopRelimitByVolumeOrx::BuildFromVolumesAndShells() {
  if (!GetFactory() || !_Journal || !_RelimitedMultiVolume || !_Result)
    KyrSubdBlockThrowInternalError();
  const int s = _SelectionType;
  AddKeptVolumes();
  KyrListPtrKyrCell kept;
  try {
    if (KyrSubdOccurence::IsLive(_RelimitedMultiVolume)) {
      KyrSubdArrayVqShellP& shells = _RelimitedMultiVolume->GetShells();
      // Gathers the shells that bound each volume, followed by the shells the multi-volume holds
      // directly, so that one loop can treat both. A volume without a model volume adds nothing,
      // while a null volume or shell stops the run.
      std::vector<KyrVqShell*> all;
      for (int v = 0; v < _RelimitedMultiVolume->GetVolumes().GetCount(); ++v) {
        KyrSubdVolume* volume = _RelimitedMultiVolume->GetVolumes()[v];
        if (!volume) KyrSubdBlockThrowInternalError();
        KyrListPtrKyrDomain domains;
        if (KyrVqVolume* model = volume->GetVqVolume()) model->GetAllDomains(2, 3, domains);
        for (int d = 1; d <= domains.Size(); ++d) {
          auto* shell =
              dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(domains[d]));
          if (!shell) KyrSubdBlockThrowInternalError();
          all.push_back(shell);
        }
      }
      for (int i = 0; i < shells.GetCount(); ++i) all.push_back(shells[i]);
      for (KyrVqShell* shell : all) {
        if (!shell) KyrSubdBlockThrowInternalError();
        KyrSubdCompositeShell* composite = shell->GetComposite();
        // A shell without a composite has no component skins to decide on, so nothing is kept or
        // reported for it here.
        if (!composite) continue;
        KyrSubdArrayComponentShellP& components = composite->GetComponents();
        for (int c = 0; c < components.GetCount(); ++c) {
          KyrSubdComponentShell* component = components[c];
          if (!component) KyrSubdBlockThrowInternalError();
          KyrSubdIntersectionSkin* skin = component->GetSkin();
          if (!KyrSubdOccurence::IsLive(skin)) continue;
          const int decision =
              IsKept(skin->GetPosition(), s, true) ? KyrSubdPositionKeep : KyrSubdPositionRemove;
          // A skin to keep that came in with a kept volume needs no shell of its own. The test is
          // limited to kept skins: a removed one still goes on, because its deletion has to be
          // journalled.
          if (decision == KyrSubdPositionKeep && InKeptVolume(skin)) continue;
          KeepOrRemoveSkin(skin, decision, kept, nullptr);
        }
      }
    }
    // The pieces of the solid's boundary.
    bool close = true;
    // Bits 1 and 2 of the selection stand for the inner and outer volumes, bit 4 asks for pieces
    // of the solid's boundary. Traced through the tests below: 4 takes the in, out and other
    // skins, 5 takes only the out skins, 6 only the in skins, and 7 none. Without bit 4 nothing is
    // taken, whatever the other bits are.
    int first = KyrSubdPositionKeep;
    auto count = [](KyrSubdArrayVolumeP* volumes) { return volumes ? volumes->GetCount() : 0; };
    if (!(s & 4)) {
      close = false;
      first = KyrSubdPositionRemove;
    } else if ((s & 9) == 1 && count(_InnerVolumes) > 0 && (s & 2) && count(_OuterVolumes) > 0) {
      close = false;
      first = KyrSubdPositionRemove;
    } else {
      first = (s & 1) ? KyrSubdPositionRemove : KyrSubdPositionKeep;
    }
    // A null array means that there are no skins of that sort, but a null entry inside an array is
    // an error. Skins already present through a kept volume are passed over, as in the loop above.
    auto keepAll = [&](KyrSubdArrayIntersectionSkinP* skins) {
      if (!skins) return;
      for (int i = 0; i < skins->GetCount(); ++i) {
        if (!(*skins)[i]) KyrSubdBlockThrowInternalError();
        if (InKeptVolume((*skins)[i])) continue;
        KeepOrRemoveSkin((*skins)[i], KyrSubdPositionKeep, kept, nullptr);
      }
    };
    if (first == KyrSubdPositionKeep) keepAll(_SolidSkinsIn);
    if (close && !(s & 2)) keepAll(_SolidSkinsOut);
    if (close && !(s & 1) && !(s & 2)) keepAll(_SolidSkinsOther);
    BuildShellsFromKeptFaces(kept, _Part3D);
    if (_BoundaryWanted) AddBoundaryCells();
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

// Puts the selected volumes into the result as whole cells. It has to run while the result holds
// no other volume, since the repair loop at the end goes through all volumes of the body.
void KyrTopRelimitByVolumeOrx::AddKeptVolumes() {
  if (!_Journal || !_Result || !_Part3D) KyrSubdBlockThrowInternalError();
  const int s = _SelectionType;
  auto count = [](KyrSubdArrayVolumeP* volumes) { return volumes ? volumes->GetCount() : 0; };
  // Only the selected sides count: with selection 1, two inner and three outer volumes give 2. A
  // count of 0 is a normal case and returns before any domain is created.
  const int n = ((s & 1) ? count(_InnerVolumes) : 0) + ((s & 2) ? count(_OuterVolumes) : 0);
  if (n < 1) return;
  KyrListPtrKyrCell cells;
  auto add = [&](KyrSubdArrayVolumeP* volumes) {
    for (int i = 0; i < count(volumes); ++i) {
      KyrSubdVolume* volume = (*volumes)[i];
      if (!KyrSubdOccurence::IsLive(volume) || !volume->GetVqVolume())
        KyrSubdBlockThrowInternalError();
      cells.Append(static_cast<KyrCell*>(volume->GetVqVolume()->GetInterface()));
    }
  };
  if (s & 1) add(_InnerVolumes);
  if (s & 2) add(_OuterVolumes);
  if (cells.Size() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBooleanOperators::CreateDomainsFromCells(Configuration(), PublicOf(_Result), cells);
  // The links are repaired only now because the volumes and their shells have to be in the body
  // before the iterator can reach them.
  KyrVqBodyIterator it(_Result);
  while (KyrVqVolume* volume = it.NextVolume()) {
    KyrListPtrKyrDomain shells;
    volume->GetAllDomains(2, 3, shells);
    for (int i = 1; i <= shells.Size(); ++i) {
      if (auto* shell =
              dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(shells[i])))
        shell->RepairUpwardLinksOfFaces(0, 1);
    }
  }
}

// Applies one decision to a whole skin. Removal only writes to the journal and leaves the result
// and the kept list untouched; keeping adds a shell to the result and the faces to the list. Any
// other decision is an internal error.
void KyrTopRelimitByVolumeOrx::KeepOrRemoveSkin(KyrSubdIntersectionSkin* skin, int decision,
                                                KyrListPtrKyrCell& kept,
                                                KyrOrxHashTable* faceTable) {
  if (!skin || !_Journal || !_Result) KyrSubdBlockThrowInternalError();
  if (decision != KyrSubdPositionKeep && decision != KyrSubdPositionRemove)
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  auto modelFace = [](KyrSubdBoundingFace* face) {
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = face->GetClass();
    if (!model) KyrSubdBlockThrowInternalError();
    return model;
  };
  if (decision == KyrSubdPositionRemove) {
    // The list grows face by face and each state of it is reported: n faces give n items.
    KyrListPtrKyrIOrxObject removed;
    for (int i = 0; i < faces.GetCount(); ++i) {
      removed.Append(modelFace(faces[i])->GetInterface());
      _Journal->ReportDeletion(removed);
    }
    return;
  }
  // This shell is provisional. BuildShellsFromKeptFaces later makes shells from all the kept faces
  // together and drops the surfacic shells that are not among them, so no pointer to this one
  // should be held beyond that call.
  KyrVqShell* shell = _Result->CreateShellInContainer(3);
  skin->LinkFacesToShell(shell, KyrSubdBooleanTrue);
  _Result->AddDomainImpl(shell, 3);
  for (int i = 0; i < faces.GetCount(); ++i)
    kept.Append(static_cast<KyrCell*>(modelFace(faces[i])->GetInterface()));
  // BuildFromVolumesAndShells passes no table, so its calls end here even when the boundary is
  // wanted.
  if (!_BoundaryWanted || !faceTable) return;
  // The edges of the kept faces and their vertices go into the face table, so that the
  // boundary cells that bound a kept face are not added again.
  KyrListPtrKyrCell edges;
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrListPtrKyrCell ofFace;
    modelFace(faces[i])->GetAllCells(ofFace, 1);
    for (int e = 1; e <= ofFace.Size(); ++e) edges.Append(ofFace[e]);
  }
  // Edges are counted with repeats: one shared by two kept faces is in the list twice. A total
  // below two, or an edge without both vertices, is treated as an internal error.
  if (edges.Size() < 2) KyrSubdBlockThrowInternalError();
  for (int e = 1; e <= edges.Size(); ++e) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[e]);
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    // The table receives the implementation objects, not their interfaces, so a lookup has to use
    // the same kind of pointer.
    faceTable->Insert(edge);
    faceTable->Insert(start);
    faceTable->Insert(end);
  }
}

// Turns the loose kept faces into final shells and gives them the orientation they had in the
// given part. An empty kept list is allowed: no shell is made, yet at older levels the journal
// step still runs and reports all free edges of the part as deleted.
void KyrTopRelimitByVolumeOrx::BuildShellsFromKeptFaces(KyrListPtrKyrCell& kept, KyrVqBody* part) {
  if (!_Journal || !_Result || !part) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrDomain made;
  if (kept.Size() > 0) {
    KyrRawCollint orientations;
    orientations.Append(1);
    KyrTopData data(Configuration(), _Journal);
    KyrTopToolsCreateDomains* tool = nullptr;
    try {
      tool = KyrCreateTopCreateDomains(PublicOf(_Result), kept, orientations, &made, data);
      if (!tool) KyrSubdBlockThrowInternalError();
      tool->Run();
      KyrVqBodyIterator it(_Result);
      it.GoToEnd();
      // The shells to drop are collected first and removed after the loop, so that the iterator
      // does not walk a body that is changing under it.
      std::vector<KyrVqShell*> dropped;
      while (KyrVqShell* shell = it.PreviousSurfacicShell()) {
        if (made.Locate(static_cast<KyrDomain*>(shell->GetInterface())) == 0)
          dropped.push_back(shell);
      }
      for (KyrVqShell* shell : dropped) _Result->RemoveDomainImpl(shell, 1);
      // The votes below read the upward links of the origin faces, which must lead into this part,
      // so its inverse cache is prepared beforehand.
      if (part->GetUpwardLinksBody() != part) part->EnsureInverseCache(part, kClassName, 0);
      // Each made shell takes the side most of its faces had in the part they came from: a
      // face traced back to one face of one shell votes for or against the shell's side, a
      // face with no origin votes for it, and a tie keeps the shell as it was built.
      for (int m = 1; m <= made.Size(); ++m) {
        auto* shell =
            dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(made[m]));
        if (!shell) KyrSubdBlockThrowInternalError();
        int vote = 0;
        for (int f = 1; f <= shell->GetNbFaces(); ++f) {
          short orientation = 0;
          KyrVqCell* face = shell->GetCellImpl(f, &orientation);
          if (!face) KyrSubdBlockThrowInternalError();
          KyrListPtrKyrIOrxObject firsts;
          _Journal->FindFirsts(face->GetInterface(), firsts);
          if (firsts.Size() == 0) {
            ++vote;
            continue;
          }
          // With several origins no single side can be read. The face then abstains, which is
          // accepted only when the journal mode is not 0.
          if (firsts.Size() > 1) {
            if (_JournalMode == 0) KyrSubdBlockThrowInternalError();
            continue;
          }
          KyrVqFace* origin = KyrOrxTopologyImpl::GetImplementVqFace(firsts[1]);
          // The comparison needs one unambiguous side: the origin must lie in exactly one shell,
          // and both orientations must be usable as 1 or -1. Sides -1 and -1 agree and add 1;
          // sides 1 and -1 differ and subtract 1.
          if (!origin || origin->GetNumberOfUpwardLinks(2) != 1 || orientation == 2)
            KyrSubdBlockThrowInternalError();
          KyrVqTopology* upper = nullptr;
          KyrVqLinkType link{};
          origin->GetUpwardLink(0, upper, link);
          const short side = link.GetOrientation();
          if (side != 1 && side != -1) KyrSubdBlockThrowInternalError();
          vote += side == orientation ? 1 : -1;
        }
        // For five faces with two votes for and three against, the sum is -1 and the shell is
        // inverted.
        if (vote < 0) shell->Invert();
      }
    } catch (KyrError& error) {
      delete tool;
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
    delete tool;
  }
  KyrSoftwareConfiguration* configuration = Configuration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  if (level >= KyrOrxVersionLevel_RelimitByVolume_MigrateJournal) return;
  // Older levels journal the bounding edges here: the part's free edges that no made shell
  // bounds any more are deleted (their earlier deletions made inactive), the made shells' new
  // free edges are created.
  KyrListPtrKyrCell before;
  KyrTopDomainBoundingCells(PublicOf(part), before, 1, nullptr);
  KyrListPtrKyrCell after;
  for (int m = 1; m <= made.Size(); ++m)
    KyrTopDomainBoundingCells(PublicOf(_Result), after, 1, made[m]);
  KyrListPtrKyrIOrxObject deleted;
  // Suppose the part's free edges are a, b, c and the made shells' are b, d. Items of type 26 are
  // switched off for a, b and c, then a and c are reported deleted and d created; b gets no new
  // item.
  for (int i = 1; i <= before.Size(); ++i) {
    KyrCell* edge = before[i];
    std::vector<KyrOrxJournalItem*> items;
    _Journal->SearchReportsAbout(edge, &items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 26) item->SetActiveMode(0);
    if (after.Locate(edge) == 0) deleted.Append(edge);
  }
  // All deletions go into one item, whereas each new edge gets its own creation, with an empty
  // list of origins.
  if (deleted.Size() > 0) _Journal->ReportDeletion(deleted);
  for (int i = 1; i <= after.Size(); ++i) {
    if (before.Locate(after[i]) != 0) continue;
    KyrListPtrKyrIOrxObject none;
    _Journal->ReportCreation(none, after[i]);
  }
}
