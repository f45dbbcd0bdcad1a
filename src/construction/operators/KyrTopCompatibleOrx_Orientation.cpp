// The orientation stabilisation of the compatible results: every result shell and wire keeps
// the orientation of the input domain it comes from.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

// A null domain gives false, since dynamic_cast of a null pointer is null.
bool IsShellOrWire(KyrVqDomain* domain) {
  return dynamic_cast<KyrVqShell*>(domain) || dynamic_cast<KyrVqWire*>(domain);
}

// What the result cell table keeps of a cell of a result shell or wire.
struct ResultCell {
  // The domain that recorded the cell first; the vote of an input cell goes to this domain.
  KyrVqDomain* domain;
  KyrBody* body;
  // How the cell is used in that domain, to be compared with its use in the input domain.
  short orientation;
};

// The orientation of the use `index` of `domain` (asked again of the domain when the
// enumeration gives neither 1 nor -1).
short UseOrientation(KyrVqDomain* domain, int index, KyrVqCell*& cell) {
  short orientation = 0;
  // The cell comes from this first call; a second call only asks for the orientation again and
  // ignores the returned cell.
  cell = domain->GetCellImpl(index, &orientation);
  if (orientation != 1 && orientation != -1) domain->GetCellImpl(index, &orientation);
  return orientation;
}

}  // namespace

