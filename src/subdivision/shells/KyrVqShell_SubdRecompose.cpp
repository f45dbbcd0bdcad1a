// Recomposition of shells after a healing: the boundary healer's one-face shells for the faces
// it could not keep, the interior healer's rebuild of shells through the create-domains tool,
// and the removal of new shells that are only slivers within the gap of their cells.

#include <unordered_map>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopJournalScanner.h"
#include "KyrTopOperItf.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrWithinResolution.h"

namespace {

// Turns the outcome of a healing back into a consistent set of shells. RecomposeShells either
// refuses the faces it is given or passes them to SimpleRecomposeShells, which wraps each one in a
// shell of the session's container body and sorts the shells into groups. The other two methods
// work on a caller's shell list and swap its content only as their last step. One rebuilds the
// list through a tool run on the model faces, the other filters it by measuring copies of the
// faces against the cell gaps. Failed preconditions end in an internal error instead of a return
// code.
constexpr short kShellKind = 3;

// The tag of the input face a face comes from, 0 when none.
int InputTagOf(KyrSubdFace* face) {
  // The input face is looked up only for a face that has a class, so tag 0 covers a null face, a
  // face without class and a face without input alike.
  if (!face || !face->GetClass()) return 0;
  KyrVqFace* input = face->RetrieveInputFace();
  return input ? input->GetTag() : 0;
}

// The engine face of a face slot of a recomposition list; a null slot is an internal error.
KyrSubdBoundingFace* BoundingFaceOf(KyrSubdFace* face) {
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
  if (!bounding) KyrSubdBlockThrowInternalError();
  return bounding;
}

}  // namespace

void KyrVqShell::RecomposeShells(int mode, KyrSubdArrayFaceP* badlyOriented,
                                 KyrSubdArrayFaceP* included, KyrSubdArrayFaceP* external,
                                 KyrSubdArrayArrayVqShellPP* groups) {
  if (!badlyOriented || !included || !external || !groups) KyrSubdBlockThrowInternalError();
  // Above mode 1 a listed face is a refusal: nothing is recomposed as soon as one of the lists
  // holds a face. With three empty lists, or a lower mode, control goes on to the simple
  // recomposition.
  if (mode > 1) {
    struct Listed {
      KyrSubdArrayFaceP* faces;
      const char* what;
    };
    const Listed lists[3] = {{badlyOriented, " It generates a badly oriented face."},
                             {included, " It generates an included face."},
                             {external, " It generates an external face."}};
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    bool any = false;
    // The throw waits until the three lists are written out, so the output names every face
    // concerned: lists of 1, 0 and 2 faces give three messages before the error.
    for (const Listed& list : lists)
      for (int i = 0; i < list.faces->GetCount(); ++i) {
        any = true;
        out << "Face[" << InputTagOf((*list.faces)[i]) << "] can not be healed." << KyrOrxEndl
            << list.what << KyrOrxEndl;
      }
    if (any) KyrSubdBlockThrowInternalError();
  }
  SimpleRecomposeShells(badlyOriented, included, external, groups);
}

