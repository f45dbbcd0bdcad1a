#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the recognition subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrRecognitionIdOnlyAttributes.cpp.

class KyrChamferAdvancedRecognizer : public KyrVqIdOnlyAttribute<KyrChamferAdvancedRecognizer> {};
class KyrChamferManifoldCreator : public KyrVqIdOnlyAttribute<KyrChamferManifoldCreator> {};
class KyrChamferManifoldCreatorInfraContext
    : public KyrVqIdOnlyAttribute<KyrChamferManifoldCreatorInfraContext> {};
class KyrChamferRecognizer : public KyrVqIdOnlyAttribute<KyrChamferRecognizer> {};
class KyrDrivenChamferRecognizer : public KyrVqIdOnlyAttribute<KyrDrivenChamferRecognizer> {};
class KyrFilletAdvancedRecognizer : public KyrVqIdOnlyAttribute<KyrFilletAdvancedRecognizer> {};
class KyrFilletManifoldCreator : public KyrVqIdOnlyAttribute<KyrFilletManifoldCreator> {};
class KyrFilletManifoldCreatorInfraContext
    : public KyrVqIdOnlyAttribute<KyrFilletManifoldCreatorInfraContext> {};
class KyrFilletRecognizer : public KyrVqIdOnlyAttribute<KyrFilletRecognizer> {};
class KyrLogoRecognizer : public KyrVqIdOnlyAttribute<KyrLogoRecognizer> {};
class KyrNotchManifoldCreator : public KyrVqIdOnlyAttribute<KyrNotchManifoldCreator> {};
