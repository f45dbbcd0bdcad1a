// Following the cells of an input domain through the journal of cells to the output domains.

#include "KyrTopDomainTracker.h"

#include <cstdint>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopDomainJournalSwitches.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqTools.h"

namespace {
using KyrTopJournalToolsCells::InFactory;
namespace Sw = KyrTopDomainJournalSwitches;
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;

// The bits of a domain's flag word in Track. The first two tell which journal request, 4 or 0,
// gave images; kCellDeleted is set on the input domain alone; the last two tell how the image's
// orientation compares with the input value.
constexpr unsigned kByRequest4 = 0x1;
constexpr unsigned kByRequest0 = 0x10;
constexpr unsigned kCellDeleted = 0x100;
constexpr unsigned kSameOrientation = 0x1000;
constexpr unsigned kOppositeOrientation = 0x10000;
constexpr int kValueShift = 8;  // orientation values are stored shifted, so that none is null

// Stored values are -1, 1 and 2, so the table holds 7, 9 and 10.
void* AsValue(int value) {
  return reinterpret_cast<void*>(static_cast<intptr_t>(value + kValueShift));
}
int FromValue(void* value) {
  return static_cast<int>(reinterpret_cast<intptr_t>(value)) - kValueShift;
}


bool IsLump(KyrDomain* domain) {
  return domain && domain->IsImplementationOfType(KyrOrxTopologyImpl::kLumpCode);
}

// Two domains are of one type when their low and high dimensions agree (lump, shell, wire,
// loop, vertex in face, vertex in volume).
bool SameType(KyrDomain* a, KyrDomain* b) {
  KyrVqDomain* x = KyrOrxTopologyImpl::GetImplementVqDomain(a);
  KyrVqDomain* y = KyrOrxTopologyImpl::GetImplementVqDomain(b);
  return x && y && x->GetLowDimension() == y->GetLowDimension() &&
         x->GetHighDimension() == y->GetHighDimension();
}

// The -1 for a domain without implementation fails the callers' tests for 2 or more.
int LowDimensionOf(KyrDomain* domain) {
  KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  return impl ? impl->GetLowDimension() : -1;
}

// The face's orientation on its surface (1 when it cannot be told).
int SurfaceOrientation(KyrCell* face) {
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!impl) return 1;
  short orientation = 1;
  impl->GetSurface(&orientation);
  return orientation == -1 ? -1 : 1;
}

// The pointer serves as an identity to compare, hence the untyped result.
void* SurfaceOf(KyrCell* face) {
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  return impl ? static_cast<void*>(impl->GetSurface()) : nullptr;
}

// Removes `self` and the duplicates from `objects`.
void Clean(KyrListPtrKyrIOrxObject& objects, const KyrIOrxObject* self) {
  // The order of first occurrence is kept. Dropping `self` matters to Track: a cell that is its
  // own image must count as having no image.
  KyrListPtrKyrIOrxObject kept;
  for (KyrIOrxObject* object : objects)
    if (object != self && kept.Locate(object) == 0) kept.Append(object);
  objects = kept;
}

// The images that still exist and are cells.
KyrListPtrKyrCell ExistingCells(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrCell cells;
  for (KyrIOrxObject* object : objects)
    if (InFactory(object))
      if (KyrCell* cell = AsCell(object)) cells.Append(cell);
  return cells;
}

// The flag word of `domain` in `flags` (domain -> word), entered with 0 when absent.
unsigned& FlagsOf(std::vector<std::pair<KyrDomain*, unsigned>>& flags, KyrDomain* domain) {
  // Entries stay in the order they were first met, which is also the order of Track's verdicts.
  // The reference holds until the next call that enters a new domain, since the vector may then
  // move its words.
  for (auto& entry : flags)
    if (entry.first == domain) return entry.second;
  flags.emplace_back(domain, 0u);
  return flags.back().second;
}
}  // namespace

KyrTopDomainTracker* KyrTopDomainTracker::Create(KyrOrxJournalList* journal,
                                                 const KyrListPtrKyrBody& inputs, KyrBody* output) {
  if (!journal || !output) return nullptr;
  return new KyrTopDomainTracker(journal, inputs, output);
}

