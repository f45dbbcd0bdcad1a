/*
 * Reads attributes, colours, mean points and context validity from cell-manifold groups, and
 * changes groups in two ways: by running a group operator or by rewriting a group that already
 * exists. The reading helpers answer bad or empty input with null, a failure code or zeros, while
 * the two changing methods raise an error when an object they depend on is absent. Just the
 * operator run uses the stored configuration; the other methods are static and work on their
 * arguments alone.
 */
#include "KyrCellManifoldGroupUtilities.h"

#include <memory>
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"

#include "KyrBaseUnknown.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrError.h"
#include "KyrGMLiveInputDataCMGManager.h"
#include "KyrMathTransformation.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroupAttribute.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrCellManifoldGroupUtilities, kyrorxPoolTEMP, 4)

namespace {
// The caller passes its own line, so the error names the failed test and not this helper. Since it
// does not return, code after a test may use the tested pointer.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrManifoldGroupAttribute* KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(
    KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute ? attribute->GetAsManifoldGroupAttribute() : nullptr;
}

KyrManifoldGroupAttribute* KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(
    const KyrListPtrKyrCellManifoldGroup& groups) {
  // These lists count from 1 to Size() inclusive; a null entry yields a null attribute and the
  // search goes on.
  for (int i = 1; i <= groups.Size(); ++i)
    if (KyrManifoldGroupAttribute* attribute = GetManifoldGroupAttribute(groups[i]))
      return attribute;
  return nullptr;
}

long KyrCellManifoldGroupUtilities::GetColor(KyrCellManifoldGroup* group, int& red, int& green,
                                             int& blue) {
  // Set before the attribute is looked up, so the failing return also leaves defined values.
  red = green = blue = 7;
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  if (!attribute) return KYR_E_FAIL;
  attribute->GetColor(red, green, blue);
  return 0;
}

// The oriented box of a cell is the box of the cell along the coordinate axes; its first stored
// point is its centre.
void KyrCellManifoldGroupUtilities::GetCoord(const KyrListPtrKyrCell& cells, float& x, float& y,
                                             float& z) {
  x = y = z = 0.f;
  // The sums are kept in double and narrowed once after the division, which limits the rounding
  // lost over many cells.
  double sx = 0, sy = 0, sz = 0;
  int count = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) continue;
    KyrMathBox box;
    cell->GetBoundingBox(box);
    const KyrMathOBB oriented(box);
    // An undefined box is left out of the count as well as the sums. Centres at x = 1 and x = 2
    // plus one undefined box give 3 / 2 = 1.5, not 1.
    if (!oriented.IsDefined()) continue;
    sx += oriented.GetCentre().GetX();
    sy += oriented.GetCentre().GetY();
    sz += oriented.GetCentre().GetZ();
    ++count;
  }
  // Keeps the division below from running with a count of zero; the outputs already hold 0.
  if (count == 0) return;
  x = static_cast<float>(sx / count);
  y = static_cast<float>(sy / count);
  z = static_cast<float>(sz / count);
}

bool KyrCellManifoldGroupUtilities::IsValidContexts(
    const KyrListPtrKyrCellManifoldGroup& contextGroups, KyrCellManifoldGroup* group,
    KyrCellManifoldsManager* manager) {
  KyrListPtrKyrCellManifold own;
  if (group) group->GetContexts(own);
  // The group's own contexts are looked at first: one of them is enough to accept the group
  // without reading the context groups or the manager.
  if (own.Size() > 0 || contextGroups.Size() == 0) return true;
  KyrCellManifoldGroup* first = contextGroups[1];
  if (!first) return true;
  KyrListPtrKyrCellManifold contexts;
  first->GetContexts(contexts);
  if (contexts.Size() == 0) return true;
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  // Without a carrier the allowed dangling cell manifolds are none.
  KyrListPtrKyrCellManifold dangling;
  if (impl && impl->GetAgentInputDataCarrier())
    impl->GetAgentInputDataCarrier()->GetAllowedDanglingCMList(dangling);
  return KyrGMTessformUtilities::HaveCommonElements(contexts, dangling);
}

long KyrCellManifoldGroupUtilities::RunGroupOperatorForOneGroup(KyrCellManifoldGroupOperator* op,
                                                                KyrCellManifoldGroup*& group) {
  if (!op) InvalidData(__LINE__);
  if (op->Run() != 0) {
    // The operator belongs to the caller and outlives the error, so its inputs are released before
    // raising.
    op->ClearInputs();
    InvalidData(__LINE__);
  }
  KyrOrxJournalList journal;
  if (configuration_ &&
      configuration_->GetOrxLevel("") >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1)
    journal.SetConfiguration(configuration_);
  // The journal is filled while the operator still has its inputs; they are cleared right after,
  // ahead of the tests below that can raise.
  op->FillCellManifoldGroupJournal(&journal);
  op->ClearInputs();
  journal.Tass();
  KyrListPtrKyrCellManifoldGroup groups;
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    // Last objects of other types fail the cast and are ignored.
    for (int i = 1; i <= lasts.Size(); ++i)
      if (auto* made = dynamic_cast<KyrCellManifoldGroup*>(lasts[i])) groups.Append(made);
  }
  // A group named by several items must count once: A, A becomes one group and passes, while A, B
  // stays two and raises.
  groups.RemoveDuplicates();
  if (groups.Size() != 1) InvalidData(__LINE__);
  group = groups[1];
  return 0;
}

KyrCellManifoldGroup* KyrCellManifoldGroupUtilities::UpdateExistingGroupContext(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* imageTypes, const KyrListPtrKyrCellManifold& contextImages,
    const KyrListValShort& contextTypes, KyrCellManifoldGroupLayer* layer,
    KyrCellManifoldsManager* manager, bool& flag) {
  // Set first, so that each early null return below leaves it true.
  flag = true;
  if (!layer || !layer->AcceptsGroup(images, imageTypes)) return nullptr;
  KyrCellManifoldGroup* found = nullptr;
  for (int i = 1; i <= images.Size(); ++i) {
    if (!images[i]) InvalidData(__LINE__);
    KyrCellManifoldGroup* holder =
        liveBody ? liveBody->GetCellManifoldGroupFromCellManifold(images[i], layer) : nullptr;
    if (!holder) continue;
    // A second image with a holder ends the search even when both lie in the same group, since
    // holders are counted and not compared.
    if (found) return nullptr;
    found = holder;
  }
  if (!found) return nullptr;
  flag = false;
  KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(found);
  if (!impl) InvalidData(__LINE__);
  // The sons are read before the content is replaced and handed back in, so the group is rewritten
  // with the sons it had.
  KyrListPtrKyrCellManifoldGroup sons;
  impl->GetSons(sons);
  impl->SetContent(images, imageTypes, &sons, &contextImages, &contextTypes, layer);
  // A given group that the input data of the live operation move keeps the flag set.
  KyrGMLiveInputDataCMGManager inputData(manager, group, images);
  // The transformation itself is not used, just whether there is one; the unique_ptr deletes it on
  // leaving.
  std::unique_ptr<KyrMathTransformation> transformation(inputData.GetTransfo(false));
  if (transformation) flag = true;
  return found;
}
