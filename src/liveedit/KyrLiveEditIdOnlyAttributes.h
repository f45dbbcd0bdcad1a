#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the live-edition subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrLiveEditIdOnlyAttributes.cpp.

class KyrGMLivePatternAttr : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttr> {};
class KyrGMLivePatternAttrActivationInstance
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrActivationInstance> {};
class KyrGMLivePatternAttrComplete : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrComplete> {};
class KyrGMLivePatternAttrLinearTransfo
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrLinearTransfo> {};
class KyrGMLivePatternAttrOriginPoint
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrOriginPoint> {};
class KyrGMLivePatternAttrReference : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrReference> {};
class KyrGMLivePatternAttrRotationAngle
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrRotationAngle> {};
class KyrGMLivePatternAttrRotationAxis
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrRotationAxis> {};
class KyrGMLivePatternAttrRotationVectorToCenter
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrRotationVectorToCenter> {};
class KyrGMLivePatternAttrSecondaryTransformation
    : public KyrVqIdOnlyAttribute<KyrGMLivePatternAttrSecondaryTransformation> {};
class KyrtfoContextualManifoldDependencies
    : public KyrVqIdOnlyAttribute<KyrtfoContextualManifoldDependencies> {};
