/*
 * Builds the root object of a model and registers how it is presented as a `KyrBody`. A static
 * dictionary entry pairs the two classes with the tie maker; the constructor binds its tie from
 * that dictionary and then makes the body its own upward context. Nothing stands above a body, so
 * its upward link count is 0 and the other upward link members raise an error.
 */
#include "KyrVqBody.h"

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxInternalErrorReport.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"

namespace {
/// Presents `KyrBody` on a `KyrVqBody`.
class TIEKyrBodyKyrVqBody : public KyrOrxTie<KyrBody> {
 public:
  explicit TIEKyrBodyKyrVqBody(KyrVqBody* impl) : KyrOrxTie<KyrBody>(impl) {}
};

// Constructed during static initialisation, which puts the class pair and its maker in place
// before the constructor of a body looks for a tie. The maker is defined further down but declared
// in the header, so it can be named here.
KyrFillDictionary sKyrBodyBinding(KyrVqBody::MetaObject(), KyrBody::MetaObject(),
                                  &CreateTIEKyrBodyKyrVqBody, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrBodyKyrVqBody(void* implementation, void*) {
  // The `void*` carries no type, so the caller must pass a pointer that really is a `KyrVqBody*`;
  // nothing here can check it.
  return Tie_Construct<TIEKyrBodyKyrVqBody, KyrVqBody>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqBody, KyrVqTopObject)
KYR_VQ_DEFINE_CONCRETE(KyrVqBody, 0x8000004u, kyrorxPoolTOPO, 50)

int KyrVqBody::_NumberOfCreatedBodies = 0;

// The base receives a null context because the body cannot be named as its own context until its
// counters exist; the constructor body does that last.
KyrVqBody::KyrVqBody(KyrOrxContainer* container) : KyrVqTopObject(container, 4, nullptr) {
  ++_NumberOfCreatedBodies;
  BindTieFromDictionary(MetaObject());
  // Either condition is enough: the state bit is set, or a tie interface was bound just above.
  // Testing before the bind would report bodies that are about to get their tie.
  if (!HasStateBits(kItfThroughVirtual) && !GetTieInterface()) orxier(667);
  // The circle is initialised first, so that it exists when the next call makes this body its own
  // context.
  InitializeUpwardCircle();
  SetUpwardLinksComputedForBody(this);
}

KyrVqBody::~KyrVqBody() = default;

int KyrVqBody::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqBody::_IsStreamable"); }

void KyrVqBody::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqBody::Stream"); }

void KyrVqBody::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqBody::UnStream");
}

int KyrVqBody::GetType() const { return 500; }

int KyrVqBody::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqBody::GetStaticMemoryBytes"); }

int KyrVqBody::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqBody::GetNumberOfDownwardLinks"); }

void KyrVqBody::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqBody::GetDownwardLink");
}

// The answer is 0 whatever the dimension, so a loop bounded by this count never reaches
// `GetUpwardLink`, which would raise an error.
int KyrVqBody::GetNumberOfUpwardLinks(short) { return 0; }

void KyrVqBody::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) { InvalidUpwardModelisation(); }

void KyrVqBody::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

void KyrVqBody::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

// This raises an error even though there is nothing to remove, so code that clears upward links in
// general must leave bodies out.
void KyrVqBody::RemoveAllUpwardLink() { InvalidUpwardModelisation(); }

void KyrVqBody::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqBody::PropagateQuery");
}

void KyrVqBody::_GetBoundingBox(KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqBody::_GetBoundingBox"); }

int KyrVqBody::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqBody::DOWNWARD"); }

int KyrVqBody::UPWARD(KyrVqUP_DATA&) { KYR_NOT_YET_BUILT("KyrVqBody::UPWARD"); }
