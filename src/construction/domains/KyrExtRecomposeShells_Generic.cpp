// The generic recomposition of shells: the lumps, volumes and shells of the body are given
// records (kept, partly kept, marked), the caller's choices select them, a box test refuses a
// filled void that would swallow a kept volume, and the new volumes are built in a new body by
// the create-domains tool.

#include <algorithm>
#include <map>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrExtRecomposeShells.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "TopologicalBasic.h"

namespace {

// Rebuilds a body from a chosen part of its shells. The input is first walked into a tree of lump,
// volume and shell entries, each with one of these records, and the later passes pass on their
// decisions only through the three flags. A shell that is not kept clears the flag of its volume
// and lump; partly and marked then tell how a damaged volume is put together again. If no shell is
// dropped, the whole body is duplicated; otherwise untouched lumps are taken over as they are and
// the remaining volumes go through the create-domains tool. The new body is made only after the
// selection and the box test have passed.
struct Record {
  bool kept = true;
  bool partly = false;
  bool marked = false;
};

// One shell as the walk met it. Location 1 is the outer shell and -1 an inner one, and a kept
// shell goes back into its rebuilt volume under the same location.
struct ShellEntry {
  KyrVqShell* shell;
  short location;
  Record record;
};

struct VolumeEntry {
  KyrVqVolume* volume;
  Record record;
  std::vector<ShellEntry> shells;
};

struct LumpEntry {
  KyrVqLump* lump;
  Record record;
  std::vector<VolumeEntry> volumes;
};

void RemoveFromFactory(KyrBody* body, int mode) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  // A body without implementation, or one that is in no container, is left alone.
  if (!impl || !impl->GetContainer()) return;
  (void)mode;
  impl->GetContainer()->Remove(impl);
}

// The faces around `cell` in `body`: an edge's own, or those of the edges a vertex bounds.
void FacesAround(KyrCell* cell, KyrBody* body, std::vector<KyrFace*>& faces) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) return;
  std::vector<KyrCell*> edges;
  // A vertex takes two steps, first to the edges it bounds and then to the faces those edges
  // bound. At the corner of a cube this gives 3 edges with 2 faces each, 6 hits for 3 distinct
  // faces. A cell that is neither edge nor vertex gives no edges and so adds nothing.
  if (vq->CastToEdge()) {
    edges.push_back(cell);
  } else if (vq->CastToVertex()) {
    KyrListPtrKyrCell bounded;
    TopologicalBasic::GetBnddCells(cell, body, bounded);
    for (KyrCell* b : bounded) {
      KyrVqCell* vb = b ? KyrOrxTopologyImpl::GetImplementVqCell(b) : nullptr;
      if (vb && vb->CastToEdge()) edges.push_back(b);
    }
  }
  for (KyrCell* edge : edges) {
    KyrListPtrKyrCell bounded;
    TopologicalBasic::GetBnddCells(edge, body, bounded);
    for (KyrCell* b : bounded) {
      KyrVqCell* vb = b ? KyrOrxTopologyImpl::GetImplementVqCell(b) : nullptr;
      auto* face = vb && vb->CastToFace() ? static_cast<KyrFace*>(b) : nullptr;
      // The list is not cleared on entry, so the search also drops faces that an earlier cell
      // already brought in.
      if (face && std::find(faces.begin(), faces.end(), face) == faces.end())
        faces.push_back(face);
    }
  }
}

// The shells designated by a list of shells, faces and cells.
std::vector<KyrVqShell*> Designated(const KyrListPtrKyrShell& shells,
                                    const KyrListPtrKyrFace& faceList,
                                    const KyrListPtrKyrCell& cells, KyrBody* body) {
  std::vector<KyrVqShell*> designated;
  // Null shells and repeats are dropped here, so the loops below can pass on whatever they find.
  auto add = [&](KyrVqShell* shell) {
    if (shell && std::find(designated.begin(), designated.end(), shell) == designated.end())
      designated.push_back(shell);
  };
  for (KyrShell* shell : shells) add(shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr);
  std::vector<KyrFace*> faces;
  for (KyrFace* face : faceList)
    if (face) faces.push_back(face);
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) continue;
    if (vq->CastToFace()) faces.push_back(static_cast<KyrFace*>(cell));
    else FacesAround(cell, body, faces);
  }
  for (KyrFace* face : faces) {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (!vqFace) continue;
    const std::vector<KyrVqTopology*> above = vqFace->GetShellsAbove();
    // At most the first two shells above a face count. A face between two volumes therefore
    // designates a shell of each, and a face with one shell only that one.
    for (std::size_t i = 0; i < above.size() && i < 2; ++i)
      add(above[i] ? above[i]->CastToShell() : nullptr);
  }
  return designated;
}

}  // namespace

