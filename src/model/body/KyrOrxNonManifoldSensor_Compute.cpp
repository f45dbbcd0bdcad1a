// Computing the non-manifold sensor of a body, building its records and reading them back.

#include <cstdio>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqScanNonManifold.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"
#include "KyrechSet.h"

namespace {
/// The first object of the role `role` of `record` (with a new reference), null when none.
KyrIOrxObject* FirstObject(const KyrechAttribute* record, const KyrechMeta& role) {
  KyrIOrxObject* object = nullptr;
  int count = 0;
  record->GetTechValue(role, &object, 1, count);
  return count > 0 ? object : nullptr;
}

/// The model topology behind the holder of `record` when it is a cell, else null.
KyrVqTopology* HolderCell(const KyrechAttribute* record) {
  KyrIOrxObject* holder = FirstObject(record, KyrOrxNonManifoldSensor::NonManifold_Holder());
  KyrOrxObject* impl = holder ? holder->GetBoundImplementation() : nullptr;
  // The record keeps its own reference on the holder, so the implementation stays usable after
  // this release for as long as the record does.
  if (holder) holder->Release();
  if (!impl || !impl->IsATypeOf(KyrOrxTopologyImpl::kCellCode)) return nullptr;
  return impl->CastToKyrVqTopology();
}
}  // namespace

KyrOrxNonManifoldSensor* KyrOrxNonManifoldSensor::ComputeNonManifold(KyrBody* body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetControlledVqBody(body) : nullptr;
  if (!vqBody) return nullptr;
  // The former sensor goes before the scan, so a scan without findings, or one that throws, leaves
  // the body with no sensor rather than an outdated one.
  if (KyrOrxStreamAttribute* former = KyrOrxStreamAttribute::FindOn(vqBody, GetId()))
    vqBody->RemoveAttribute(former);
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "ComputeNonManifold", 1);

  KyrVqScanNonManifold scanner;
  try {
    vqBody->Down(KyrVqTopology::ScanClosure, KyrVqTopology::ActionNonTrivialConnectivity, &scanner,
                 static_cast<KyrVqTopology*>(nullptr), 0, nullptr);
  } catch (KyrError& error) {
    // An error that is not rethrown only ends the walk: records collected before it still make a
    // sensor below.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  KyrechSet* set = scanner.GetRecordSet();
  if (!set) return nullptr;
  auto* sensor = new KyrOrxNonManifoldSensor(set);
  // State and frozen flag are set before the sensor goes on the body, because IsPersistent reads
  // both; on an unfrozen body the sensor is attached but not streamed.
  sensor->SetState(1);
  sensor->SetFrozenFlag(vqBody->IsFrozen());
  vqBody->AddAttribute(sensor);
  // Gives up the creation reference. The body's reference keeps the sensor alive, so the returned
  // pointer is only sure to last until the attribute is removed, for instance by the next
  // ComputeNonManifold.
  sensor->Release();
  return sensor;
}

KyrechAttribute* KyrOrxNonManifoldSensor::Cell_BuildAttribute(
    KyrBody* body, KyrCell* holder, const KyrListPtrOf<KyrOrxArrayOfOrientedObjects>& paths) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* record = new KyrechAttribute("TheHolder");
  KyrIOrxObject* bodyObject = body;
  KyrIOrxObject* holderObject = holder;
  record->AddValue(NonManifold_Body(), &bodyObject, 1);
  record->AddValue(NonManifold_Holder(), &holderObject, 1);
  for (int i = 1; i <= paths.Size(); ++i) {
    auto* path = new KyrechAttribute("ThePath");
    // A null entry still gets its numbered role, so numbers match positions in paths: with the
    // second of three null, Path_2 holds a ThePath without objects.
    if (const KyrOrxArrayOfOrientedObjects* objects = paths[i]) {
      std::vector<KyrIOrxObject*> buffer;
      buffer.reserve(static_cast<size_t>(objects->Size()));
      for (int k = 1; k <= objects->Size(); ++k) buffer.push_back(objects->GetObject(k));
      path->AddValue(NonManifold_Path(), buffer.data(), static_cast<int>(buffer.size()));
    }
    // The longest name, Path_2147483647, takes 16 characters with the ending null.
    char roleName[32];
    std::snprintf(roleName, sizeof roleName, "Path_%d", i);
    record->AddValue(KyrechMeta(roleName, KyrechMeta::kFormatAttribute, 1), path);
    path->Release();
  }
  return record;
}