KyrTopDomainTracker::KyrTopDomainTracker(KyrOrxJournalList* journal,
                                         const KyrListPtrKyrBody& inputs, KyrBody* output)
    : journal_(journal), output_(output) {
  output_->AddRef();
  for (KyrBody* body : inputs) {
    // Null inputs are left out here, so the destructor and AllVolumeBodies go through inputs_
    // without a test.
    if (!body) continue;
    body->AddRef();
    inputs_.Append(body);
  }
}

KyrTopDomainTracker::~KyrTopDomainTracker() {
  // The entries are still null when Init did not run, and deleting null does nothing.
  for (KyrOrxHashTable* table : byType_) delete table;
  // The cell tables belong to the tracker and are held as associated values, so they are deleted
  // before the table that leads to them.
  if (inputDomainCells_) {
    for (int i = 0; i < inputDomainCells_->Size(); ++i)
      delete static_cast<KyrOrxHashTableWithAssoc*>(inputDomainCells_->GetAssoc(i));
    delete inputDomainCells_;
  }
  delete inputCells_;
  for (KyrBody* body : inputs_) body->Release();
  output_->Release();
}

void KyrTopDomainTracker::SetInputDomains(const KyrListPtrKyrDomain& domains) {
  // Must come before Init, which the first Track with a domain also runs: domains appended later
  // get no cell table, and Track gives nothing for them.
  inputDomains_.Append(domains);
}

bool KyrTopDomainTracker::IsMainCellOfDomain(KyrCell* cell, KyrDomain* domain) {
  if (!cell || !domain) return false;
  // The cell's dimension picks the domain types; a cell of dimension 3 matches none and answers
  // false.
  const int dimension = DimensionOf(cell);
  if (dimension == 2)
    return domain->IsImplementationOfType(KyrOrxTopologyImpl::kShellCode) || IsLump(domain);
  if (dimension == 1) return domain->IsImplementationOfType(KyrOrxTopologyImpl::kWireCode);
  if (dimension == 0)
    return domain->IsImplementationOfType(KyrOrxTopologyImpl::kVertexInFaceCode) ||
           domain->IsImplementationOfType(KyrOrxTopologyImpl::kVertexInVolumeCode);
  return false;
}

void KyrTopDomainTracker::Init() {
  if (initialized_) return;
  initialized_ = 1;
  for (KyrOrxHashTable*& table : byType_) {
    table = new KyrOrxHashTable(7);
  }
  // Track reads entries 1, 2 and 3 of byType_ as the modified, subdivided and absorbing cells.
  KyrTopJournalTools::GetAllGeometries(journal_, 0, byType_, nullptr, 1, 1, 1, 0);
  // Without input domains both cell tables stay null, CellsOf answers null and Track stops there.
  if (inputDomains_.Size() == 0) return;
  inputCells_ = new KyrOrxHashTable(7);
  inputDomainCells_ = new KyrOrxHashTableWithAssoc(inputDomains_.Size());
  for (KyrDomain* domain : inputDomains_) {
    KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    // A domain given twice keeps its first table.
    if (!impl || inputDomainCells_->LocateAssoc(domain)) continue;
    auto* cells = new KyrOrxHashTableWithAssoc(7);
    // Enters a cell both in this domain's table and in the set shared by the input domains; Track
    // compares the two to recognise a face that came from another input domain.
    auto enter = [&](KyrCell* cell, int value) {
      if (!cell) return;
      cells->Insert(cell, AsValue(value));
      inputCells_->Insert(cell);
    };
    if (!IsLump(domain)) {
      // A shell also takes the edges of its faces and a wire the vertices of its edges, so changes
      // of the border are followed too. Vertex domains have no border to add.
      const bool withBorder = domain->IsImplementationOfType(KyrOrxTopologyImpl::kShellCode) ||
                              domain->IsImplementationOfType(KyrOrxTopologyImpl::kWireCode);
      for (int i = 1; i <= impl->GetNbCellUses(); ++i) {
        KyrCell* cell = impl->GetCell(i);
        enter(cell, 2);
        KyrVqCell* cellImpl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        if (!withBorder || !cellImpl || cellImpl->GetDimension() == 0) continue;
        KyrListPtrKyrCell border;
        cellImpl->GetAllCells(border, static_cast<short>(cellImpl->GetDimension() - 1));
        for (KyrCell* below : border) enter(below, 2);
      }
    } else {
      // A lump is entered by its faces, reached from its volumes through their shells; neither the
      // volumes nor the edges go into the table.
      const int volumes = impl->GetNbCellUses();
      for (int v = 1; v <= volumes; ++v) {
        KyrVqCell* volume = KyrOrxTopologyImpl::GetImplementVqCell(impl->GetCell(v));
        if (!volume) continue;
        for (int d = 1; d <= volume->GetNbDomains(); ++d) {
          KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(volume->GetDomain(d));
          if (!shell) continue;
          for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
            short orientation = 1;
            KyrCell* face = shell->GetCell(f, &orientation);
            // Whatever is not -1 counts as 1, so that the product below and the comparison in
            // Track deal with two values.
            const int inShell = orientation == -1 ? -1 : 1;
            // With one volume, a face at -1 in its shell and -1 on its surface is entered as 1;
            // with two volumes the same face is entered as -1. OutputDomainsOf must use the same
            // rule for the values to be comparable.
            enter(face, volumes == 1 ? inShell * SurfaceOrientation(face) : inShell);
          }
        }
      }
    }
    // From here inputDomainCells_ leads to the table, and the destructor deletes it through there.
    inputDomainCells_->Insert(domain, cells);
  }
}