void KyrVqShell::SimpleRecomposeShells(KyrSubdArrayFaceP* badlyOriented,
                                       KyrSubdArrayFaceP* included, KyrSubdArrayFaceP* external,
                                       KyrSubdArrayArrayVqShellPP* groups) {
  if (!badlyOriented || !included || !external || !groups) KyrSubdBlockThrowInternalError();
  // The parameters are asked for only inside a subdivision session. Outside one the container
  // stays null and the call ends in the internal error below, since the new shells would have no
  // body to live in.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();

  // A one-face shell of the container made of `face` with its orientation in this shell.
  auto oneFaceShell = [&](KyrSubdFace* face) {
    KyrSubdBoundingFace* bounding = BoundingFaceOf(face);
    KyrVqShell* shell = container->CreateShellInContainer(kShellKind);
    if (!shell) KyrSubdBlockThrowInternalError();
    // Read against this shell and handed to the new one, so that the face keeps in its one-face
    // shell the orientation it has here.
    const KyrSubdBoolean orientation = bounding->GetOriVsShell(this);
    face->CleanLoopTwins(KyrSubdBooleanTrue);
    shell->faces_.AddSubd(bounding, orientation);
    return shell;
  };

  // The first group gathers this shell with the badly oriented and external faces, and each
  // included face then gets a group of its own. With faces left here, 2 badly oriented, 1 external
  // and 2 included faces give a group of 4 shells followed by two groups of 1.
  auto* group = new KyrSubdArrayVqShellP(4);
  try {
    // A shell that has lost all its faces is left out. The group is still handed over, even when
    // it ends up empty, so the first entry added to the groups is the shared one.
    if (GetNbFaces() > 0) group->Add(this);
    for (int i = 0; i < badlyOriented->GetCount(); ++i) {
      KyrSubdFace* face = (*badlyOriented)[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqLocatedDomains* domains = face->GetDomains();
      // Flipping one loop stands for flipping the face, which holds only when the face has a
      // single domain and that domain is a loop.
      if (!domains || domains->Size() != 1) KyrSubdBlockThrowInternalError();
      KyrVqDomain* first = domains->FirstLoopFound();
      KyrVqLoop* loop = first ? first->CastToLoop() : nullptr;
      if (!loop) KyrSubdBlockThrowInternalError();
      // Location 2 forces the flag to false whatever it was, while other locations toggle it. A
      // reversed loop therefore ends up not reversed in both cases, but a loop that was not
      // reversed changes only outside location 2.
      if (loop->GetLocation() == 2)
        loop->SetReversedInFace(false);
      else
        loop->SetReversedInFace(!loop->IsReversedInFace());
    }
    // Runs after the loops above are corrected, and puts the badly oriented faces ahead of the
    // external ones in the group.
    for (KyrSubdArrayFaceP* list : {badlyOriented, external})
      for (int i = 0; i < list->GetCount(); ++i) group->Add(oneFaceShell((*list)[i]));
  } catch (...) {
    // Until the groups receive it, the array belongs to this method and must be freed here on
    // failure.
    delete group;
    throw;
  }
  groups->Add(group);
  for (int i = 0; i < included->GetCount(); ++i) {
    KyrSubdFace* face = (*included)[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    auto* alone = new KyrSubdArrayVqShellP(1);
    try {
      alone->Add(oneFaceShell(face));
    } catch (...) {
      delete alone;
      throw;
    }
    groups->Add(alone);
  }
}

// The create-domains tool rebuilds shells from all the faces without orientation; each new
// shell then takes its faces back in the input order, and is inverted when its first face came
// out reversed, so that the healing keeps the orientation of the input.
void KyrVqShell::RecomposeShellsByDomains(KyrSubdArrayVqShellP& shells, KyrVqBody* body,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrAdaptiveHashTable* extraFaces,
                                          KyrAdaptiveHashTable* newShells) {
  KyrGeoFactory* factory = body ? dynamic_cast<KyrGeoFactory*>(body->GetContainer()) : nullptr;
  auto* bodyItf = body ? dynamic_cast<KyrBody*>(body->GetInterface()) : nullptr;
  if (!factory || !bodyItf) KyrSubdBlockThrowInternalError();
  // At this point the count only sizes the maps. It is an upper bound, as a face used by two
  // shells counts twice: two shells of 3 faces sharing one give 6 uses but 5 distinct faces.
  int count = extraFaces ? extraFaces->Size() : 0;
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]) KyrSubdBlockThrowInternalError();
    count += shells[i]->GetNbCellUses();
  }
  std::unordered_map<KyrVqFace*, int> inputOrientation;
  std::unordered_map<KyrVqFace*, int> rank;
  inputOrientation.reserve(2 * count);
  rank.reserve(2 * count);
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  auto collect = [&](KyrVqFace* face, int orientation) {
    // The first use of a face fixes its orientation and its place in the input order; later uses
    // are ignored, so the tool receives each cell once.
    if (!face || rank.count(face)) return;
    auto* cell = dynamic_cast<KyrCell*>(face->GetInterface());
    if (!cell) KyrSubdBlockThrowInternalError();
    inputOrientation[face] = orientation;
    rank[face] = static_cast<int>(rank.size()) + 1;
    cells.Append(cell);
    orientations.Append(2);
  };
  for (int i = 0; i < shells.GetCount(); ++i)
    for (int k = 0; k < shells[i]->GetNbFaces(); ++k) {
      KyrVqFace* face = nullptr;
      short orientation = 1;
      shells[i]->GetOrientedFaces().Access(k, face, orientation);
      collect(face, orientation);
    }
  // Extra faces rank after those of the shells and carry orientation 2, which the inversion test
  // below treats as having no orientation to restore.
  for (int i = 0; extraFaces && i < extraFaces->Size(); ++i)
    collect(static_cast<KyrVqFace*>(extraFaces->Get(i)), 2);
  // From here on the count is the number of distinct faces, which bounds the ranks and sizes the
  // per-shell arrays.
  count = static_cast<int>(rank.size());

  KyrListPtrKyrDomain domains;
  const KyrTopData data(configuration);
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomainsDEDICATED(bodyItf, cells, orientations, &domains, data, 0, nullptr);
  if (!tool) KyrSubdBlockThrowInternalError();
  try {
    tool->Run();
  } catch (...) {
    tool->Release();
    throw;
  }
  tool->Release();

  KyrSubdArrayVqShellP made(4);
  // This list is indexed from 1, unlike the shell arrays. Domains that are not shells are passed
  // over.
  for (int d = 1; d <= domains.Size(); ++d) {
    KyrDomain* domain = domains[d];
    auto* shell = domain ? dynamic_cast<KyrVqShell*>(domain->GetImpl()) : nullptr;
    if (!shell) continue;
    if (newShells) newShells->Insert(shell);
    made.Add(shell);
    // Filing each face under its rank and reading the slots upwards restores the input order
    // without a sort. Slot 0 stays empty, as ranks below 1 are refused.
    std::vector<KyrVqFace*> faceAt(count + 1, nullptr);
    std::vector<short> orientationAt(count + 1, 0);
    for (int k = 0; k < shell->GetNbFaces(); ++k) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      shell->GetOrientedFaces().Access(k, face, orientation);
      auto found = rank.find(face);
      // The tool may only return faces it was given; another face has no input order or
      // orientation to go back to.
      if (found == rank.end() || found->second < 1 || found->second > count)
        KyrSubdBlockThrowInternalError();
      faceAt[found->second] = face;
      orientationAt[found->second] = orientation;
    }
    bool reversed = false;
    int position = 0;
    bool first = true;
    for (int r = 1; r <= count; ++r) {
      if (!faceAt[r]) continue;
      if (orientationAt[r] == 0) KyrSubdBlockThrowInternalError();
      if (first) {
        const int input = inputOrientation[faceAt[r]];
        // Only the first face in input order decides for the whole shell. If it went in with 1 and
        // came back with 1 the shell stays as built, and with -1 it is inverted; an input of 2
        // never inverts.
        reversed = input != 2 && input != orientationAt[r];
        first = false;
      }
      // The position advances only for ranks present in this shell, so faces of ranks 2 and 5 go
      // to positions 0 and 1.
      shell->faces_.SimpleReplaceByIndex(position++, faceAt[r], orientationAt[r], 0);
    }
    // Inversion comes after the reordering, which writes back the orientations as the tool gave
    // them; inverting earlier would be overwritten.
    if (reversed) shell->Invert();
    for (int k = 0; k < shell->GetNbFaces(); ++k) {
      KyrVqFace* face = shell->GetOrientedFaces()[k];
      KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
      if (!occurrence) continue;
      // Both sides are cleared first so that no link to a former shell survives beside the new
      // one.
      occurrence->SetLeftShell(nullptr);
      occurrence->SetRightShell(nullptr);
      occurrence->SetSideShell(shell, 1);
    }
  }
  // The caller's list is replaced only now, so an error thrown earlier leaves it as it was.
  shells.Reset();
  for (int i = 0; i < made.GetCount(); ++i) shells.Add(made[i]);
}

