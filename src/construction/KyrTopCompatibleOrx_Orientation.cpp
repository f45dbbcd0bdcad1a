// The orientation stabilisation of the compatible results: every result shell and wire keeps
// the orientation of the input domain it comes from.

#include <cstdlib>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopMultiResult.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

bool IsShellOrWire(KyrVqDomain* domain) {
  return dynamic_cast<KyrVqShell*>(domain) || dynamic_cast<KyrVqWire*>(domain);
}

// What the result cell table keeps of a cell of a result shell or wire.
struct ResultCell {
  KyrVqDomain* domain;
  KyrBody* body;
  short orientation;
};

// The orientation of the use `index` of `domain` (asked again of the domain when the
// enumeration gives neither 1 nor -1).
short UseOrientation(KyrVqDomain* domain, int index, KyrVqCell*& cell) {
  short orientation = 0;
  cell = domain->GetCellImpl(index, &orientation);
  if (orientation != 1 && orientation != -1) domain->GetCellImpl(index, &orientation);
  return orientation;
}

}  // namespace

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
        if (cell) cells.emplace(cell, ResultCell{domain, bodies[r], orientation});
      }
    }
  }
  std::free(bodies);
  std::free(journals);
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
    std::vector<std::pair<KyrVqDomain*, int>> touched;
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(vq->GetDomain(d));
      if (!domain || !IsShellOrWire(domain)) continue;
      // A domain that went through unchanged keeps its orientation.
      if (resultDomains.count(domain)) {
        forget(domain);
        continue;
      }
      std::unordered_set<KyrVqDomain*> reached;
      for (int u = 1; u <= domain->GetNbCellUses(); ++u) {
        KyrVqCell* cell = nullptr;
        const short o = UseOrientation(domain, u, cell);
        if (!cell) continue;
        std::vector<KyrVqCell*> images;
        if (cells.count(cell)) {
          images.push_back(cell);
        } else {
          for (KyrOrxJournalList* journal : resultJournals) {
            KyrListPtrKyrIOrxObject lasts;
            journal->FindLasts(cell->GetInterface(), lasts, 1);
            for (KyrIOrxObject* last : lasts) {
              KyrVqCell* image = last ? KyrOrxTopologyImpl::GetImplementVqCell(last) : nullptr;
              if (image && image->GetDimension() == cell->GetDimension()) images.push_back(image);
            }
          }
        }
        for (KyrVqCell* x : images) {
          auto record = cells.find(x);
          if (record == cells.end()) continue;
          KyrVqDomain* e = record->second.domain;
          if (!reached.insert(e).second) continue;
          const short p = record->second.orientation;
          const int cmp = x == cell ? 1
                                    : CompareCellsOri(static_cast<KyrCell*>(cell->GetInterface()),
                                                      static_cast<KyrCell*>(x->GetInterface()),
                                                      record->second.body, configuration);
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

  // The inversions, in place; a result that the model does not let be modified in place would
  // be replaced by an inverted duplicate.
  for (auto it = toInvert.rbegin(); it != toInvert.rend(); ++it) {
    KyrVqDomain* domain = *it;
    if (domain->IsFrozen())
      KYR_NOT_YET_BUILT(
          "KyrTopCompatibleOrx::StabilizeOrientations (the inverted duplicate of a result that "
          "cannot be modified in place)");
    domain->Invert();
  }
}