// Works in three stages: it records the cells of the result shells and wires, follows each input
// cell to its result cells to find which result domains are reversed, then inverts those. A domain
// is settled once: its records are dropped as soon as it is decided, so the first input body that
// reaches it has the say and it enters the list of inversions at most once.
void KyrTopCompatibleOrx::StabilizeOrientations() {
  // The results: their shell and wire domains, the record of each of their cells, and their
  // journals.
  std::unordered_set<KyrVqDomain*> resultDomains;
  std::unordered_map<KyrVqCell*, ResultCell> cells;
  std::vector<KyrOrxJournalList*> resultJournals;
  std::vector<KyrBody*> resultBodies;
  // The table is read without marking its results taken: the caller takes them.
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  if (KyrExtTopMultiResult* extension = GetMultiExtension())
    extension->GetAllResults(bodies, journals, count);
  for (int r = 0; r < count; ++r) {
    resultBodies.push_back(bodies[r]);
    if (journals && journals[r]) resultJournals.push_back(journals[r]);
    KyrVqBody* vq = bodies[r] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[r]) : nullptr;
    if (!vq) continue;
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(vq->GetDomain(d));
      if (!domain || !IsShellOrWire(domain)) continue;
      resultDomains.insert(domain);
      for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
        KyrVqCell* cell = nullptr;
        const short orientation = UseOrientation(domain, i, cell);
        // emplace keeps an existing record, so a cell used by two result domains, or twice by one,
        // stays with the first use met.
        if (cell) cells.emplace(cell, ResultCell{domain, bodies[r], orientation});
      }
    }
  }
  // Only the arrays are freed here; the bodies and journals they listed are still used below
  // through the cell records and resultJournals.
  std::free(bodies);
  std::free(journals);
  // Settles a domain by dropping its records, so later input cells no longer reach it. A shared
  // cell recorded under another domain is kept, hence the test on the owner.
  auto forget = [&](KyrVqDomain* domain) {
    for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
      KyrVqCell* cell = nullptr;
      UseOrientation(domain, i, cell);
      auto found = cells.find(cell);
      if (found != cells.end() && found->second.domain == domain) cells.erase(found);
    }
  };

  std::vector<KyrVqDomain*> toInvert;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  for (int i = 1; _InputBodies && i <= _InputBodies->Size(); ++i) {
    KyrBody* input = (*_InputBodies)[i];
    KyrVqBody* vq = input ? KyrOrxTopologyImpl::GetImplementVqBody(input) : nullptr;
    if (!vq) {
      KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
      continue;
    }
    // The sign voted for each result domain reached from this input body: 1 keeps it, -1 inverts
    // it. It is applied only after all domains of the body have voted, because two of them may
    // disagree.
    std::vector<std::pair<KyrVqDomain*, int>> touched;
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(vq->GetDomain(d));
      if (!domain || !IsShellOrWire(domain)) continue;
      // A domain that went through unchanged keeps its orientation.
      if (resultDomains.count(domain)) {
        // Without this, a cell of another input domain could still lead here and have the
        // unchanged domain inverted.
        forget(domain);
        continue;
      }
      // Gives each input domain a single vote per result domain: the first image with a record
      // decides, and its other cells are not compared.
      std::unordered_set<KyrVqDomain*> reached;
      for (int u = 1; u <= domain->GetNbCellUses(); ++u) {
        KyrVqCell* cell = nullptr;
        const short o = UseOrientation(domain, u, cell);
        if (!cell) continue;
        std::vector<KyrVqCell*> images;
        if (cells.count(cell)) {
          // A cell that is itself in a result is its own image and needs no journal search.
          images.push_back(cell);
        } else {
          for (KyrOrxJournalList* journal : resultJournals) {
            KyrListPtrKyrIOrxObject lasts;
            journal->FindLasts(cell->GetInterface(), lasts, 1);
            for (KyrIOrxObject* last : lasts) {
              KyrVqCell* image = last ? KyrOrxTopologyImpl::GetImplementVqCell(last) : nullptr;
              // Images of another dimension are dropped, as their orientation cannot be compared
              // with that of the cell.
              if (image && image->GetDimension() == cell->GetDimension()) images.push_back(image);
            }
          }
        }
        for (KyrVqCell* x : images) {
          auto record = cells.find(x);
          // The image lies in no recorded shell or wire, or its domain is already settled.
          if (record == cells.end()) continue;
          KyrVqDomain* e = record->second.domain;
          if (!reached.insert(e).second) continue;
          const short p = record->second.orientation;
          const int cmp = x == cell ? 1
                                    : CompareCellsOri(static_cast<KyrCell*>(cell->GetInterface()),
                                                      static_cast<KyrCell*>(x->GetInterface()),
                                                      record->second.body, configuration);
          // The use in the domain and the direction of the cell itself both count, and two
          // reversals cancel out. With o = 1, p = -1 and cmp = 1 the sign is -1, an inversion;
          // with o = 1, p = -1 and cmp = -1 it is 1 and the domain is kept.
          const int sign = (o == p && cmp == 1) || (o != p && cmp == -1) ? 1 : -1;
          auto entry = std::find_if(touched.begin(), touched.end(),
                                    [&](const auto& t) { return t.first == e; });
          if (entry == touched.end()) {
            touched.emplace_back(e, sign);
          } else if (entry->second != sign) {
            // The input domains disagree: the domain's own geometry decides.
            auto* itf = static_cast<KyrDomain*>(e->GetInterface());
            const bool invert = e->CastToShell() ? IsShellToInvert(itf, record->second.body)
                                                 : IsWireToInvert(itf, record->second.body);
            if (invert) toInvert.push_back(e);
            // The vote is removed because the case is decided here; left in place, it could list
            // the domain a second time, and a second inversion would undo the first.
            touched.erase(entry);
            forget(e);
          }
        }
      }
    }
    for (const auto& [e, sign] : touched) {
      if (sign == -1) toInvert.push_back(e);
      forget(e);
    }
  }

  // The inversions: in place when the model lets the domain be modified, otherwise in an
  // inverted duplicate of its result, which then replaces the result with a copy of its journal.
  KyrExtTopMultiResult* extension = toInvert.empty() ? nullptr : GetMultiExtension();
  // Both arrays were freed above; with nothing to invert, the final calls to free must get null
  // and not the old pointers.
  bodies = nullptr;
  journals = nullptr;
  count = 0;
  if (extension) extension->GetAllResults(bodies, journals, count);
  for (int r = 0; r < count && !toInvert.empty(); ++r) {
    KyrBody* result = bodies[r];
    KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!vqResult) continue;
    auto belongs = [&](KyrVqDomain* domain) {
      for (int d = 1; d <= vqResult->GetNbDomains(); ++d)
        if (KyrOrxTopologyImpl::GetImplementVqDomain(vqResult->GetDomain(d)) == domain)
          return true;
      return false;
    };
    // Declared outside the try block so that the handler can release what was made before an
    // error.
    KyrBody* duplicate = nullptr;
    KyrSmartBodyDuplicator* duplicator = nullptr;
    KyrTopData data;
    try {
      for (auto it = toInvert.rbegin(); it != toInvert.rend(); ++it) {
        KyrVqDomain* domain = *it;
        // This first pass handles only the frozen domains of this result. They are all marked
        // before the single Run, and one duplicator, made at the first of them, serves them all.
        if (!belongs(domain) || !domain->IsFrozen()) continue;
        if (!duplicator) {
          duplicate = vqResult->GetFactory()->CreateBody(1, "");
          GetTopData(data);
          duplicator = duplicate ? duplicate->CreateSmartDuplicator(result, data) : nullptr;
          if (!duplicator) KyrSubdBlockThrowInternalError(0x2000d);
        }
        domain->SetTouched(true);
      }
      if (duplicator) duplicator->Run();
      for (auto it = toInvert.rbegin(); it != toInvert.rend();) {
        KyrVqDomain* domain = *it;
        if (!belongs(domain)) {
          ++it;
          continue;
        }
        if (!domain->IsFrozen()) {
          domain->Invert();
        } else {
          // The frozen original stays as it is and its image in the duplicate is inverted. The
          // duplicator is set here, since the first pass made it for the same frozen domains.
          KyrDomain* image =
              duplicator->GetDuplicatedDomain(static_cast<KyrDomain*>(domain->GetInterface()));
          KyrVqDomain* vqImage = image ? KyrOrxTopologyImpl::GetImplementVqDomain(image) : nullptr;
          if (!vqImage) KyrSubdBlockThrowInternalError(0x2000d);
          vqImage->Invert();
        }
        // Erases the current element while walking backwards. In [A, B, C] with it on B,
        // std::next(it).base() points to B, erase returns the position of C, and the reverse
        // iterator built from that designates A, the next to visit.
        it = decltype(it)(toInvert.erase(std::next(it).base()));
      }
      if (duplicator) {
        // Freezing comes after the inversions, since the domains of the duplicate are modified
        // directly above.
        if (GetFreezeMode() == KyrBodyFreezeMode_On)
          KyrOrxTopologyImpl::GetImplementVqBody(duplicate)->CompletedFreeze(this);
        KyrOrxJournalList* journal = journals && journals[r] ? journals[r]->Duplicate() : nullptr;
        // Results are numbered from 1 here while r starts at 0. A result without journal is
        // replaced with a null one.
        extension->ReplaceResult(r + 1, duplicate, journal);
        // The duplicate is now a result; clearing the pointer keeps the handler from removing it
        // if a later step throws.
        duplicate = nullptr;
        duplicator->Release();
        duplicator = nullptr;
      }
    } catch (KyrError&) {
      // Undoes only the current result: the duplicator goes first, then the unfinished duplicate
      // leaves its container. Results already replaced in earlier turns stay replaced.
      if (duplicator) duplicator->Release();
      if (duplicate) {
        KyrOrxObject* impl = duplicate->GetBoundImplementation();
        if (impl && impl->GetContainer()) impl->GetContainer()->Remove(impl);
      }
      std::free(bodies);
      std::free(journals);
      throw;
    }
  }
  std::free(bodies);
  std::free(journals);
}
