/*
 * Saves, loads, copies and moves a chamfer through its host, its two supports and its code. The
 * two section values are neither written nor handed over: SetParts measures them again from the
 * planes, directly in UnStream and Move3D and through the constructor for copies. The copies and
 * the move share ImagesThrough to find the new parts.
 */
#include "KyrAnalyticChamfer.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryCopy.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPlane.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryStream;
using namespace KyrGeometryCopy;

int KyrAnalyticChamfer::GetType() const { return kAnalyticChamferType; }

int KyrAnalyticChamfer::GetStreamPreferedRank() const { return kLineRank; }

void KyrAnalyticChamfer::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 3, 0);
  out.WriteObject(nullptr, host_, "Host", 0);
  out.WriteObject(nullptr, supports_[0], "FirstSupport", 0);
  out.WriteObject(nullptr, supports_[1], "SecondSupport", 0);
  out.WriteLong(code_, "Code");
}

void KyrAnalyticChamfer::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 3, "Host");
  const char* labels[3] = {"Host", "FirstSupport", "SecondSupport"};
  KyrSurface* parts[3] = {nullptr, nullptr, nullptr};
  for (int k = 0; k < 3; ++k) {
    parts[k] = Linked<KyrSurface>(linked, k + 1, KyrGeometricTypes::kSurface, this, labels[k]);
    // The type asked for above is a surface in general, but SetParts can measure only planes and
    // would leave both values at 0 for anything else.
    if (!dynamic_cast<KyrPlane*>(parts[k])) Refuse(KyrOrxStreamError::kBadReference, labels[k]);
  }
  const int code = ReadCount(in, "Code", 3, 7);
  // The range check lets 3 to 7 through and this line removes 5 and 6, which leaves 3, 4 and 7. It
  // is the last check before SetParts, so a refused record changes nothing.
  if (code == 5 || code == 6) Refuse(KyrOrxStreamError::kCountOutOfRange, "Code");
  SetParts(parts[0], parts[1], parts[2], code);
}

bool KyrAnalyticChamfer::ImagesThrough(KyrCloneManager& manager, KyrSurface*& host,
                                       KyrSurface*& support0, KyrSurface*& support1) {
  const KyrMathTransformation2D* uv = nullptr;
  host = SupportImage(manager, host_, uv);
  support0 = ImageOf(manager, supports_[0]);
  support1 = ImageOf(manager, supports_[1]);
  if (!host || !support0 || !support1) return false;
  // The chamfer has its host's parameters, so the host's map is also its own. It is recorded only
  // once all three images are there.
  if (uv) manager.SetTransfoUV(this, *uv);
  return true;
}

KyrIOrxObject* KyrAnalyticChamfer::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  KyrSurface *host = nullptr, *support0 = nullptr, *support1 = nullptr;
  if (!target || !ImagesThrough(manager, host, support0, support1)) return nullptr;
  return Answer(new KyrAnalyticChamfer(target, host, support0, support1, code_));
}

KyrIOrxObject* KyrAnalyticChamfer::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  KyrSurface *host = nullptr, *support0 = nullptr, *support1 = nullptr;
  if (!target || !ImagesThrough(manager, host, support0, support1)) return nullptr;
  auto* copy = new KyrAnalyticChamfer(target, host, support0, support1, code_);
  copy->IsModified();
  return Answer(copy);
}

void KyrAnalyticChamfer::Move3D(KyrTransfoManager& manager) {
  // Comes before the manager is asked for images, so a frozen chamfer raises the error even if an
  // image would turn out to be missing.
  CheckModifiable("AnalyticChamferMove3D");
  KyrSurface *host = nullptr, *support0 = nullptr, *support1 = nullptr;
  if (!ImagesThrough(manager, host, support0, support1)) return;
  // Measures the section anew: with code 3 and distances 5 and 8, planes scaled by 2 give 10 and
  // 16, while an angle of code 4 or 7 stays the same.
  SetParts(host, support0, support1, code_);
  IsModified();
}
