#include "KyrCellManifoldPatternCreator.h"

KYR_DEFINE_POOL(KyrCellManifoldPatternCreator, kyrorxPoolTEMP, 4)

KyrCellManifoldPatternCreator::KyrCellManifoldPatternCreator()
    : KyrDeclarativeManifoldAgent("KyrCellManifoldPatternCreator") {}

KyrCellManifoldPatternCreator::KyrCellManifoldPatternCreator(short, const KyrMathTransformation&)
    : KyrCellManifoldPatternCreator() {}

KyrCellManifoldPatternCreator::KyrCellManifoldPatternCreator(const KyrCellManifoldPatternCreator&)
    : KyrCellManifoldPatternCreator() {}

KyrCellManifoldPatternCreator::KyrCellManifoldPatternCreator(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrCellManifoldPatternCreator::~KyrCellManifoldPatternCreator() = default;
