#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"

KyrEdgeEdgeIntersectionCheckDiagnosis::KyrEdgeEdgeIntersectionCheckDiagnosis() = default;
KyrEdgeEdgeIntersectionCheckDiagnosis::~KyrEdgeEdgeIntersectionCheckDiagnosis() = default;
