// The face's upward links (the shells on its sides), its upward step with the touch of its
// first loop, and its iterators.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomFaceBrdrIter.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBnddIter.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqScanData.h"
#include "KyrVqShell.h"
#include "KyrWeekVersioning.h"

namespace {
/// The tag of the upward entry of a face-in-shell link: 1 for side +1, 0 for side -1; any
/// other link is an invalid upward modelling.
int TagOf(KyrVqLinkType link) {
  if (link.GetKind() != KyrVqLinkType::kOriented) KyrVqTopology::InvalidUpwardModelisation();
  const short side = link.GetOrientation();
  if (side != 1 && side != -1) KyrVqTopology::InvalidUpwardModelisation();
  return side == 1 ? 1 : 0;
}

/// The index of the entry of `shell` with `tag`, -1 when none.
int FindEntry(const KyrSubdBoundingFace::UpwardTopology& upward, const KyrVqShell* shell, int tag) {
  for (int i = 0; i < upward.GetCount(); ++i)
    if (upward.GetShell(i) == shell && upward.GetTag(i) == tag) return i;
  return -1;
}

/// The level of "VqFace_AddUpwardLink": the one of the configuration of the current subdivision
/// session, 0 outside a session or without configuration. A platform error while reading it is
/// flushed and reads as 0.
int AddUpwardLinkLevel() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return 0;
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    return configuration ? configuration->GetOrxLevel("VqFace_AddUpwardLink") : 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return 0;
  }
}

/// Whether one of the component shells of `skin` belongs to a composite shell built on `shell`;
/// a null component is a broken engine invariant.
bool SkinComposedOn(KyrSubdIntersectionSkin* skin, const KyrVqShell* shell) {
  KyrSubdArrayComponentShellP& components = skin->GetSharings();
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdCompositeShell* composite = component->GetOwner();
    if (composite && composite->GetShell() == shell) return true;
  }
  return false;
}
}  // namespace

int KyrVqFace::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  if (subdFace_) {
    const KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
    for (int i = upward.GetCount() - 1; i >= 0; --i) {
      KyrVqShell* shell = upward.GetShell(i);
      if (!shell) {
        KyrOrxnull();
        continue;
      }
      const KyrVqLinkType link = KyrVqLinkType::Oriented(upward.GetTag(i) == 1 ? 1 : -1);
      if (depthUp(record, this, shell, record.LinkToHand(link), result)) return result;
    }
  }
  // A touched face touches its first loop, which carries the face's box, unless the level of
  // the platform no longer does it: the face then keeps a mark of its own.
  if (record.action == ActionTouch && subdFace_) {
    const KyrVqLocatedDomains* domains = GetDomains();
    KyrVqDomain* loop = domains ? domains->FirstLoopFound() : nullptr;
    if (loop && !loop->IsTouched()) {
      if (KyrSoftwareConfiguration::GetCurrentLevel() <
          KyrOrxVersionLevel_No_Automatic_Touch_On_OuterLoop)
        loop->SetTouched(true);
      else
        newTouch_ = 1;
    }
  }
  return endUp(record);
}

void KyrVqFace::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  KyrVqShell* shell = owner ? owner->CastToShell() : nullptr;
  if (!shell || !subdFace_) {
    KyrOrxnull();
    return;
  }
  const int tag = TagOf(link);
  KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
  if (FindEntry(upward, shell, tag) < 0) upward.Append(shell, tag);
  // Before the fix of the domain creation, a face of an intersection skin that is composed on
  // this shell keeps the side shells it has: the skin's composite shell stands for the shell.
  const bool fixed = GetWeekVersioning("TopToolsCreateDomainFix", 6, true) &&
                     AddUpwardLinkLevel() >= KyrOrxVersionLevel_VqFace_AddUpwardLink;
  if (!fixed)
    if (KyrSubdIntersectionSkin* skin = subdFace_->GetShared())
      if (SkinComposedOn(skin, shell)) return;
  // The link's side names the side shell directly: during an activation scan the shell and the
  // face enter the new context one after the other, so no context test may stand in the way.
  if (tag == 1)
    subdFace_->SetLeftShell(shell);
  else
    subdFace_->SetRightShell(shell);
}

void KyrVqFace::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  KyrVqShell* shell = owner ? owner->CastToShell() : nullptr;
  if (!shell || !subdFace_) {
    KyrOrxnull();
    return;
  }
  const int tag = TagOf(link);
  KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
  const int index = FindEntry(upward, shell, tag);
  if (index < 0) return;
  upward.RemoveAt(index);
  // The side that the shell held goes back to the first remaining shell of the same side.
  const bool heldSide =
      tag == 1 ? subdFace_->GetLeftShell() == shell : subdFace_->GetRightShell() == shell;
  if (!heldSide) return;
  if (tag == 1)
    subdFace_->SetLeftShell(nullptr);
  else
    subdFace_->SetRightShell(nullptr);
  for (int i = 0; i < upward.GetCount(); ++i) {
    if (upward.GetTag(i) != tag) continue;
    if (KyrVqShell* next = upward.GetShell(i)) subdFace_->SetSideShell(next, 3);
    break;
  }
}

void KyrVqFace::RemoveAllUpwardLink() {
  if (!subdFace_) return;
  subdFace_->GetUpwardTopology().Reset();
  subdFace_->SetLeftShell(nullptr);
  subdFace_->SetRightShell(nullptr);
}

KyrBoundaryIterator* KyrVqFace::CreateBoundaryIterator() {
  if (!GetContainer()) {
    KyrOrxnull();
    return nullptr;
  }
  auto iterator = std::make_unique<KyrVqDomFaceBrdrIter>();
  iterator->SetVqFace(this);
  return iterator.release();
}

KyrBoundedCellsIterator* KyrVqFace::CreateBoundedCellsIterator(KyrBody* body) {
  auto iterator = std::make_unique<KyrVqFaceBnddIter>();
  if (!iterator) {
    KyrOrxnull();
    return nullptr;
  }
  iterator->Set(static_cast<KyrCell*>(GetInterface()), body);
  return iterator.release();
}

bool KyrVqFace::IsTouched() {
  if (KyrVqCell::IsTouched()) return true;
  KyrSubdFaceSurface* occurrence = GetSubdFace();
  if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsTouched() != KyrSubdBooleanTrue)
    return false;
  SetTouched(true);
  return true;
}
