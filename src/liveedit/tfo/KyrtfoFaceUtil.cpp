#include "KyrtfoFaceUtil.h"

#include <cmath>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrLoop.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void Colour(KyrCell* cell, int red, int green, int blue) {
  if (KyrOrxObject* object = cell ? cell->GetImpl(0) : nullptr) object->PutColor(red, green, blue);
}

}  // namespace

bool KyrtfoFaceUtil::AreParallel(const KyrMathVector& u, const KyrMathVector& v, double angle) {
  const double alpha = KyrMathGetAngle(u, v);
  return std::fabs(alpha) < angle || std::fabs(kPi - alpha) < angle;
}

KyrLoop* KyrtfoFaceUtil::GetExternalLoop(KyrFace* face) {
  KyrLoop* outer = nullptr;
  KyrVisitLocatedDomains(KyrOrxTopologyImpl::GetImplementVqFace(face),
                         [&](KyrVqDomain* domain, short location) {
                           if (!domain || location != 1 || !domain->CastToLoop()) return true;
                           outer = dynamic_cast<KyrLoop*>(domain->GetInterface());
                           return false;
                         });
  return outer;
}

KyrLoop* KyrtfoFaceUtil::GetLoop(KyrFace* face, KyrEdge* edge, short* side) {
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vq ? vq->GetDomains() : nullptr;
  if (!domains || !edge) return nullptr;
  KyrLoop* found = nullptr;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    if (!domain || !domain->CastToLoop()) continue;
    short rankSide = 0;
    if (domain->GetCellRank(edge, &rankSide) == 0) continue;
    found = dynamic_cast<KyrLoop*>(domain->GetInterface());
    if (side) *side = rankSide;
  }
  return found;
}

void KyrtfoFaceUtil::PutColorOnFaceList(const KyrListPtrKyrFace& faces, int red, int green,
                                        int blue) {
  for (KyrFace* face : faces) Colour(face, red, green, blue);
}

void KyrtfoFaceUtil::PutColorOnFaceHT(const KyrFaceHashTable& faces, int red, int green,
                                      int blue) {
  for (int i = 0; i < faces.Size(); ++i) Colour(faces.Get(i), red, green, blue);
}
