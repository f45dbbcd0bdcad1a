#include "KyrGroupRecognizerBase.h"

KYR_DEFINE_POOL(KyrGroupRecognizerBase, kyrorxPoolTEMP, 8)

KyrGroupRecognizerBase::KyrGroupRecognizerBase(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrGroupRecognizerBase::KyrGroupRecognizerBase(const KyrGroupRecognizerBase& other)
    : KyrDeclarativeManifoldAgent(other.GetName().c_str()) {}

KyrGroupRecognizerBase::~KyrGroupRecognizerBase() = default;

long KyrGroupRecognizerBase::CreateImageManifolds() { return RecognizeGroups(); }
