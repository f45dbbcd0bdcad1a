// The live body's queries beyond the counts: the manifolds by kind, the cell manifolds of a
// list of cells, the sorted declarative manifolds, the platform links, the options' settings
// and the colours of the manifold kinds.

#include <cstdio>
#include <string>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDRepOptions.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrVqTools.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
// This code also covers declarative manifolds and cell-manifold groups, so GetManifolds returns
// those as well.
constexpr unsigned kManifoldType = 0x1600003u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kDeclarativeType = 0x1610004u;
}  // namespace

// Walks links_ backwards, so the most recently linked manifold comes first. Null links are
// skipped, and a link must pass both the type code and the cast to be listed.
void KyrLiveBodyOrx::GetManifolds(KyrListPtrKyrManifold& manifolds) {
  manifolds.RemoveAll();
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(kManifoldType))
      if (auto* manifold = dynamic_cast<KyrManifold*>(*it)) manifolds.Append(manifold);
}

void KyrLiveBodyOrx::GetCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  // A count of zero skips the scan. UnStream relies on the exact test: it sets the count to -1
  // before calling here, so that the freshly read links are scanned and can be counted.
  if (groupCount_ == 0) return;
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (*it && (*it)->IsImplementationOfType(kCellManifoldGroupType))
      if (auto* group = dynamic_cast<KyrCellManifoldGroup*>(*it)) groups.Append(group);
}

long KyrLiveBodyOrx::GetAllCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) {
  GetCellManifoldGroups(groups);
  return KYR_S_OK;
}

// A cell of the body that the journals report and that no cell manifold holds is an integrity
// error of the live body, when its checker is on.
void KyrLiveBodyOrx::ReportCellWithoutCellManifold(KyrCell* cell) {
  // Tested first because collecting the expected cells is work that only the checker needs.
  if (!IsIntegrityActive(kIntegrityChecker, kIntegrityOwner)) return;
  KyrListPtrKyrCell expected;
  KyrVqTools::GetExpectedCellsForReporting(body_, expected, 0, 0);
  // List positions start at 1, so 0 means that the cell is not among the expected ones and its
  // lack of a cell manifold is not reported.
  if (expected.Locate(cell) == 0) return;
  const KyrOrxObject* impl = cell->GetImpl();
  const std::string message =
      "KyrLiveBodyOrx::GetCellManifoldFromCells Warning: CellManifold not found for Cell with tag " +
      std::to_string(impl ? static_cast<unsigned>(impl->GetTag()) : 0u);
  DumpIntegrityError(kIntegrityChecker, kIntegrityOwner, message.c_str(), 1);
}

// Lists each cell manifold once, in the order in which the cells first lead to it: if A and B lie
// on M1 and C on M2, the cells {A, C, B} give {M1, M2}. A flushed platform error answers
// KYR_E_FAIL and leaves in the list what was appended before it.
long KyrLiveBodyOrx::GetCellManifoldFromCells(const KyrListPtrKyrCell& cells,
                                              KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    std::unordered_set<KyrCellManifold*> seen;
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrCellManifold* manifold = GetCellManifoldFromCell(cells[i]);
      if (manifold && seen.insert(manifold).second) manifolds.Append(manifold);
      // A null entry in the caller's list is passed over silently; only a real cell without a
      // manifold goes to the integrity check, which dereferences it.
      if (!manifold && cells[i]) ReportCellWithoutCellManifold(cells[i]);
    }
    return KYR_S_OK;
  });
}

// Puts bone fillets and bone chamfers first and keeps the scan's order within both parts: {draft,
// fillet, button, chamfer} becomes {fillet, chamfer, draft, button}. A null entry lands in the
// second part.
void KyrLiveBodyOrx::GetSortedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) {
  manifolds.RemoveAll();
  KyrListPtrKyrDeclarativeManifold all, others;
  GetDeclarativeManifolds(all);
  for (int i = 1; i <= all.Size(); ++i) {
    KyrDeclarativeManifold* manifold = all[i];
    if (manifold && (manifold->GetAsBoneFillet() || manifold->GetAsBoneChamfer()))
      manifolds.Append(manifold);
    else
      others.Append(manifold);
  }
  for (int i = 1; i <= others.Size(); ++i) manifolds.Append(others[i]);
}

// Appends to the caller's lists without emptying them, and follows links_ forwards, unlike the
// manifold scans. The optional integers and names get one entry per link, so entries added by one
// call correspond by position.
void KyrLiveBodyOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, int, KyrRawCollint* integers,
                                 KyrListValKyrString* names) const {
  int i = 0;
  for (KyrIOrxObject* link : links_) {
    ++i;
    links.Append(link);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Live %d", i + 1);
      names->Append(KyrString(text));
    }
    if (integers) integers->Append(2);
  }
}