int KyrExtRecomposeShells::RunGenericOperator() {
  KyrVqBody* input = inputBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(inputBody_) : nullptr;
  if (!input) return 1;

  // Records, in body order.
  std::vector<LumpEntry> lumps;
  // This looks at the raw sizes of the lists, not at the shells they lead to. Keep lists that lead
  // to no shell still start every shell as not kept, the remove lists can then only drop more, and
  // the run ends with 1 because nothing is left to build.
  const bool keepGiven =
      shellsToKeep_.Size() > 0 || facesToKeep_.Size() > 0 || cellsToKeep_.Size() > 0;
  {
    KyrVqBodyIterator walk(input);
    while (KyrVqLump* lump = walk.NextLump()) {
      LumpEntry entry{lump, {}, {}};
      while (KyrVqVolume* volume = walk.NextVolumeInLump()) {
        VolumeEntry v{volume, {}, {}};
        short location = 0;
        while (KyrVqShell* shell = walk.NextShellInVolume(location)) {
          Record record;
          // Without keep lists a shell starts as kept, except an inner one in the
          // remove-internal-shells mode. With keep lists all start as dropped, and the selection
          // below switches the designated ones on, inner shells included, whatever the mode.
          record.kept = !keepGiven && !(removeInternalShells_ && location == -1);
          v.shells.push_back({shell, location, record});
        }
        if (v.shells.empty()) return 1;
        entry.volumes.push_back(v);
      }
      if (entry.volumes.empty()) return 1;
      lumps.push_back(entry);
    }
  }
  if (lumps.empty()) return 1;
  auto forEachShell = [&](auto&& work) {
    for (LumpEntry& l : lumps)
      for (VolumeEntry& v : l.volumes)
        for (ShellEntry& s : v.shells) work(l, v, s);
  };

  // Selection: the keep lists when they designate a shell, else the remove lists.
  std::vector<KyrVqShell*> designated =
      Designated(shellsToKeep_, facesToKeep_, cellsToKeep_, inputBody_);
  const bool keeping = !designated.empty();
  if (!keeping) designated = Designated(shellsToRemove_, facesToRemove_, cellsToRemove_, inputBody_);
  forEachShell([&](LumpEntry&, VolumeEntry&, ShellEntry& s) {
    if (std::find(designated.begin(), designated.end(), s.shell) != designated.end())
      s.record.kept = keeping;
  });
  bool everythingKept = true;
  // One dropped shell is enough to clear the flag of its volume and of its lump, so a lump still
  // flagged as kept is complete.
  forEachShell([&](LumpEntry& l, VolumeEntry& v, ShellEntry& s) {
    if (s.record.kept) return;
    v.record.kept = false;
    l.record.kept = false;
    everythingKept = false;
  });
  bool somethingToBuild = false;
  int marked = 0;
  for (LumpEntry& l : lumps) {
    if (!everythingKept && !l.record.kept) {
      for (VolumeEntry& v : l.volumes) {
        if (v.record.kept) {
          // An untouched volume in a damaged lump has to be handed to the tool again, because the
          // lump as a whole can no longer be reused.
          l.record.partly = true;
          continue;
        }
        bool outerRemoved = false;
        for (ShellEntry& s : v.shells) {
          if (s.record.kept) v.record.partly = l.record.partly = true;
          else if (s.location == 1) outerRemoved = true;
        }
        // A volume with no kept shell disappears without leaving a cell to build.
        if (!v.record.partly) continue;
        if (outerRemoved) v.record.marked = true;
        for (ShellEntry& s : v.shells) {
          if (s.location == 1) continue;
          // Take a volume with outer shell O and voids A and B. Dropping O and A leaves B as the
          // boundary of a new volume, so B is marked. Dropping only A fills that void, so A is
          // marked, and the volume is rebuilt from O and B. In both cases the marked shell
          // encloses space that becomes material, which is what the box test below looks at.
          if (s.record.kept && outerRemoved) {
            s.record.partly = s.record.marked = true;
            ++marked;
          } else if (!s.record.kept && !outerRemoved) {
            s.record.marked = true;
            ++marked;
          }
        }
      }
    }
    if (l.record.kept || l.record.partly) somethingToBuild = true;
  }

  KyrGeoFactory* factory = GetFactory();
  if (!factory) factory = input->GetFactory();

  // A marked shell whose box, widened by the resolution, holds the box of a volume that stays
  // would swallow that volume.
  if (marked > 0) {
    const double margin = factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
    bool swallowed = false;
    forEachShell([&](LumpEntry&, VolumeEntry& own, ShellEntry& s) {
      if (!s.record.marked || swallowed) return;
      KyrMathBox box = s.shell->GetBoundingBox();
      box.Enlarge(margin);
      for (LumpEntry& l : lumps)
        for (VolumeEntry& v : l.volumes) {
          // Entries are compared by address, which works because the vectors no longer grow after
          // the walk. The shell's own volume is left out, and so are volumes that vanish.
          if (&v == &own || !(v.record.kept || v.record.partly)) continue;
          const KyrMathBox inner = v.volume->GetBoundingBox();
          if (!inner.IsEmpty() && box.IsContaining(inner.GetLow(), 0) &&
              box.IsContaining(inner.GetHigh(), 0))
            swallowed = true;
        }
    });
    if (swallowed) return 1;
  }

  KyrBody* result = nullptr;
  // Built from the configuration alone, without the caller's journal; the deletions are reported
  // at the end of this method instead.
  KyrTopData plain(GetTopData().GetSoftwareConfiguration());
  if (everythingKept) {
    result = KyrTopTools::CreateBodyWithTheSameTypeOf(inputBody_, factory, 1);
    if (!result) return 1;
    KyrSmartBodyDuplicator* copy = result->CreateSmartDuplicator(inputBody_, plain);
    // Starting from 1 makes a missing duplicator count as a failed copy.
    int answer = 1;
    if (copy) {
      copy->SetFullDuplication(0);
      answer = copy->Run();
      copy->Release();
    }
    // A copy that failed leaves nothing to hand over.
    if (answer != 0) {
      RemoveFromFactory(result, 0);
      return 1;
    }
  } else {
    if (!factory || !somethingToBuild) return 1;
    result = KyrTopTools::CreateBodyWithTheSameTypeOf(inputBody_, factory, 1);
    KyrVqBody* made = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!made) return 1;
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    std::vector<KyrVqLump*> keptLumps;
    for (LumpEntry& l : lumps) {
      if (l.record.kept) {
        // Complete lumps are held back and attached to the new body after the tool has run.
        keptLumps.push_back(l.lump);
        continue;
      }
      if (!l.record.partly) continue;
      for (VolumeEntry& v : l.volumes) {
        if (v.record.kept) {
          cells.Append(static_cast<KyrCell*>(v.volume->GetInterface()));
          // The two lists must grow together, since the tool refuses more orientations than cells.
          // The value 2 leaves the orientation of the cell to the algorithm.
          orientations.Append(2);
        } else if (v.record.partly && !v.record.marked) {
          KyrVqVolume* volume = made->CreateVolumeInContainer();
          cells.Append(static_cast<KyrCell*>(volume->GetInterface()));
          orientations.Append(2);
          for (ShellEntry& s : v.shells)
            if (s.record.kept)
              volume->AddDomain(static_cast<KyrDomain*>(s.shell->GetInterface()), s.location);
        } else if (v.record.partly) {
          for (ShellEntry& s : v.shells) {
            if (!s.record.kept || !s.record.partly || !s.record.marked) continue;
            KyrVqShell* shell = made->CreateShellInContainer(1);
            for (int f = 1; f <= s.shell->GetNbFaces(); ++f) {
              short orientation = 0;
              KyrVqCell* face = s.shell->GetCellImpl(f, &orientation);
              // The shell of a void has the material on its outside. As the outer shell of a new
              // volume it needs it on the inside, so each face goes in with the opposite
              // orientation: 1 becomes -1, anything else becomes 1.
              if (face) shell->AddCellImpl(face, orientation == 1 ? -1 : 1);
            }
            KyrVqVolume* volume = made->CreateVolumeInContainer();
            volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
            cells.Append(static_cast<KyrCell*>(volume->GetInterface()));
            orientations.Append(2);
          }
        }
      }
    }
    // There may be no cells at all when only complete lumps survive; the tool is then not needed.
    if (cells.Size() > 0) {
      KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(result, cells, orientations, nullptr, plain);
      if (tool) {
        tool->SetFreezeMode(KyrBodyFreezeMode_Off);
        try {
          tool->Run();
        } catch (...) {
          delete tool;
          throw;
        }
        delete tool;
      }
    }
    for (KyrVqLump* lump : keptLumps) result->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
    // Tested only now because domains can come from the tool as well as from the lumps just
    // attached.
    if (result->GetNbDomains() == 0) {
      RemoveFromFactory(result, 1);
      return 1;
    }
  }

  if (KyrOrxJournalList* journal = GetTopData().GetJournal()) {
    // Only the cells of dropped shells are reported; a void turned into an outer shell still
    // counts as kept. When everything was kept, nothing is reported.
    forEachShell([&](LumpEntry&, VolumeEntry&, ShellEntry& s) {
      if (s.record.kept) return;
      KyrListPtrKyrCell shellCells;
      s.shell->GetAllCells(shellCells, -1);
      KyrListPtrKyrIOrxObject deleted;
      for (KyrCell* cell : shellCells) deleted.Append(cell);
      journal->ReportDeletion(deleted);
    });
  }
  // Set last, so every failing exit above leaves the operator's result untouched.
  SetResult(result);
  return 0;
}