// A shell made only of faces that the healing journal names and whose largest cell gap is
// above the resolution is degenerated when none of its faces, or exactly two facing each other,
// stand out of that gap.
unsigned char KyrVqShell::RemoveDegeneratedShells(KyrSubdArrayVqShellP& shells,
                                                  KyrSoftwareConfiguration* configuration,
                                                  KyrVqBody* body, KyrOrxJournalList* journal) {
  if (shells.GetCount() < 2) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = body ? dynamic_cast<KyrGeoFactory*>(body->GetContainer()) : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError();

  KyrAdaptiveHashTable named;
  {
    // All six scanner outputs share one table, because the test below only asks whether a face is
    // named, not in which role.
    KyrAdaptiveHashTable* tables[6] = {&named, &named, &named, &named, &named, &named};
    KyrTopJournalScanner* scanner =
        CreateTopJournalScanner(KyrTopJournalScanner::ParentsAndChildren, 1, 1, 1, 1, tables);
    if (!scanner) KyrSubdBlockThrowInternalError();
    try {
      scanner->GetAllGeometriesInJournal(journal);
    } catch (...) {
      delete scanner;
      throw;
    }
    delete scanner;
  }
  if (named.Size() == 0) return 0;

  const double resolution = factory->GetResolution();
  std::vector<KyrBody*> temporaries;
  KyrSubdArrayVqShellP kept(4);
  bool removed = false;
  try {
    for (int i = 0; i < shells.GetCount(); ++i) {
      KyrVqShell* shell = shells[i];
      if (!shell) KyrSubdBlockThrowInternalError();
      if (shell->GetContainer() != factory) KyrSubdBlockThrowInternalError();
      bool allNamed = true;
      // One face missing from the journal is enough to keep the shell, and spares it the gap
      // measure and the face copies.
      for (int k = 0; allNamed && k < shell->GetNbFaces(); ++k) {
        KyrVqFace* face = shell->GetOrientedFaces()[k];
        allNamed = face && named.Locate(face->GetInterface());
      }
      if (!allNamed) {
        kept.Add(shell);
        continue;
      }
      // The largest gap of the shell's cells serves as the tolerance of both the thin-face and the
      // coincidence test. Gaps of 0.002, 0.01 and 0.005 give 0.01.
      double gap = 0.0;
      KyrListPtrKyrCell shellCells;
      shell->GetAllCells(shellCells, -1);
      for (int c = 1; c <= shellCells.Size(); ++c) {
        const double cellGap = KyrSubdBooleanOperators::ComputeGapInActiveBody(shellCells[c]);
        if (cellGap > gap) gap = cellGap;
      }
      if (KyrWithinResolution::IsWithin(gap, resolution)) {
        kept.Add(shell);
        continue;
      }
      KyrTopOperItf& light = KyrTopOperItf::DynamicGetInstanceRef("KyrTopologicalOperatorsLight",
                                                                  "GetTopOperItfTopoLight");
      std::vector<KyrCell*> standing;
      // Three standing faces already settle that the shell is kept, so the remaining faces are not
      // copied.
      for (int k = 0; k < shell->GetNbFaces() && standing.size() < 3; ++k) {
        KyrVqFace* face = shell->GetOrientedFaces()[k];
        auto* faceItf = face ? dynamic_cast<KyrTopology*>(face->GetInterface()) : nullptr;
        if (!faceItf) KyrSubdBlockThrowInternalError();
        auto* copy =
            KyrSubdBooleanOperators::FullTopologyDuplication(factory, configuration, faceItf);
        KyrBody* alone =
            KyrSubdBooleanOperators::CreateBodyFromTopology(factory, configuration, copy);
        // Recorded before the checks that follow, so that a throw still gets the temporary body
        // removed. The bodies must outlive the loop, since the standing cells belong to the copies
        // and are compared afterwards.
        if (alone) temporaries.push_back(alone);
        auto* copyCell = dynamic_cast<KyrCell*>(copy);
        if (!copyCell) KyrSubdBlockThrowInternalError();
        if (!light.IsAThinFace(copyCell, factory, configuration, gap)) standing.push_back(copyCell);
      }
      // No standing face means degenerated, one or three means kept, and two depend on whether
      // they coincide within the gap.
      bool degenerated = standing.empty();
      if (standing.size() == 2)
        degenerated =
            light.AreFacesCoincident(factory, configuration, standing[0], standing[1], gap) != 0;
      if (degenerated)
        removed = true;
      else
        kept.Add(shell);
    }
  } catch (...) {
    for (KyrBody* temporary : temporaries) factory->Remove(temporary->GetImpl());
    throw;
  }
  for (KyrBody* temporary : temporaries) factory->Remove(temporary->GetImpl());
  // Without a removal the caller's list is not rewritten. Otherwise the degenerated shells just
  // drop out of it, the others keeping their order; they are not deleted here.
  if (!removed) return 0;
  shells.Reset();
  for (int i = 0; i < kept.GetCount(); ++i) shells.Add(kept[i]);
  return 1;
}