// Answers KYR_E_FAIL without a body or a registered definition, 1 when no attribute matches, and
// otherwise what QueryInterface answers on the first match.
long KyrLiveBodyOrx::GetXVMRef(void** reference, const KyrIID& iid) {
  if (reference) *reference = nullptr;
  const KyrOrxAttributeDef* xvm = KyrOrxAttrId::Find("XVMOrxAttribute", "XVMOrxAttribute");
  if (!body_ || !xvm) return KYR_E_FAIL;
  const KyrOrxObject* impl = body_->GetImpl();
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(impl)) {
    auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(a);
    // Climbing the parents lets an attribute whose definition derives from the XVM one match too.
    // An attribute that is not streamed starts with a null definition and is skipped.
    for (const KyrOrxAttributeDef* def = streamed ? streamed->GetAttributeDefinition() : nullptr;
         def; def = def->parent)
      if (def == xvm) return streamed->QueryInterface(iid, reference);
  }
  return 1;
}

short KyrLiveBodyOrx::GetOrxSoftWareLevel() const {
  return options_ ? options_->GetOrxSoftWareLevel() : 0;
}
int KyrLiveBodyOrx::GetDeclarativeOriginModeler() const {
  return options_ ? options_->GetDeclarativeOriginModeler() : 0;
}
// Without options the answer is -1 here and for the industry, but 0 for the software level and the
// origin modeler.
int KyrLiveBodyOrx::GetDeclarativeApplication() const {
  return options_ ? options_->GetDeclarativeApplication() : -1;
}
int KyrLiveBodyOrx::GetDeclarativeContextIndustry() const {
  return options_ ? options_->GetDeclarativeContextIndustry() : -1;
}

bool KyrLiveBodyOrx::IsOutdated(KyrSoftwareConfiguration* configuration,
                                KyrPGMDRepBehavior* behaviour,
                                int& reason) {
  // Set before the early return so that the caller gets a defined reason even when there is
  // nothing to compare.
  reason = 1;
  if (!behaviour || !options_) return false;
  KyrDRepOptions::Outdated_Reason why{1};
  const bool outdated = options_->IsOutdated(behaviour, configuration, why);
  reason = static_cast<int>(why);
  return outdated;
}

void KyrLiveBodyOrx::GetUserColor(unsigned code, int, int& red, int& green, int& blue) {
  auto set = [&](int r, int g, int b) {
    red = r;
    green = g;
    blue = b;
  };
  using Project = KyrtfoProjectPilot::ProjectName;
  switch (code) {
    case 0x1613106u: return set(250, 225, 0);
    case 0x1613206u: return set(238, 118, 0);
    case 0x1613306u: return set(151, 255, 255);
    case 0x1613406u:
      // Setting 32 is both the switch and the red value: 10, 0, 20 in settings 32 to 34 give that
      // colour, while a 0 in setting 32 selects the fixed one whatever the other two hold.
      if (GetTFOProjectLevel(static_cast<Project>(32)) != 0)
        return set(GetTFOProjectLevel(static_cast<Project>(32)),
                   GetTFOProjectLevel(static_cast<Project>(33)),
                   GetTFOProjectLevel(static_cast<Project>(34)));
      return set(150, 100, 100);
    case 0x1613506u: return set(163, 31, 21);
    default: break;
  }
  // Matches 0x1612206, 0x1612306 and so on up to 0x1612606. A code such as 0x1612307 is in the
  // range but fails the low-byte test and gets the default green.
  if (code >= 0x1612206u && code < 0x1612607u && (code & 0xFFu) == 0x06u) return set(205, 192, 176);
  set(0, 205, 0);
}

// Differs from the user colours only for 0x1613306, which turns from (151, 255, 255) to (250, 225,
// 0); 0x1613106 has that colour in both.
void KyrLiveBodyOrx::GetExpertColor(unsigned code, int application, int& red, int& green,
                                    int& blue) {
  if (code == 0x1613106u || code == 0x1613306u) {
    red = 250;
    green = 225;
    blue = 0;
    return;
  }
  GetUserColor(code, application, red, green, blue);
}

// Leaves the three colours untouched for a null or non-declarative manifold, so the caller must
// set them beforehand.
void KyrLiveBodyOrx::GetExpertLocalColor(KyrManifold* manifold, int, int& red, int& green,
                                         int& blue) {
  KyrOrxObject* impl = manifold ? manifold->CastToImplementation(kDeclarativeType) : nullptr;
  if (auto* declarative = dynamic_cast<KyrDeclarativeManifoldOrx*>(impl))
    declarative->GetDebugColor(red, green, blue);
}