KyrOrxHashTableWithAssoc* KyrTopDomainTracker::CellsOf(KyrDomain* domain) const {
  return inputDomainCells_
             ? static_cast<KyrOrxHashTableWithAssoc*>(inputDomainCells_->LocateAssoc(domain))
             : nullptr;
}

bool KyrTopDomainTracker::AllVolumeBodies() {
  // -1 means not yet computed; a single body of another dimension, input or output, turns the
  // answer to 0.
  if (allVolumeBodies_ < 0) {
    allVolumeBodies_ = KyrVqTools::GetDimBody(output_) == 3 ? 1 : 0;
    for (KyrBody* body : inputs_)
      if (KyrVqTools::GetDimBody(body) != 3) allVolumeBodies_ = 0;
  }
  return allVolumeBodies_ == 1;
}

// Climbs from the image through the first upper object of each step until the body: the domains
// of the last answer are the output domains; the orientation is that of the step below in the
// first domain met, and a face of a single-volume lump adds its orientation on its surface.
void KyrTopDomainTracker::OutputDomainsOf(KyrCell* image, bool multiVolumeInput,
                                          KyrListPtrKyrDomain& domains, int& orientation) const {
  orientation = 1;
  KyrTopology* current = image;
  // The climb is bounded to 8 steps; when the body is not reached by then, `domains` is left as it
  // was.
  for (int guard = 0; current && guard < 8; ++guard) {
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(current);
    if (!impl) return;
    KyrTopology* objects[16] = {};
    short orientations[16] = {};
    KyrDomain* through[16] = {};
    const int found =
        impl->GetBoundedTopObjects(output_, objects, orientations, 16, through, nullptr);
    // The count may exceed the 16 places of the arrays, so the loop below is held to what they
    // contain.
    const int kept = found < 16 ? found : 16;
    // For a face of a volume, the first step gives the volume through its shell and sets the
    // orientation; the second gives the body, and the lump passed through is the output domain.
    if (found <= 0 || static_cast<KyrIOrxObject*>(objects[0]) == output_) {
      for (int i = 0; i < kept; ++i)
        if (through[i]) domains.Append(through[i]);
      // The counterpart of the product in Init. It depends on the input lump having fewer than two
      // volumes, because the result is compared with the value entered for that lump.
      if (!multiVolumeInput && domains.Size() == 1 && IsLump(domains[1]) && DimensionOf(image) == 2)
        orientation *= SurfaceOrientation(image);
      return;
    }
    // Only the first upper object is followed, and each step that passes through a domain
    // overwrites the orientation of the one before.
    if (through[0]) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(through[0]);
      short own = 1;
      if (domain) domain->GetCellRank(static_cast<KyrCell*>(current), &own);
      orientation = own == -1 ? -1 : 1;
    }
    current = objects[0];
  }
}

