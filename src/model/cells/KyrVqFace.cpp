#include "KyrVqFace.h"

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLocatedDomains.h"

namespace {
/// Presents `KyrFace` on a `KyrVqFace`.
class TIEKyrFaceKyrVqFace : public KyrOrxTie<KyrFace> {
 public:
  explicit TIEKyrFaceKyrVqFace(KyrVqFace* impl) : KyrOrxTie<KyrFace>(impl) {}

  KyrSurface* GetSurface(short* orientation) override { return Face()->GetSurface(orientation); }
  void SetSurface(KyrSurface* surface, short orientation) override {
    Face()->SetSurface(surface, orientation);
  }
  double CalcArea() override { return Face()->CalcArea(); }
  bool EvalNormal(const KyrSurParam& param, KyrMathVector& normal, int flag) override {
    return Face()->EvalNormal(param, normal, flag);
  }
  void EstimateCenterParam(KyrSurParam& param) override { Face()->EstimateCenterParam(param); }
  const KyrSurLimits* Get2DBoundingBox() override { return Face()->Get2DBoundingBox(); }
  const KyrMathBox* Get3DBoundingBox() override { return Face()->Get3DBoundingBox(); }
  KyrFace* SmartDuplication(KyrBody* body, KyrShell* fromShell, KyrShell* toShell,
                            KyrOrxJournalList* journal) override {
    return Face()->SmartDuplication(body, fromShell, toShell, journal);
  }
  KyrFace* SmartDuplicationReplace(KyrBody* body, KyrShell* shell, KyrOrxJournalList* journal,
                                   KyrVqSmartBodyDuplicator* smart) override {
    return Face()->SmartDuplicationReplace(body, shell, journal, smart);
  }
  // The interface asks the plain reporting mode.
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    return Face()->IsCandidateForReporting(body, 0) ? 1 : 0;
  }

 private:
  KyrVqFace* Face() const { return static_cast<KyrVqFace*>(impl_); }
};

