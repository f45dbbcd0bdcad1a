/*
 * Builds, copies and finds the fillet values attached to a face. Create and Clone both go through
 * the value constructor, which stores its arguments unchecked. Support geometries are held as
 * plain pointers, so a clone shares them with its source.
 */
#include "KyrGMFilletFaceDescription.h"

// The three types have no default in the class, so they are set here; radius, section value and
// supports keep theirs (0.0, 0.5, null).
KyrGMFilletFaceSpec::KyrGMFilletFaceSpec()
    : KyrGMRibbonFaceSpec("KyrGMFilletFaceSpec"),
      type_(static_cast<KyrFilletType>(0)),
      radiusType_(static_cast<KyrFilletRadiusType>(0)),
      sectionType_(static_cast<KyrFilletSectionType>(0)) {}

KyrGMFilletFaceSpec::KyrGMFilletFaceSpec(KyrFilletType type, double radius,
                                         KyrFilletRadiusType radiusType,
                                         KyrFilletSectionType sectionType, double sectionValue,
                                         KyrGeometry* firstSupport, KyrGeometry* secondSupport)
    : KyrGMRibbonFaceSpec("KyrGMFilletFaceSpec"),
      radius_(radius),
      sectionValue_(sectionValue),
      type_(type),
      radiusType_(radiusType),
      sectionType_(sectionType),
      firstSupport_(firstSupport),
      secondSupport_(secondSupport) {}

KyrGMFilletFaceSpec::~KyrGMFilletFaceSpec() {
  // Cleared, not deleted: a clone may still point to the same geometries.
  firstSupport_ = nullptr;
  secondSupport_ = nullptr;
}

KyrGMFilletFaceSpec* KyrGMFilletFaceSpec::Create(KyrFilletType type, double radius,
                                                 KyrFilletRadiusType radiusType,
                                                 KyrFilletSectionType sectionType,
                                                 double sectionValue, KyrGeometry* firstSupport,
                                                 KyrGeometry* secondSupport) {
  return new KyrGMFilletFaceSpec(type, radius, radiusType, sectionType, sectionValue, firstSupport,
                                 secondSupport);
}

KyrGMFilletFaceSpec* KyrGMFilletFaceSpec::GetFromFace(KyrIOrxObject* face) {
  KyrGMRibbonFaceSpec* spec = FindOnObject(face);
  // The lookup yields the base type; the virtual call narrows it without a cast.
  return spec ? spec->GetAsFilletFaceSpec() : nullptr;
}

KyrGMRibbonFaceSpec* KyrGMFilletFaceSpec::Clone() const {
  KyrGMFilletFaceSpec* copy = Create(type_, radius_, radiusType_, sectionType_, sectionValue_,
                                     firstSupport_, secondSupport_);
  // Create takes no ribbon, so without this call the copy would lose it.
  copy->SetRibbon(GetRibbon());
  return copy;
}
