/*
 * Writes trace lines by scanning a text once, copying plain characters and expanding the marks
 * that stand for this object or for listed ones.
 */
#include "KyrTopRibTraceObject.h"

#include <cstring>

#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"

KyrTopRibTraceObject::~KyrTopRibTraceObject() = default;

const char* KyrTopRibTraceObject::GetClassNameW() const { return "KyrTopRibTraceObject"; }

std::string KyrTopRibTraceObject::TraceName() const {
  return std::string(GetClassNameW()) + "#" + std::to_string(GetTag());
}

namespace {
// Lets a null entry and a missing one print alike, since Trace passes nullptr for both.
std::string NameOf(const KyrTopRibTraceObject* object) {
  return object ? object->TraceName() : std::string("NULL");
}
}  // namespace

void KyrTopRibTraceObject::Trace(const char* text, const KyrListPtrKyrTopRibTraceObject* objects,
                                 int) const {
  std::string line;
  // List positions start at 1, and only "#o" advances this one: with two objects, a third "#o"
  // gives "NULL", while "#l" still prints both.
  int next = 1;
  for (const char* c = text ? text : ""; *c; ++c) {
    // Reading c[1] after a final '#' meets the terminating zero, so a lone '#' or an unknown mark
    // is copied unchanged.
    if (c[0] == '#' && (c[1] == 't' || c[1] == 'o' || c[1] == 'l')) {
      if (c[1] == 't') {
        line += TraceName();
      } else if (c[1] == 'o') {
        line += NameOf(objects && next <= objects->Size() ? (*objects)[next] : nullptr);
        ++next;
      } else if (objects) {
        for (int i = 1; i <= objects->Size(); ++i) {
          if (i > 1) line += ", ";
          line += NameOf((*objects)[i]);
        }
      }
      ++c;
    } else {
      line += *c;
    }
  }
  KyrOrxOutput::GetOut() << line.c_str() << "\n";
}
