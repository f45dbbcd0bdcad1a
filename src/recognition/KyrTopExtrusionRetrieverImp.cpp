/*
 * Defines the retriever's operator identifier, a constant string built during static
 * initialisation.
 */
#include "KyrTopExtrusionRetrieverImp.h"

const KyrString KyrTopExtrusionRetrieverImp::_OperatorId("TopExtrusionRetriever");
