/*
 * Walks two packs in step, runs a fresh comparison operator on each pair of geometries and folds
 * the results into one code. The pack keeps bare pointers and deletes none of them, so the
 * geometries must outlive it.
 */
#include "KyrGeometryPack.h"

#include "KyrCompareContext.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrGeometry.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"

KyrGeometryPack::KyrGeometryPack(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {}

KyrGeometryPack::~KyrGeometryPack() = default;

void KyrGeometryPack::Add(KyrGeometry* geometry) {
  if (geometry) geometries_.push_back(geometry);
}

int KyrGeometryPack::Compare(const KyrGeometryPack& other, double tolerance, double /*resolution*/,
                             KyrOrxOutput* out, KyrRawColldouble* /*distances*/) const {
  if (geometries_.size() != other.geometries_.size()) return 1;
  int answer = 0;
  for (std::size_t i = 0; i < geometries_.size(); ++i) {
    KyrGeometry* mine = geometries_[i];
    KyrGeometry* theirs = other.geometries_[i];
    KyrGeoFactory* factory = mine->GetFactory();
    if (!factory) return 3;
    KyrCompareContext context(configuration_, tolerance);
    KyrCompareGeometryOpe* compare = CreateKyrCompareGeometry(factory, &context);
    compare->SetFirstGeometry(mine);
    compare->SetSecondGeometry(theirs);
    compare->Run();
    // The result is read before Remove, since the operator must not be used after it.
    const int result = compare->GetResult();
    compare->Remove();
    if (result == KyrCompareGeometryOpe::kDifferent ||
        result == KyrCompareGeometryOpe::kDifferentKinds) {
      if (out) *out << "KyrGeometryPack: geometries " << static_cast<int>(i + 1) << " differ\n";
      // The loop goes on after a difference so that out names each differing pair; a later
      // geometry without a factory still turns the answer into 3.
      answer = 2;
    }
  }
  return answer;
}
