/*
 * Stores the values, type and support geometries of a chamfer as a ribbon face specification that
 * can be cloned and found again from a face.
 */
#include "KyrGMChamferFaceDescription.h"

KyrGMChamferFaceSpec::KyrGMChamferFaceSpec(int type, double firstValue, double secondValue,
                                           KyrGeometry* firstSupport, KyrGeometry* secondSupport)
    : KyrGMRibbonFaceSpec("KyrGMChamferFaceSpec"),
      firstValue_(firstValue),
      secondValue_(secondValue),
      firstSupport_(firstSupport),
      secondSupport_(secondSupport),
      type_(type) {}

KyrGMChamferFaceSpec::~KyrGMChamferFaceSpec() {
  firstSupport_ = nullptr;
  secondSupport_ = nullptr;
}

KyrGMRibbonFaceSpec* KyrGMChamferFaceSpec::Clone() const {
  auto* copy =
      new KyrGMChamferFaceSpec(type_, firstValue_, secondValue_, firstSupport_, secondSupport_);
  // The constructor takes no ribbon, so it is set separately; the support pointers are shared with
  // the source.
  copy->SetRibbon(GetRibbon());
  return copy;
}

KyrGMChamferFaceSpec* KyrGMChamferFaceSpec::GetFromFace(KyrIOrxObject* face) {
  KyrGMRibbonFaceSpec* spec = FindOnObject(face);
  // The lookup can return another kind of ribbon specification, which the virtual accessor filters
  // out.
  return spec ? spec->GetAsChamferFaceSpec() : nullptr;
}