KyrFillDictionary sKyrFaceBinding(KyrVqFace::MetaObject(), KyrFace::MetaObject(),
                                  &CreateTIEKyrFaceKyrVqFace, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrFaceKyrVqFace(void* implementation, void*) {
  return Tie_Construct<TIEKyrFaceKyrVqFace, KyrVqFace>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqFace, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqFace, 0x8012005u, kyrorxPoolTOPO, 100)

KyrVqFace::KyrVqFace(KyrOrxContainer* container) : KyrVqCell(container, 2, nullptr) {
  BindTieFromDictionary(MetaObject());
  KyrSubdFaceSurface* subdFace = new KyrSubdFaceSurface();
  if (!subdFace) KyrSubdBlockThrowInternalError(0x2000d);
  LinkOccurence(subdFace);
}

KyrVqFace::~KyrVqFace() {
  if (KyrSubdFaceSurface* subdFace = subdFace_) {
    // The face's located domains live in its engine face, which may outlive it in a garbage
    // collector: they let go of the face now, while it is still whole, not when the engine face
    // is deleted. A refusal cannot leave a destructor: it becomes a null report.
    if (KyrVqLocatedDomains* domains = subdFace->GetDomains()) {
      try {
        domains->Clear();
      } catch (...) {
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
    try {
      RemoveOccurence(subdFace, 0);
    } catch (...) {
      KyrOrxnull(__FILE__, __LINE__);
    }
    subdFace->SetClass(nullptr);
    KyrSubdOccurence* occurrence = subdFace;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    subdFace_ = nullptr;
  }
}

void KyrVqFace::LinkOccurence(KyrSubdOccurence* occurrence) {
  KyrSubdFaceSurface* subdFace = occurrence ? occurrence->CastToFaceSurface() : nullptr;
  if (!subdFace) {
    KyrOrxnull();
    return;
  }
  if (subdFace == subdFace_) return;
  if (KyrSubdFaceSurface* previous = subdFace_) {
    subdFace_ = nullptr;
    previous->SetClass(nullptr);
    KyrSubdOccurence* old = previous;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(old);
  }
  subdFace_ = subdFace;
  subdFace_->SetClass(this);
}

KyrSubdStatus KyrVqFace::RemoveOccurence(KyrSubdOccurence* occurrence, int) {
  if (!KyrSubdOccurence::IsLive(occurrence)) {
    KyrOrxnull();
    return KyrSubdStatusKept;
  }
  if (occurrence != static_cast<KyrSubdOccurence*>(subdFace_))
    KyrSubdBlockThrowInternalError(0x20009);
  // A frozen face keeps its engine face unless the face itself is going.
  if (!IsBeingRemoved() && subdFace_->IsModifiable() == KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  // The support the engine face attached to this face leaves with it (the face still being its
  // class lets go of it); a face that is not cleared afterwards would hold it forever.
  KyrSubdFaceSurface* removed = subdFace_;
  removed->SetSupportSurface(nullptr);
  subdFace_ = nullptr;
  removed->SetClass(nullptr);
  return IsFrozen() ? KyrSubdStatusKept : KyrSubdStatusReplaced;
}

bool KyrVqFace::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqFace::GetType() const { return 512; }

int KyrVqFace::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqFace)); }

namespace {
/// Unlinks the first content of `list` with `unlink` until the list is empty; an unlink that
/// leaves the count as it was is a broken engine invariant (0x2000d).
template <typename Unlink>
void UnlinkAll(KyrSubdOccurence& face, KyrSubdArrayOccurenceP* (KyrSubdOccurence::*list)() const,
               Unlink unlink) {
  for (KyrSubdArrayOccurenceP* contents = (face.*list)(); contents && contents->GetCount() > 0;
       contents = (face.*list)()) {
    const int count = contents->GetCount();
    KyrSubdOccurence* content = (*contents)[0];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    unlink(content);
    KyrSubdArrayOccurenceP* after = (face.*list)();
    if (after && after->GetCount() >= count) KyrSubdBlockThrowInternalError(0x2000d);
  }
}
}  // namespace

void KyrVqFace::Clear() {
  if (KyrVqLocatedDomains* domains = GetDomains()) domains->Clear();
  if (KyrSubdFaceSurface* subdFace = subdFace_) {
    if (subdFace->GetSupportSurface()) subdFace->SetSupportSurface(nullptr);
    RemoveAllUpwardLink();
    UnlinkAll(*subdFace, &KyrSubdOccurence::GetLowerDimContents,
              [&](KyrSubdOccurence* content) { subdFace->UnlinkLowerDimContent(content, 0); });
    UnlinkAll(*subdFace, &KyrSubdOccurence::GetLower2DimContents,
              [&](KyrSubdOccurence* content) { subdFace->UnlinkLower2DimContent(content, 0); });
    UnlinkAll(*subdFace, &KyrSubdOccurence::GetIsoDimContents,
              [&](KyrSubdOccurence* content) { subdFace->UnlinkIsoDimContent(content, 0); });
    if (KyrSubdFace* partner = subdFace->GetConfusedFace()) {
      if (!partner->CastToBoundingFace()) {
        // A group of confused faces lives only as long as the faces it confuses.
        try {
          partner->IsolateAndDelete();
        } catch (KyrError& error) {
          KyrOrxOutput::GetErr() << " <** KyrVqFace::Clear() error on remaining ConfusedFace"
                                 << "\n";
          error.Flush();
        }
      } else if (partner->GetConfusedFace() == subdFace) {
        partner->SetConfusedFace(nullptr);
      }
      subdFace->SetConfusedFace(nullptr);
    }
  }
  KyrVqTopology::Clear();
}

int KyrVqFace::GetDynamicMemoryBytes() const {
  int bytes = KyrVqCell::GetDynamicMemoryBytes();
  if (subdFace_)
    bytes +=
        static_cast<int>(subdFace_->GetStaticMemoryBytes() + subdFace_->GetDynamicMemoryBytes());
  return bytes;
}