void KyrTopDomainTracker::Track(KyrDomain* domain, KyrListPtrKyrDomain& domains,
                                std::vector<int>& types, KyrListPtrKyrCell& untouched) {
  if (!domain || !journal_) return;
  Init();
  KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  // Tells OutputDomainsOf which of the two orientation rules Init applied to this lump.
  const bool multiVolume = IsLump(domain) && impl && impl->GetNbCellUses() >= 2;
  KyrOrxHashTableWithAssoc* cells = CellsOf(domain);
  if (!cells) return;
  std::vector<std::pair<KyrDomain*, unsigned>> flags;
  // Enters the input domain first, so its own word exists even when no cell has an image.
  FlagsOf(flags, domain);
  int deletedCount = 0;
  KyrOrxHashTable* modified = byType_[1];
  KyrOrxHashTable* subdivided = byType_[2];
  KyrOrxHashTable* absorbing = byType_[3];
  // Whether the journal lists the cell as modified, subdivided or absorbing; used below to tell an
  // output domain with no such cell.
  auto produced = [&](KyrCell* cell) {
    return modified->Locate(cell) || subdivided->Locate(cell) || absorbing->Locate(cell);
  };
  for (int k = 0; k < cells->Size(); ++k) {
    KyrCell* cell = static_cast<KyrCell*>(cells->GetKey(k));
    const int value = FromValue(cells->GetAssoc(k));
    KyrListPtrKyrIOrxObject l0;
    KyrListPtrKyrIOrxObject l4;
    // Requests 0 and 4 are kept apart to the end: images by 0 speak for a modification, images by
    // 4 alone for a creation.
    journal_->FindLasts(cell, l0, 0);
    journal_->FindLasts(cell, l4, 4);
    const bool deleted = journal_->IsDeleted(cell);
    Clean(l0, cell);
    Clean(l4, cell);
    KyrListPtrKyrCell i0;
    KyrListPtrKyrCell i4;
    // With this switch on both image lists stay empty, so a cell that is not deleted goes to
    // `untouched`.
    if (!Sw::IsOn(Sw::kInactivateEvolution5)) {
      i0 = ExistingCells(l0);
      i4 = ExistingCells(l4);
    }
    // For a face with several images, drops those that are absorbing and lie on another surface
    // than the input face. An image whose surface cannot be told is kept.
    if (Sw::IsOn(Sw::kActivateEvolution2) && i0.Size() >= 2 && DimensionOf(cell) == 2 &&
        SurfaceOf(cell)) {
      KyrListPtrKyrCell kept;
      for (KyrCell* image : i0) {
        void* surface = SurfaceOf(image);
        if (absorbing->Locate(image) && surface && surface != SurfaceOf(cell)) continue;
        kept.Append(image);
      }
      i0 = kept;
    }
    // Used up to the request bits only, before another domain can be entered and move the words.
    unsigned& own = FlagsOf(flags, domain);
    if (deleted) {
      own |= kCellDeleted;
      ++deletedCount;
    }
    if (i4.Size() > 0) own |= kByRequest4;
    if (i0.Size() > 0) own |= kByRequest0;
    // Images that no longer exist were dropped above, so a cell left with none counts as untouched
    // unless the journal deletes it. A deleted cell goes on, as it may still have images.
    if (!deleted && i0.Size() == 0 && i4.Size() == 0) {
      untouched.Append(cell);
      continue;
    }
    for (KyrCell* image : i4) {
      KyrListPtrKyrDomain outputs;
      int orientation = 1;
      OutputDomainsOf(image, multiVolume, outputs, orientation);
      for (KyrDomain* output : outputs) {
        KyrVqDomain* outputImpl = KyrOrxTopologyImpl::GetImplementVqDomain(output);
        bool touched = false;
        if (outputImpl) {
          KyrListPtrKyrCell outputCells;
          // Domains of low dimension 2 or more are examined by their faces, the others by their
          // edges.
          outputImpl->GetAllCells(outputCells,
                                  static_cast<short>(LowDimensionOf(output) >= 2 ? 2 : 1));
          for (KyrCell* c : outputCells)
            if (produced(c)) touched = true;
        }
        // One modified, subdivided or absorbing cell in the output domain is enough to withhold
        // the request 4 bit, and with it a creation verdict from this image.
        if (!touched) FlagsOf(flags, output) |= kByRequest4;
      }
    }
    for (KyrCell* image : i0) {
      KyrListPtrKyrDomain outputs;
      int orientation = 1;
      OutputDomainsOf(image, multiVolume, outputs, orientation);
      for (KyrDomain* output : outputs) {
        // An image that merely borders the domain, such as an edge in a shell, does not make the
        // domain a descendant, unless the switch lifts this rule.
        if (!Sw::IsOn(Sw::kInactivateEvolution4) && !IsMainCellOfDomain(image, output)) continue;
        FlagsOf(flags, output) |= kByRequest0;
        // The value 2 carries no side, so shells, wires and vertex domains get no orientation
        // bits.
        if (value == 2) continue;
        // With value 1 and an image met at -1 the side is kOppositeOrientation, noted on both the
        // output and the input domain. Several images can set both bits.
        const unsigned side = orientation == value ? kSameOrientation : kOppositeOrientation;
        FlagsOf(flags, output) |= side;
        FlagsOf(flags, domain) |= side;
      }
    }
  }
  // The size test keeps an empty table, where 0 equals 0, from passing for a deleted domain.
  const bool allDeleted = cells->Size() > 0 && deletedCount == cells->Size();
  bool modificationFound = false;
  // No domain is entered during this loop, so the bindings stay valid.
  for (const auto& [output, f] : flags) {
    // The input domain's own word is judged after the loop, once it is known whether a
    // modification was found.
    if (output == domain) continue;
    bool lumpCheck = false;
    // Between two lumps, lumpCheck holds when no face of the output comes from a cell that belongs
    // to another input domain and not to this one. It then lets request 0 alone prove a
    // modification, whatever the sides.
    if (!Sw::IsOn(Sw::kInactivateEvolution3) && IsLump(output) && IsLump(domain)) {
      KyrVqDomain* outputImpl = KyrOrxTopologyImpl::GetImplementVqDomain(output);
      KyrListPtrKyrCell faces;
      if (outputImpl && LowDimensionOf(output) > 1) outputImpl->GetAllCells(faces, 2);
      // Without faces nothing can be checked: the case is reported and lumpCheck stays false.
      if (faces.Size() == 0) {
        KyrOrxnull("KyrTopDomainTracker", __LINE__);
      } else {
        lumpCheck = true;
        for (KyrCell* face : faces) {
          KyrListPtrKyrIOrxObject firsts;
          journal_->FindFirsts(face, firsts, 0);
          journal_->FindFirsts(face, firsts, 4);
          Clean(firsts, face);
          for (KyrIOrxObject* first : firsts) {
            KyrCell* firstCell = AsCell(first);
            // An origin outside every input domain does not count against the output.
            if (firstCell && !cells->Locate(firstCell) && inputCells_ &&
                inputCells_->Locate(firstCell))
              lumpCheck = false;
          }
        }
      }
    }
    // A domain of another type cannot be the input domain modified, so it is a creation whatever
    // its flags.
    if (!SameType(output, domain)) {
      domains.Append(output);
      types.push_back(1);
      continue;
    }
    const bool by4 = (f & kByRequest4) != 0;
    const bool by0 = (f & kByRequest0) != 0;
    const bool same = (f & kSameOrientation) != 0;
    const bool opposite = (f & kOppositeOrientation) != 0;
    // A modification needs images by both requests, or by 0 alone with either lumpCheck or nothing
    // but the same side. Flags 0x1010 (request 0, same side) pass; 0x10010 (request 0, opposite
    // side) pass through lumpCheck only.
    if ((by4 && by0) || (!by4 && ((by0 && IsLump(output) && IsLump(domain) && lumpCheck) ||
                                  (by0 && same && !opposite)))) {
      domains.Append(output);
      types.push_back(16);
      modificationFound = true;
    } else if (by0 && !by4) {
      // Images by 0 alone that failed the tests above. Between volume bodies, an output seen on
      // the opposite side only, or with no side, gets no verdict. modificationFound is left as it
      // is, so a deletion may still be answered beside this 16.
      if (!AllVolumeBodies() || (same && opposite)) {
        domains.Append(output);
        types.push_back(16);
      }
    } else if (by4) {
      domains.Append(output);
      types.push_back(1);
    }
  }
  const unsigned own = FlagsOf(flags, domain);
  const bool ownBy4 = (own & kByRequest4) != 0;
  const bool ownBy0 = (own & kByRequest0) != 0;
  // Deleted in three cases: the journal deletes all its cells; it deletes some and the images come
  // by 4 alone; or images by 0 alone are all on the opposite side and no modification was found.
  // For example, one face of value 1 with its image at -1 gives 0x10010; between volume bodies,
  // with lumpCheck false, the answer is just null with 256.
  if (allDeleted || ((own & kCellDeleted) && ownBy4 && !ownBy0) ||
      (ownBy0 && !ownBy4 && !modificationFound && (own & kOppositeOrientation) &&
       !(own & kSameOrientation))) {
    domains.Append(nullptr);
    types.push_back(256);
  }
}
