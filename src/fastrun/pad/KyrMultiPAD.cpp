#include "KyrMultiPAD.h"

#include "KyrOrxnull.h"
#include "KyrPAD.h"

KyrMultiPAD::KyrMultiPAD() = default;

KyrMultiPAD::~KyrMultiPAD() {
  for (int i = 1; i <= Size(); ++i) delete static_cast<KyrPAD*>((*this)[i]);
  RemoveAll();
}

void KyrMultiPAD::SetSharingMode(unsigned char sharing) {
  if (sharing && Size() != 2) KyrOrxnull(__FILE__, __LINE__);
  sharingMode_ = sharing;
}

KyrPAD* KyrMultiPAD::GetPAD(int position) const {
  if (position < 1 || position > Size()) return nullptr;
  return static_cast<KyrPAD*>((*this)[position]);
}

unsigned char KyrMultiPAD::IsInAtLeastOnePAD(int comparison, KyrTopology* object, int* index) {
  if (index) *index = 0;
  for (int i = Size(); i >= 1; --i) {
    KyrPAD* pad = GetPAD(i);
    if (pad && pad->Is(comparison, object, pad->GetAutomaticReRun())) {
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}

unsigned char KyrMultiPAD::IsAppearedInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Appeared, object, index);
}

unsigned char KyrMultiPAD::IsDisappearedInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Disappeared, object, index);
}

unsigned char KyrMultiPAD::IsPersistentInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Persistent, object, index);
}

// In sharing mode a change in one analysis prevails over persistence in another: an object
// kept for one input and changed for the other is both appeared and disappeared.
unsigned char KyrMultiPAD::IsAppeared(KyrTopology* object, int* index) {
  if (IsAppearedInAtLeastOnePAD(object, index)) return 1;
  if (!sharingMode_) return 0;
  const unsigned char persistent = IsPersistentInAtLeastOnePAD(object, index);
  return persistent && IsDisappearedInAtLeastOnePAD(object, nullptr);
}

unsigned char KyrMultiPAD::IsDisappeared(KyrTopology* object, int* index) {
  if (IsDisappearedInAtLeastOnePAD(object, index)) return 1;
  if (!sharingMode_) return 0;
  const unsigned char persistent = IsPersistentInAtLeastOnePAD(object, index);
  return persistent && IsAppearedInAtLeastOnePAD(object, nullptr);
}

unsigned char KyrMultiPAD::IsPersistent(KyrTopology* object, int* index) {
  if (!IsPersistentInAtLeastOnePAD(object, index)) return 0;
  if (!sharingMode_) return 1;
  return !IsAppearedInAtLeastOnePAD(object, nullptr) &&
         !IsDisappearedInAtLeastOnePAD(object, nullptr);
}

unsigned char KyrMultiPAD::Is(int comparison, KyrTopology* object) {
  switch (comparison) {
    case KyrPAD_Appeared:
      return IsAppeared(object);
    case KyrPAD_Disappeared:
      return IsDisappeared(object);
    case KyrPAD_Persistent:
      return IsPersistent(object);
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
  }
}

unsigned char KyrMultiPAD::IsAnything(KyrTopology* object) {
  return IsPersistent(object) || IsAppeared(object) || IsDisappeared(object);
}

void KyrMultiPAD::GetAllPersistents(KyrRawCollPV& out, int type, unsigned char followDuplicates,
                                    int padIndex) {
  KyrPAD* pad = GetPAD(padIndex);
  if (!pad) return;
  const int count = pad->GetNbElements(KyrPAD_Persistent, type);
  for (int i = 0; i < count; ++i) {
    KyrTopology* element = pad->GetIthElement(i, KyrPAD_Persistent, type, followDuplicates);
    if (!element) continue;
    // In sharing mode an element is appeared or disappeared exactly when some analysis finds
    // it appeared or disappeared (persistence in another changes neither answer).
    if (sharingMode_ && (IsAppearedInAtLeastOnePAD(element, nullptr) ||
                         IsDisappearedInAtLeastOnePAD(element, nullptr)))
      continue;
    out.Append(element);
  }
}

void KyrMultiPAD::GetAllAppearedOrAllDisappeared(KyrRawCollPV& out, int type,
                                                 unsigned char followDuplicates, int padIndex,
                                                 int comparison) {
  if (comparison != KyrPAD_Appeared && comparison != KyrPAD_Disappeared) {
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrPAD* pad = GetPAD(padIndex);
  if (!pad) return;
  const int count = pad->GetNbElements(comparison, type);
  for (int i = 0; i < count; ++i) {
    KyrTopology* element = pad->GetIthElement(i, comparison, type, followDuplicates);
    if (element) out.Append(element);
  }
  if (!sharingMode_) return;
  const int nbPersistent = pad->GetNbElements(KyrPAD_Persistent, type);
  for (int i = 0; i < nbPersistent; ++i) {
    KyrTopology* element = pad->GetIthElement(i, KyrPAD_Persistent, type, followDuplicates);
    if (!element) continue;
    const unsigned char changed =
        comparison == KyrPAD_Appeared ? IsDisappeared(element) : IsAppeared(element);
    if (changed) out.Append(element);
  }
}

void KyrMultiPAD::GetAllCells(KyrRawCollPV& out, int type, unsigned char followDuplicates,
                              int padIndex, int comparison) {
  if (comparison == KyrPAD_Persistent) {
    GetAllPersistents(out, type, followDuplicates, padIndex);
  } else {
    GetAllAppearedOrAllDisappeared(out, type, followDuplicates, padIndex, comparison);
  }
}