// Counts distinct path ends per finding and keeps the maximum per holder dimension. A face finding
// whose three paths end in e1, e2 and e1 has 2 ends; after an earlier face finding with 1,
// signature[2] goes from 1 to 2.
void KyrOrxNonManifoldSensor::GetBoundedSignature(int32_t signature[3]) const {
  signature[0] = signature[1] = signature[2] = 0;
  if (!set_) return;
  for (int i = 0; i < set_->Size(); ++i) {
    const KyrechAttribute* record = set_->Get(i);
    KyrVqTopology* holder = HolderCell(record);
    if (!holder) continue;
    // Holds addresses for comparison only, so the objects can be released while their pointers
    // stay in the set.
    std::set<KyrIOrxObject*> ends;
    for (int r = 0; r < record->GetRoleCount(); ++r) {
      if (record->GetRole(r).GetFormat() != KyrechMeta::kFormatAttribute) continue;
      KyrechAttribute* path = nullptr;
      record->GetTechValue(record->GetRole(r), path);
      if (!path) continue;
      for (int k = 0; k < path->GetRoleCount(); ++k) {
        const KyrechMeta& role = path->GetRole(k);
        // A dimension below 1 would give an empty vector, on which back() is undefined.
        if (role.GetFormat() != KyrechMeta::kFormatObject || role.GetDimension() < 1) continue;
        std::vector<KyrIOrxObject*> objects(static_cast<size_t>(role.GetDimension()), nullptr);
        int count = 0;
        path->GetTechValue(role, objects.data(), role.GetDimension(), count);
        if (objects.back()) ends.insert(objects.back());
        for (KyrIOrxObject* object : objects)
          if (object) object->Release();
      }
      path->Release();
    }
    const short dimension = holder->GetDimension();
    // The signature has entries for dimensions 0 to 2, so a holder of dimension 3 is left out.
    if (dimension < 3 && static_cast<int32_t>(ends.size()) > signature[dimension])
      signature[dimension] = static_cast<int32_t>(ends.size());
  }
}

// Both services must run on every finding without failing; the faces found by the first are
// not handed to the second, which is asked with two empty lists.
int64_t KyrOrxNonManifoldSensor::CheckBRepServices() const {
  if (!set_) return 0;
  int64_t failures = 0;
  for (int i = 0; i < set_->Size(); ++i) {
    const KyrechAttribute* record = set_->Get(i);
    KyrIOrxObject* bodyObject = FirstObject(record, NonManifold_Body());
    KyrBody* body = dynamic_cast<KyrBody*>(bodyObject);
    KyrVqTopology* holder = HolderCell(record);
    KyrCell* cell = holder ? dynamic_cast<KyrCell*>(holder->GetInterface()) : nullptr;
    // A record that gives no body or no cell is skipped and not counted as a failure.
    if (body && cell) {
      try {
        KyrListPtrKyrCell faces;
        KyrRawCollKyrLONG32 counts;
        long status = 0;
        try {
          status = KyrTopTools::GetBorderedFaces(body, cell, faces, counts, 0);
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
          status = KYR_E_FAIL;
        }
        // The cast looks at the low 32 bits: 0x80000000 in a 64-bit long is positive, but negative
        // as int32_t. After a failure here the second service is not run, so a finding adds at
        // most one.
        if (static_cast<int32_t>(status) < 0) {
          ++failures;
        } else {
          KyrListPtrKyrCell first, second, edges;
          KyrRawCollKyrLONG32 orientations, sizes;
          long common = 0;
          try {
            common = KyrTopGN_CommonEdges(body, &first, &second, edges, orientations, sizes,
                                          KyrOrxVersionCommonEdges_New, 0, nullptr);
          } catch (KyrError& error) {
            if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
            error.Flush();
            common = KYR_E_FAIL;
          }
          if (static_cast<int32_t>(common) < 0) ++failures;
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          // The rethrow skips the release at the end of the loop body, so the reference is given
          // back here.
          if (bodyObject) bodyObject->Release();
          throw;
        }
        error.Flush();
        ++failures;
      }
    }
    if (bodyObject) bodyObject->Release();
  }
  return failures;
}
