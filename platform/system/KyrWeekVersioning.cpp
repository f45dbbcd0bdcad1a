#include "KyrWeekVersioning.h"

bool GetWeekVersioning(const char* /*name*/, int /*week*/, bool defaultValue) {
  return defaultValue;
}
