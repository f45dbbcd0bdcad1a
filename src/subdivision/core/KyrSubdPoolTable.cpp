#include "KyrSubdPoolTable.h"

const char* KyrSubdPoolFamilyName(KyrSubdPoolFamily family) {
  return family == KyrSubdPoolFamily::kTemp ? kyrorxPoolTEMP : kyrorxPoolTOPO;
}
